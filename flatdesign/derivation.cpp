#include "flatdesign/derivation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "common/numtext.h"

#include "common/parallel.h"
#include "flatdesign/derivation_internal.h"

namespace flatdesign {
namespace {

// A response sample costs one interpolation.
constexpr long kMinSamplesPerThread = 256;
// A band of the cosine table: at least this many products, at most this
// many pairs (16 bytes each). Larger bands mean fewer waits for a band's
// last piece but more fresh pages, and a page fault is costly when many
// threads take them at once.
constexpr long kBandProducts = 1L << 14;
constexpr long kBandPairs = 1L << 19;
// A piece of the cosine table is worth a thread, and so is a row's share of
// a band.
constexpr long kMinItemsPerThread = 2;

}  // namespace

QualityFigures ComputeQualityFigures(f80 maxDeviation) {
  const f80 d = maxDeviation;
  QualityFigures q;
  q.ripple = d;
  // log(x) / log(10), not log10: the figures were written this way and
  // log10 rounds differently in the last bit.
  q.stopGain = (20 * std::log(std::fabs(d))) / std::log(10.0L);
  q.passRipple = (20 * std::log(std::fabs(d + 1))) / std::log(10.0L);
  return q;
}

std::string StopGainText(f80 maxDeviation) {
  const f80 db = 20000 * std::log(std::fabs(maxDeviation)) / std::log(10.0L);
  if (!std::isfinite(db)) return "-INFdB";
  const long long g = common::Round(db);
  return common::FloatToStr(static_cast<f80>(g) / 1000) + "dB";
}

void CoefficientDerivation::Derive(const ExchangeEngine& engine, Variant variant) {
  designN_ = engine.DesignN();
  if (evaluation.fast) {
    DeriveFast(engine, variant);
  } else {
    DerivePlain(engine, variant);
  }
  // A division by c0 / 0.5, not a product with 0.5 / c0: the two round
  // differently, and the coefficients are printed to 18 decimals.
  const f80 s = cosineCoef_[0] / 0.5L;
  for (int c = 0; c <= designN_; ++c) cosineCoef_[c] = cosineCoef_[c] / s;
}

void CoefficientDerivation::DerivePlain(const ExchangeEngine& engine, Variant variant) {
  const int count = engine.NodeCount();
  const int n = designN_;
  const int l = kOversampling * n;
  const f80 step = kPi / n / kOversampling;
  // The 90-degree responses are the zero-phase ones mirrored about pi/2.
  const bool mirrored = Rules(variant).shift90;
  for (int k = 0; k <= l; ++k) {
    responseSamples_[mirrored ? l - k : k] = engine.InterpolateResponse(count, static_cast<f80>(k) * step);
  }
  for (int c = 0; c <= n; ++c) {
    const f80 t = static_cast<f80>(c) * step;
    // Each term as cos(j t) x (2 x sample), summed from j = 0 up: the
    // coefficients were computed in this order, bit for bit.
    f80 sum = responseSamples_[0];
    for (int j = 1; j <= l - 1; ++j) {
      sum = sum + std::cos(static_cast<f80>(j) * t) * (2 * responseSamples_[j]);
    }
    sum = sum + std::cos(static_cast<f80>(l) * t) * responseSamples_[l];
    cosineCoef_[c] = sum;
  }
}

TransformCosines::TransformCosines(int designN)
    : designN_(designN),
      columns0_(kOversampling * designN),
      step_(kPi / designN / kOversampling),
      firstColumn_(static_cast<std::size_t>(designN) + 1),
      columns_(static_cast<std::size_t>(designN) + 1),
      offset_(static_cast<std::size_t>(designN) + 1),
      reciprocal_(static_cast<std::size_t>(designN) + 1) {
  for (int c = 1; c <= designN; ++c) reciprocal_[static_cast<std::size_t>(c)] = 1.0 / c;
}

long TransformCosines::PairsIn(long pBegin, long pEnd) const {
  long pairs = 0;
  for (long c = 1; c <= designN_; ++c) {
    const long first = std::max(1L, (pBegin + c - 1) / c);
    const long last = std::min(static_cast<long>(columns0_), (pEnd - 1) / c);
    pairs += std::max(0L, last - first + 1);
  }
  return pairs;
}

void TransformCosines::SetBand(long pBegin, long pEnd, double piecePairs) {
  pBegin_ = pBegin;
  pEnd_ = pEnd;
  nextPiece_.store(0, std::memory_order_relaxed);
  double density = 0;  // pairs per product at pBegin
  for (long c = std::max(1L, (pBegin + columns0_ - 1) / columns0_); c <= designN_; ++c) density += 1.0 / static_cast<double>(c);
  pieceProducts_ = std::clamp(static_cast<long>(piecePairs / std::max(density, 1e-9)), 1L, static_cast<long>(kMaxPieceProducts));
  long pairs = 0;
  for (int c = 1; c <= designN_; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    const long first = std::max(1L, (pBegin + c - 1) / c);
    const long last = std::min(static_cast<long>(columns0_), (pEnd - 1) / c);
    firstColumn_[i] = static_cast<int>(first);
    columns_[i] = static_cast<int>(std::max(0L, last - first + 1));
    offset_[i] = pairs;
    pairs += columns_[i];
  }
  Reserve(pairs);
  nextTouched_.store(pairs, std::memory_order_relaxed);
}

bool TransformCosines::TouchNextPages() {
  // A page of 4096 bytes at a time: a fault costs some microseconds, tens
  // when many threads take them at once.
  constexpr long kRun = 4096 / static_cast<long>(sizeof(f80));
  const long first = nextTouched_.fetch_add(kRun, std::memory_order_relaxed);
  if (first >= capacity_) return false;
  std::fill(cosine_.get() + first, cosine_.get() + std::min(capacity_, first + kRun), 0.0L);
  return true;
}

void TransformCosines::FillBand(long pBegin, long pEnd, const common::Evaluation& evaluation) {
  SetBand(pBegin, pEnd);
  long threads = evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
  threads = std::max(1L, std::min(threads, Pieces()));
  // Not value-initialised: a piece clears the counts it uses.
  std::unique_ptr<Scratch[]> scratch(new Scratch[static_cast<std::size_t>(threads)]);
  common::ParallelFor(
      0, threads, 1,
      [&](long range, long) {
        while (FillNextPiece(scratch[static_cast<std::size_t>(range)], threads)) {
        }
      },
      static_cast<int>(threads));
}

void TransformCosines::Reserve(long pairs) {
  if (capacity_ >= pairs) return;
  cosine_.reset(new f80[static_cast<std::size_t>(pairs)]);
  capacity_ = pairs;
}

long TransformCosines::FloorDiv(long x, long c) const {
  long q = static_cast<long>(static_cast<double>(x) * reciprocal_[static_cast<std::size_t>(c)]);
  if (q * c > x) --q;
  if ((q + 1) * c <= x) ++q;
  return q;
}

void TransformCosines::FillPiece(long piece, Scratch& seen) {
  const long a = pBegin_ + piece * pieceProducts_;
  const long b = std::min(pEnd_, a + pieceProducts_);
  std::fill(seen.count.begin(), seen.count.begin() + (b - a), std::uint8_t{0});
  // Rows below a / columns0_ end before the piece.
  for (long c = std::max(1L, a / columns0_); c <= designN_; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    const long first = std::max(static_cast<long>(firstColumn_[i]), FloorDiv(a - 1, c) + 1);
    const long last = std::min(static_cast<long>(firstColumn_[i] + columns_[i] - 1), FloorDiv(b - 1, c));
    if (first > last) continue;
    // The plain transform's rounding: t_c first, then j x t_c.
    const f80 t = static_cast<f80>(c) * step_;
    f80* row = cosine_.get() + offset_[i] + (first - firstColumn_[i]);
    for (long j = first; j <= last; ++j, ++row) {
      const f80 x = static_cast<f80>(j) * t;
      // Compared by their bits (equal values are equal bits here: every
      // argument is positive and normal), copied as bytes: the x87 format's
      // loads and stores are slow.
      std::uint64_t mantissa;
      std::uint16_t exponent;
      std::memcpy(&mantissa, &x, sizeof mantissa);
      std::memcpy(&exponent, reinterpret_cast<const char*>(&x) + sizeof mantissa, sizeof exponent);
      const std::size_t s = static_cast<std::size_t>(j * c - a);
      std::uint8_t& count = seen.count[s];
      std::size_t q = 0;
      while (q < count && (seen.mantissa[s][q] != mantissa || seen.exponent[s][q] != exponent)) ++q;
      if (q < count) {
        std::memcpy(row, &seen.cosine[s][q], sizeof(f80));
        continue;
      }
      const f80 value = std::cos(x);
      *row = value;
      if (count < kKept) {
        seen.mantissa[s][count] = mantissa;
        seen.exponent[s][count] = exponent;
        seen.cosine[s][count] = value;
        ++count;
      }
    }
  }
}

bool TransformCosines::FillNextPiece(Scratch& scratch, long threads) {
  // Neighbouring pieces write neighbouring cosines of the same rows: taken
  // by one thread, they do not share cache lines with another's. Runs of
  // pieces while many are left, single ones towards the end.
  const long pieces = Pieces();
  const long left = pieces - nextPiece_.load(std::memory_order_relaxed);
  const long take = threads <= 0 ? 1 : std::clamp(left / (4 * threads), 1L, kMostPiecesTaken);
  const long first = nextPiece_.fetch_add(take, std::memory_order_relaxed);
  if (first >= pieces) return false;
  for (long piece = first; piece < std::min(pieces, first + take); ++piece) FillPiece(piece, scratch);
  return true;
}

CosineBands::CosineBands(int designN, int threads)
    : designN_(designN),
      threads_(threads),
      scratch_(new TransformCosines::Scratch[static_cast<std::size_t>(threads)]) {
  for (auto& table : table_) table = std::make_unique<TransformCosines>(designN);
  // Bands of at least kBandProducts products, widened while they hold at
  // most kBandPairs pairs.
  const long end = static_cast<long>(kOversampling) * designN * designN + 1;
  for (long p0 = 1; p0 < end;) {
    long p1 = std::min(end, p0 + kBandProducts);
    while (p1 < end) {
      const long wider = std::min(end, p0 + 2 * (p1 - p0));
      if (table_[0]->PairsIn(p0, wider) > kBandPairs) break;
      p1 = wider;
    }
    bands_.emplace_back(p0, p1);
    p0 = p1;
  }
  // Each table at once as large as its largest band: fresh memory costs a
  // page fault per page, the same whatever the band.
  std::array<long, kTables> most{};
  for (std::size_t q = 0; q < bands_.size(); ++q) {
    most[q % kTables] = std::max(most[q % kTables], table_[0]->PairsIn(bands_[q].first, bands_[q].second));
  }
  for (std::size_t t = 0; t < kTables; ++t) table_[t]->Reserve(most[t]);
  piecePairs_ = threads > 1 ? TransformCosines::kSharedPiecePairs : TransformCosines::kPiecePairs;
  for (std::size_t q = 0; q < std::min(kTables, bands_.size()); ++q) {
    Table(q).SetBand(bands_[q].first, bands_[q].second, threads > 1 ? TransformCosines::kSparePiecePairs : piecePairs_);
  }
}

void CosineBands::LayOut(std::size_t band) {
  Table(band).SetBand(bands_[band].first, bands_[band].second, piecePairs_);
}

bool CosineBands::RunPiece(int range) {
  if (range < 0 || range >= threads_) return false;
  TransformCosines::Scratch& scratch = ScratchOf(range);
  for (std::size_t q = 0; q < std::min(kTables, bands_.size()); ++q) {
    if (table_[q]->FillNextPiece(scratch, 0)) return true;
  }
  for (std::size_t q = 0; q < std::min(kTables, bands_.size()); ++q) {
    if (table_[q]->TouchNextPages()) return true;
  }
  return false;
}

CoefficientDerivation::CoefficientDerivation() = default;
CoefficientDerivation::~CoefficientDerivation() = default;

SpareWork* CoefficientDerivation::PrepareCosines(int designN) {
  if (!evaluation.fast) return nullptr;
  const int threads = evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
  bands_ = std::make_unique<CosineBands>(designN, threads);
  return bands_.get();
}

// Every row sums its terms from j = 0 up, as the plain path does, but the
// cosines come from the CosineBands, filled band by band of products j c.
// The tables take turns: while the threads fill band q into one, they also
// add band q - 1 from another to the rows, each row's sum carried from band
// to band in column order.
void CoefficientDerivation::DeriveFast(const ExchangeEngine& engine, Variant variant) {
  const int count = engine.NodeCount();
  const int n = designN_;
  const int l = kOversampling * n;
  const f80 step = kPi / n / kOversampling;
  const bool mirrored = Rules(variant).shift90;

  common::ParallelFor(
      0, l + 1, kMinSamplesPerThread,
      [&](long lo, long hi) {
        for (long k = lo; k < hi; ++k) {
          responseSamples_[mirrored ? l - k : k] = engine.InterpolateResponse(count, static_cast<f80>(k) * step);
        }
      },
      evaluation.threads);

  // The factor of column j: the sample doubled, the last one alone.
  std::vector<f80> factor(static_cast<std::size_t>(l) + 1);
  for (int j = 1; j <= l - 1; ++j) factor[static_cast<std::size_t>(j)] = 2 * responseSamples_[j];
  factor[static_cast<std::size_t>(l)] = responseSamples_[l];

  // Row 0: every angle is exactly 0, its cosine exactly 1.
  f80 sum0 = responseSamples_[0];
  for (int j = 1; j <= l; ++j) sum0 = sum0 + 1.0L * factor[static_cast<std::size_t>(j)];
  cosineCoef_[0] = sum0;
  for (int c = 1; c <= n; ++c) cosineCoef_[c] = responseSamples_[0];

  const long most = evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
  if (!bands_ || bands_->DesignN() != n || bands_->Threads() < most) PrepareCosines(n);
  CosineBands& bands = *bands_;
  const auto addRow = [&](const TransformCosines& band, int c) {
    const int first = band.FirstColumn(c), columns = band.Columns(c);
    const f80* cosine = band.Row(c);
    f80 sum = cosineCoef_[c];
    for (int q = 0; q < columns; ++q) sum = sum + cosine[q] * factor[static_cast<std::size_t>(first + q)];
    cosineCoef_[c] = sum;
  };
  const std::size_t bandCount = bands.BandCount();
  for (std::size_t q = 0; q <= bandCount; ++q) {
    TransformCosines* filling = q < bandCount ? &bands.Table(q) : nullptr;
    const TransformCosines* adding = q > 0 ? &bands.Table(q - 1) : nullptr;
    if (filling != nullptr && q >= CosineBands::kTables) bands.LayOut(q);
    // The rows first: they are short, and the pieces' longest come first.
    const long rows = adding != nullptr ? n : 0;
    const long items = rows + (filling != nullptr ? filling->PiecesLeft() : 0);
    const long threads = std::max(1L, std::min(most, items / kMinItemsPerThread));
    common::ForEachTaken(
        0, rows, static_cast<int>(threads), [&](long r) { addRow(*adding, static_cast<int>(r + 1)); },
        [&](long range) {
          if (filling == nullptr) return;
          while (filling->FillNextPiece(bands.ScratchOf(range), threads)) {
          }
        });
  }
  bands_.reset();
}

void CleanUpCoefficients(std::span<f80> cosineCoef) {
  // The bound and both comparisons are the file's: a residue of -5e-19
  // exactly, or a positive one, stays and is printed as it is.
  for (f80& c : cosineCoef) {
    if (c <= 0 && c > -5e-19L) c = 0;
  }
}

void CoefficientDerivation::CleanUp() {
  CleanUpCoefficients(std::span<f80>(cosineCoef_.data(), static_cast<std::size_t>(designN_ + 1)));
}

std::vector<common::CoefEntry> CoefficientEntries(Variant variant, std::span<const f80> cosineCoef,
                                                  int order, bool deleteSideEndCoef) {
  std::vector<common::CoefEntry> entries(
      static_cast<std::size_t>(EntryCount(variant, order, deleteSideEndCoef)));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TapSource tap = EntrySource(variant, static_cast<int>(i));
    if (tap.structuralZero) {
      entries[i] = {0, true};
    } else {
      // The sign first, then the doubling: the order the list was written in.
      entries[i] = {(tap.sign * cosineCoef[static_cast<std::size_t>(tap.index)]) * 2, false};
    }
  }
  return entries;
}

}  // namespace flatdesign
