// The phase shifter simulation as one plain call: a test wave at an angle goes
// through the built-in zero-phase / 90-degree pair, and every step's input and
// outputs come back. Standard library only; no form, canvas or window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/extended.h"

namespace shiftersim {

using common::f80;

// The program's command name: its window, batch messages and exports say it.
inline constexpr const char* kProgramName = "drevanta";

// The angle's scroll bar, degrees.
inline constexpr int kScrollMin = -180;
inline constexpr int kScrollMax = 180;

inline constexpr int kWaveCount = 6;
// The test waves, in the order of their indexes.
inline constexpr std::array<std::string_view, kWaveCount> kWaveNames = {
    "impulse", "square", "sin", "triangle", "sweepSin", "sq1_3_5"};

// Half the taps of each filter of the pair: 70 taps, centre between 34 and 35.
inline constexpr int kHalfLength = 35;
// Steps 0 to 300 of every simulation.
inline constexpr int kStepCount = 301;

// What step i computed: the sample stored at position i, the zero-phase
// output u, the 90-degree output v and the mix m = u cos(theta) + v sin(theta).
struct Step {
  int i = 0;
  f80 input = 0;
  f80 u = 0;
  f80 v = 0;
  f80 m = 0;
};
using Steps = std::array<Step, kStepCount>;

// The 301 steps of wave `wave` (0 to 5; any other index feeds silence) at
// `degrees` whole degrees (any value: 540 acts as 180). Each call starts from
// a cleared history and owns all of its state, so calls may run side by side
// on any threads.
Steps SimulateWave(int wave, std::int32_t degrees);

// The built-in pair as full impulse responses of 2 * kHalfLength taps each,
// in convolution order: output(i) = sum over j of tap[j] * input(i - j). The
// zero-phase taps are symmetric, the 90-degree taps antisymmetric; tap j of
// either is the output of step 50 + j for a unit impulse at sample 50.
struct TapPair {
  std::vector<f80> zeroPhase;
  std::vector<f80> shift90;
};
TapPair BuiltInTaps();

}  // namespace shiftersim
