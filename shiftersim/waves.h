// Inside the simulation (shiftersim/core.h): the six test waves, sample by
// sample.
#pragma once

#include <optional>

#include "shiftersim/core.h"

namespace shiftersim {

// Generates one simulation's samples: a fresh generator for each. The triangle
// is the only wave with state (its running value); the others are pure
// functions of the sample number.
class WaveGenerator {
 public:
  // Sample i of wave w. Must be called once per sample, for i = 0, 1, ... in
  // order, so that the triangle advances exactly once per sample. A wave index
  // outside 0 to 5 has no samples.
  std::optional<f80> Sample(int w, int i);

 private:
  f80 triangle_ = 0;
};

}  // namespace shiftersim
