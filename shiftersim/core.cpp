#include "shiftersim/core.h"

#include <cmath>

#include "shiftersim/shifter.h"
#include "shiftersim/waves.h"

namespace shiftersim {

Steps SimulateWave(int wave, std::int32_t degrees) {
  const f80 theta = DegreesToRadians(degrees);
  // Once per simulation, not per step: every step mixes with the same values.
  const f80 cosTheta = std::cos(theta);
  const f80 sinTheta = std::sin(theta);

  PhaseShifter shifter;
  shifter.SetUpTables();
  shifter.ClearSignal();
  WaveGenerator generator;

  Steps steps;
  for (int i = 0; i < kStepCount; ++i) {
    // Sample i is stored before step i is filtered: the filter reads it.
    if (const auto sample = generator.Sample(wave, i)) shifter.PutSample(i, *sample);
    const FilterOutput out = shifter.FilterStep(i);
    steps[i] = {i, shifter.GetSample(i), out.u, out.v, Mix(out, cosTheta, sinTheta)};
  }
  return steps;
}

TapPair BuiltInTaps() {
  PhaseShifter shifter;
  shifter.SetUpTables();
  const auto& zero = shifter.ZeroPhaseCoef();
  const auto& shift = shifter.Shift90Coef();
  const int n = shifter.HalfLength();
  // Step i pairs x(i - n - k) with x(i - n + 1 + k): the later sample is tap
  // n - 1 - k, the earlier one tap n + k; the 90-degree filter subtracts the
  // later one.
  TapPair taps{std::vector<f80>(2 * n), std::vector<f80>(2 * n)};
  for (int k = 0; k < n; ++k) {
    taps.zeroPhase[n - 1 - k] = zero[k];
    taps.zeroPhase[n + k] = zero[k];
    taps.shift90[n - 1 - k] = -shift[k];
    taps.shift90[n + k] = shift[k];
  }
  return taps;
}

}  // namespace shiftersim
