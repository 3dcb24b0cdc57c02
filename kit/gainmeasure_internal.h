// The gain measurement's own amplitude, for its tests: the series behind
// MeasureGain, one point at a time, and the plain sum it is checked against.
#pragma once

#include <span>

#include "kit/gainmeasure.h"

namespace kit {

// The amplitude A(f) of taps mirrored by `phase` (FullTaps or ScaledBack):
// |G(f)| = |A(f)|. A cosine series over the half from the centre on for zero
// phase, a sine series for 90 degrees, each summed by Clenshaw's recurrence in
// extended precision. `f` in fs units.
f80 SeriesAmplitude(std::span<const f80> taps, CoefPhase phase, f80 f);

// The same amplitude as the plain sum of the cosine or sine of each term,
// for checking the recurrence.
f80 SeriesAmplitudeDirect(std::span<const f80> taps, CoefPhase phase, f80 f);

}  // namespace kit
