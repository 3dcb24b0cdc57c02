#include "flatdesign/derivation.h"

#include <cmath>

#include "common/parallel.h"

namespace flatdesign {
namespace {

// A transform coefficient costs 16 designN cosines: worth a thread from a
// few coefficients on. A response sample costs one interpolation.
constexpr long kMinCoefsPerThread = 8;
constexpr long kMinSamplesPerThread = 256;

}  // namespace

QualityFigures ComputeQualityFigures(f80 maxDeviation) {
  const f80 d = maxDeviation;
  QualityFigures q;
  q.ripple = d;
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
  const bool mirrored = variant != Variant::TarnwellZero;

  common::ParallelFor(
      0, l + 1, kMinSamplesPerThread,
      [&](long lo, long hi) {
        for (long k = lo; k < hi; ++k) {
          const f80 r = engine.InterpolateResponse(count, static_cast<f80>(k) * step);
          responseSamples_[mirrored ? l - k : k] = r;
        }
      },
      speed.maxThreads);

  common::ParallelFor(
      0, n + 1, kMinCoefsPerThread,
      [&](long lo, long hi) {
        for (long c = lo; c < hi; ++c) {
          const f80 t = static_cast<f80>(c) * step;
          f80 sum = responseSamples_[0];
          for (int j = 1; j <= l - 1; ++j) {
            sum = sum + std::cos(static_cast<f80>(j) * t) * (2 * responseSamples_[j]);
          }
          sum = sum + std::cos(static_cast<f80>(l) * t) * responseSamples_[l];
          cosineCoef_[c] = sum;
        }
      },
      speed.maxThreads);

  const f80 s = cosineCoef_[0] / 0.5L;
  for (int c = 0; c <= n; ++c) cosineCoef_[c] = cosineCoef_[c] / s;
}

void CoefficientDerivation::CleanUp() {
  for (int c = 0; c <= designN_; ++c) {
    if (cosineCoef_[c] <= 0 && cosineCoef_[c] > -5e-19L) cosineCoef_[c] = 0;
  }
}

common::CoefficientRecord CoefficientDerivation::BuildRecord(Variant variant, int order,
                                                             bool deleteSideEndCoef) {
  common::CoefficientRecord record;
  int count = 0;
  if (variant == Variant::Bracklow) {
    record.phase = common::CoefPhase::Shift90;
    record.character = common::CoefCharacter::BPF;
    count = deleteSideEndCoef ? order / 2 : order / 2 + 1;
    record.order = deleteSideEndCoef ? order - 2 : order;
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0) {
        entries_[i] = {0, true};
      } else {
        const int j = i / 2;
        const f80 s = j % 2 == 0 ? -1 : 1;
        entries_[i] = {(s * cosineCoef_[i]) * 2, false};
      }
    }
  } else {
    const bool shift90 = variant == Variant::TarnwellShift90;
    record.phase = shift90 ? common::CoefPhase::Shift90 : common::CoefPhase::Zero;
    record.character = shift90 ? common::CoefCharacter::HPF : common::CoefCharacter::LPF;
    record.order = order;
    count = (order + 1) / 2;
    for (int i = 0; i < count; ++i) {
      const f80 s = shift90 && i % 2 == 0 ? -1 : 1;
      entries_[i] = {(s * cosineCoef_[2 * i + 1]) * 2, false};
    }
  }
  record.entries = std::span<const common::CoefEntry>(entries_.data(), static_cast<std::size_t>(count));
  return record;
}

}  // namespace flatdesign
