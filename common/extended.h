// The number format of every design, and the constants that go with it.
#pragma once

#include <limits>
#include <numbers>

namespace common {

// All numeric work is done in the 80-bit extended format: results are printed
// to 17 decimals, which a double cannot carry.
using f80 = long double;
static_assert(std::numeric_limits<f80>::digits == 64,
              "long double must be the 80-bit extended format (64-bit mantissa)");

// pi rounded to the extended format (3.14159265358979323851L, the literal
// the designs were written with, rounds to the same value).
inline constexpr f80 kPi = std::numbers::pi_v<f80>;

// Unit roundoff of the extended format: the relative error bound of one
// correctly rounded operation.
inline constexpr f80 kUnitRoundoff = 0x1p-64L;

}  // namespace common
