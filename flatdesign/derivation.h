// From the converged response to filter coefficients: dense sampling, a
// type-I cosine transform, normalisation, the quality figures and the
// coefficient list handed to "k-su.efc".
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/coeffile.h"
#include "common/numtext.h"
#include "flatdesign/engine.h"
#include "flatdesign/speed.h"
#include "flatdesign/variant.h"

namespace flatdesign {

inline constexpr int kOversampling = 16;

struct QualityFigures {
  f80 ripple = 0;      // linear, the final maximum deviation
  f80 stopGain = 0;    // dB
  f80 passRipple = 0;  // dB
};

// With maxDeviation 0 the stop gain is -infinity (never NaN).
QualityFigures ComputeQualityFigures(f80 maxDeviation);

// The stop gain rounded to 1/1000 dB, as "-41.396dB"; "-INFdB" for a zero
// deviation.
std::string StopGainText(f80 maxDeviation);

class CoefficientDerivation {
 public:
  static constexpr int kMaxDesignN = 500;
  static constexpr int kSampleCapacity = kOversampling * kMaxDesignN + 1;
  static constexpr int kEntryCapacity = kMaxDesignN + 1;

  SpeedMode speed;

  // Samples the engine's final response over 0..pi (mirrored for the
  // 90-degree types), transforms and normalises: CosineCoef()[0] is 0.5.
  void Derive(const ExchangeEngine& engine, Variant variant);

  // Tiny negative residues (above -5e-19) become exact zeros.
  void CleanUp();

  // The coefficient list; order is the accepted order, deleteSideEndCoef
  // matters for Bracklow only. The record's entries point into this object.
  common::CoefficientRecord BuildRecord(Variant variant, int order, bool deleteSideEndCoef);

  int DesignN() const { return designN_; }
  std::span<const f80> ResponseSamples() const {
    return {responseSamples_.data(), static_cast<std::size_t>(kOversampling * designN_ + 1)};
  }
  std::span<const f80> CosineCoef() const {
    return {cosineCoef_.data(), static_cast<std::size_t>(designN_ + 1)};
  }
  // Only for tests that need a given coefficient set.
  std::array<f80, kEntryCapacity>& MutableCosineCoef() { return cosineCoef_; }
  void SetDesignN(int designN) { designN_ = designN; }

 private:
  int designN_ = 0;
  std::array<f80, kSampleCapacity> responseSamples_{};
  std::array<f80, kEntryCapacity> cosineCoef_{};
  std::array<common::CoefEntry, kEntryCapacity> entries_{};
};

}  // namespace flatdesign
