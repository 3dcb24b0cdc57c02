// Closeness of extended values. GoogleTest's EXPECT_NEAR works in double,
// which cannot resolve the tolerances these tests need.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "common/numtext.h"

namespace shiftersim::testing {

// Tolerances, one place: a few units of extended rounding on values near 1,
// and what a sine of an argument up to a few hundred loses to the rounding of
// that argument.
inline constexpr common::f80 kRoundingTolerance = 1e-17L;
inline constexpr common::f80 kSineTolerance = 1e-16L;

inline ::testing::AssertionResult Near(common::f80 got, common::f80 expected,
                                       common::f80 tolerance) {
  if (std::abs(got - expected) <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream s;
  s.precision(21);
  s << got << " is not within " << tolerance << " of " << expected;
  return ::testing::AssertionFailure() << s.str();
}

}  // namespace shiftersim::testing
