// The gain of a long filter on an evenly spaced grid, for the curves of a
// compared design (a coefficient file of up to 65,536 taps). Summed term by
// term, such a curve costs taps / 2 trigonometric terms at each of tens of
// thousands of points; here it is one chirp-z transform (Bluestein's
// convolution, three radix-2 FFTs in extended precision), n log n.
//
// Frequencies are in fs units (0 to 0.5).
#pragma once

#include <span>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "common/extended.h"

namespace kit {

using common::CoefPhase;
using common::Evaluation;
using common::f80;

// Terms (tap pairs times points) up to which GridGains sums term by term.
inline constexpr double kGridDirectTerms = 1 << 23;

// |A(f)| (kit::Amplitude) at FrequencyGrid(f0, f1, points). Below
// kGridDirectTerms, or with evaluation.fast off, each value is the plain sum,
// bit for bit (kit::Gains). Above, the transform gives |H(f)| = |A(f)|: its
// rounding (about log2 of the transform length times the unit roundoff times
// the sum of |h|) is far below the plain sum's own (AmplitudeErrorBound), so
// the two agree within that bound, though not bit for bit.
std::vector<f80> GridGains(std::span<const f80> taps, CoefPhase phase, f80 f0, f80 f1, int points,
                           const Evaluation& evaluation = {});

// Whether GridGains takes the transform for a curve of that size.
bool GridTransformed(std::size_t taps, int points, const Evaluation& evaluation = {});

// The transform alone, whatever the size (for the tests).
std::vector<f80> ChirpGains(std::span<const f80> taps, f80 f0, f80 f1, int points, const Evaluation& evaluation = {});

}  // namespace kit
