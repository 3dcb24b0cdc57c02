#include "flatdesign/derivation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "common/numtext.h"

#include "common/parallel.h"

namespace flatdesign {
namespace {

// A response sample costs one interpolation. A family of transform rows (see
// DeriveFast) costs at least 16 designN cosines, some tens of microseconds
// from the smallest designs on: two are worth a thread.
constexpr long kMinSamplesPerThread = 256;
constexpr long kMinFamiliesPerThread = 2;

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

// The transform's cosines repeat bit for bit between rows. The angles of row
// c are j x t_c with t_c = c x step; a product with 2 is exact in binary
// arithmetic, so t_2c = 2 t_c and j x t_2c = (2j) x t_c to the last bit: the
// first half of row 2c is every other cosine of row c. Rows are therefore
// taken in families c, 2c, 4c, ... (c odd), each row computing only the
// cosines of its second half, a quarter fewer in all; row 1's angles are the
// samples' own. The sums are the plain path's, in its order.
void CoefficientDerivation::DeriveFast(const ExchangeEngine& engine, Variant variant) {
  const int count = engine.NodeCount();
  const int n = designN_;
  const int l = kOversampling * n;
  const f80 step = kPi / n / kOversampling;
  const bool mirrored = Rules(variant).shift90;

  std::vector<f80> firstRow(static_cast<std::size_t>(l) + 1);
  common::ParallelFor(
      0, l + 1, kMinSamplesPerThread,
      [&](long lo, long hi) {
        for (long k = lo; k < hi; ++k) {
          const f80 omega = static_cast<f80>(k) * step;
          firstRow[static_cast<std::size_t>(k)] = std::cos(omega);
          responseSamples_[mirrored ? l - k : k] =
              engine.InterpolateResponse(count, omega, firstRow[static_cast<std::size_t>(k)]);
        }
      },
      evaluation.threads);

  const auto row = [this, l](const f80* cosine) {
    f80 sum = responseSamples_[0];
    for (int j = 1; j <= l - 1; ++j) sum = sum + cosine[j] * (2 * responseSamples_[j]);
    return sum + cosine[l] * responseSamples_[l];
  };
  // Family 0 is row 0 alone (every angle 0); family f > 0 starts at row
  // 2f - 1. The first families hold the most rows: handed out in order from
  // a shared counter, the long ones start first and the short ones fill in.
  const long families = (n + 1) / 2 + 1;
  long threads = evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
  threads = std::max(1L, std::min(threads, families / kMinFamiliesPerThread));
  std::atomic<long> next{0};
  common::ParallelFor(
      0, threads, 1,
      [&](long, long) {
        std::vector<f80> cosine(static_cast<std::size_t>(l) + 1);
        for (long f = next.fetch_add(1, std::memory_order_relaxed); f < families;
             f = next.fetch_add(1, std::memory_order_relaxed)) {
          if (f == 0) {
            // Every angle of row 0 is exactly 0, its cosine exactly 1.
            std::fill(cosine.begin(), cosine.end(), 1.0L);
            cosineCoef_[0] = row(cosine.data());
            continue;
          }
          const int first = static_cast<int>(2 * f - 1);
          if (first == 1) {
            std::copy(firstRow.begin(), firstRow.end(), cosine.begin());
          } else {
            const f80 t = static_cast<f80>(first) * step;
            for (int j = 1; j <= l; ++j) cosine[j] = std::cos(static_cast<f80>(j) * t);
          }
          cosineCoef_[first] = row(cosine.data());
          for (int c = 2 * first; c <= n; c *= 2) {
            for (int j = 1; j <= l / 2; ++j) cosine[j] = cosine[2 * j];
            const f80 t = static_cast<f80>(c) * step;
            for (int j = l / 2 + 1; j <= l; ++j) cosine[j] = std::cos(static_cast<f80>(j) * t);
            cosineCoef_[c] = row(cosine.data());
          }
        }
      },
      static_cast<int>(threads));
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
