// From the converged response to filter coefficients: dense sampling, a
// type-I cosine transform, normalisation, the quality figures and the
// coefficient list handed to "k-su.efc".
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "flatdesign/engine.h"
#include "flatdesign/variant.h"

namespace flatdesign {

// Response samples per design step of the transform. The stage was written
// with 16; the coefficients depend on it bit for bit.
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

// Tiny negative residues of the transform (above -5e-19) become exact zeros;
// positive ones and larger negative values stay.
void CleanUpCoefficients(std::span<f80> cosineCoef);

// The coefficient list of "k-su.efc" from the cleaned cosine coefficients:
// order is the accepted order, deleteSideEndCoef matters for Bracklow only.
std::vector<common::CoefEntry> CoefficientEntries(Variant variant, std::span<const f80> cosineCoef,
                                                  int order, bool deleteSideEndCoef);

class CosineBands;

class CoefficientDerivation {
 public:
  CoefficientDerivation();
  ~CoefficientDerivation();

  static constexpr int kMaxDesignN = 500;
  static constexpr int kSampleCapacity = kOversampling * kMaxDesignN + 1;
  static constexpr int kEntryCapacity = kMaxDesignN + 1;

  common::Evaluation evaluation;

  // Samples the engine's final response over 0..pi (mirrored for the
  // 90-degree types), transforms and normalises: CosineCoef()[0] is 0.5.
  void Derive(const ExchangeEngine& engine, Variant variant);

  // With evaluation.fast: lays out the transform's cosines for a design of
  // designN before its cycles run, to be handed to the engine as its
  // spareWork; the next Derive of that size takes what the cycles filled.
  SpareWork* PrepareCosines(int designN);

  // CleanUpCoefficients on CosineCoef().
  void CleanUp();

  int DesignN() const { return designN_; }
  std::span<const f80> ResponseSamples() const {
    return {responseSamples_.data(), static_cast<std::size_t>(kOversampling * designN_ + 1)};
  }
  std::span<const f80> CosineCoef() const {
    return {cosineCoef_.data(), static_cast<std::size_t>(designN_ + 1)};
  }
 private:
  // Both fill the samples and the unnormalised transform for designN_.
  void DerivePlain(const ExchangeEngine& engine, Variant variant);
  void DeriveFast(const ExchangeEngine& engine, Variant variant);

  int designN_ = 0;
  std::unique_ptr<CosineBands> bands_;
  std::array<f80, kSampleCapacity> responseSamples_{};
  std::array<f80, kEntryCapacity> cosineCoef_{};
};

}  // namespace flatdesign
