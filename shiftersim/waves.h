// The six test waves fed into the phase shifter, sample by sample.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/numtext.h"

namespace shiftersim {

using common::f80;

inline constexpr int kWaveCount = 6;
// The items of the wave selector, in index order.
inline constexpr std::array<std::string_view, kWaveCount> kWaveNames = {
    "impulse", "square", "sin", "triangle", "sweepSin", "sq1_3_5"};

// Generates one redraw's samples. The triangle is the only wave with state (its
// running value); the others are pure functions of the sample number.
class WaveGenerator {
 public:
  // Back to the state at the start of a redraw.
  void Reset() { triangle_ = 0; }

  // Sample i of wave w. Must be called once per sample, for i = 0, 1, ... in
  // order, so that the triangle advances exactly once per sample. A wave index
  // outside 0 to 5 has no samples.
  std::optional<f80> Sample(int w, int i);

 private:
  f80 triangle_ = 0;
};

}  // namespace shiftersim
