#include "flatdesign/derivation.h"

#include <cmath>

#include "common/numtext.h"

#include "common/parallel.h"

namespace flatdesign {
namespace {

// A transform coefficient costs 16 designN cosines, some tens of
// microseconds from the smallest designs on: two are worth a thread. A
// response sample costs one interpolation.
constexpr long kMinCoefsPerThread = 2;
constexpr long kMinSamplesPerThread = 256;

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
  const int count = engine.NodeCount();
  const int n = designN_;
  const int l = kOversampling * n;
  const f80 step = kPi / n / kOversampling;
  // The 90-degree responses are the zero-phase ones mirrored about pi/2.
  const bool mirrored = Rules(variant).shift90;

  common::ParallelFor(
      0, l + 1, kMinSamplesPerThread,
      [&](long lo, long hi) {
        for (long k = lo; k < hi; ++k) {
          const f80 r = engine.InterpolateResponse(count, static_cast<f80>(k) * step);
          responseSamples_[mirrored ? l - k : k] = r;
        }
      },
      evaluation.threads);

  common::ParallelFor(
      0, n + 1, kMinCoefsPerThread,
      [&](long lo, long hi) {
        for (long c = lo; c < hi; ++c) {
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
      },
      evaluation.threads);

  // A division by c0 / 0.5, not a product with 0.5 / c0: the two round
  // differently, and the coefficients are printed to 18 decimals.
  const f80 s = cosineCoef_[0] / 0.5L;
  for (int c = 0; c <= n; ++c) cosineCoef_[c] = cosineCoef_[c] / s;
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
