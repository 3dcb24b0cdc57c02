// Inside the simulation (shiftersim/core.h): a zero-phase and a 90-degree FIR
// filter of 70 taps that share one centre and read one sample history, and the
// mixing of their two outputs by the cosine and sine of the phase angle.
#pragma once

#include <array>
#include <cstdint>

#include "common/extended.h"

namespace shiftersim {

using common::f80;

struct FilterOutput {
  f80 u = 0;  // zero-phase output
  f80 v = 0;  // 90-degree output
};

class PhaseShifter {
 public:
  static constexpr int kTableCapacity = 101;
  static constexpr int kFirstPosition = -500;
  static constexpr int kLastPosition = 1000;

  // N := kHalfLength, then both coefficient tables, positions 0 to N - 1.
  void SetUpTables();

  int HalfLength() const { return halfLength_; }
  const std::array<f80, kTableCapacity>& ZeroPhaseCoef() const { return zeroPhaseCoef_; }
  const std::array<f80, kTableCapacity>& Shift90Coef() const { return shift90Coef_; }

  void ClearSignal();
  // Positions kFirstPosition to kLastPosition; anything else throws
  // std::out_of_range rather than touching memory outside the buffer.
  void PutSample(int position, f80 value);
  f80 GetSample(int position) const;

  // Outputs of step i, after sample i has been stored: both sums run over
  // positions i - 2N + 1 to i, paired symmetrically about i - N + 0.5.
  FilterOutput FilterStep(int i) const;

 private:
  static std::size_t Slot(int position);

  std::int32_t halfLength_ = 0;
  std::array<f80, kTableCapacity> zeroPhaseCoef_{};
  std::array<f80, kTableCapacity> shift90Coef_{};
  std::array<f80, kLastPosition - kFirstPosition + 1> signalBuffer_{};
};

// m = u cos(theta) + v sin(theta), cos and sin computed once per redraw.
f80 Mix(const FilterOutput& out, f80 cosTheta, f80 sinTheta);

// Whole degrees to radians: first the product with 2 pi, then the division
// by 360.
f80 DegreesToRadians(std::int32_t degrees);

}  // namespace shiftersim
