// The Kaiser window of the PPF generator.
#pragma once

#include "common/extended.h"

namespace ppfdesign {

using common::f80;

// Modified Bessel function of the first kind, order zero, by a power series
// of exactly 100 terms after the leading 1 (x >= 0). Beyond x of about 100
// the fixed series falls short of the true value; for extreme x its terms
// overflow and the result is +inf.
f80 BesselI0(f80 x);

// I0(alpha * sqrt(1 - (pos / half)^2)) / I0(alpha): pos is the distance of a
// tap from the filter's centre and half that of the outermost tap, both in
// taps (0 <= pos <= half, half > 0).
f80 KaiserWindow(f80 alpha, f80 pos, f80 half);

}  // namespace ppfdesign
