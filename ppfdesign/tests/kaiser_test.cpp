#include "ppfdesign/kaiser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ppfdesign {
namespace {

TEST(BesselI0, KnownValues) {
  EXPECT_EQ(BesselI0(0), 1.0L);
  EXPECT_NEAR(static_cast<double>(BesselI0(1)), 1.2660658777520083, 1e-15);
  EXPECT_NEAR(static_cast<double>(BesselI0(7) / 168.59390851028969L - 1), 0, 1e-15);
}

TEST(BesselI0, SameBitsAsFactorialAndPowerFormedAfreshPerTerm) {
  auto afresh = [](f80 x) {
    f80 sum = 1;
    for (int i = 1; i <= 100; ++i) {
      f80 factorial = 1;
      for (int j = 1; j <= i; ++j) factorial *= j;
      f80 power = 1;
      for (int j = 1; j <= i; ++j) power *= x / 2;
      const f80 q = power / factorial;
      sum += q * q;
    }
    return sum;
  };
  for (f80 x : {0.5L, 7.0L, 33.3L, 150.0L, 1e5L}) EXPECT_EQ(BesselI0(x), afresh(x)) << static_cast<double>(x);
}

TEST(BesselI0, OverflowsToInfinityForExtremeArguments) {
  // The caller refuses such an alpha; the series itself must not wrap or
  // give NaN.
  EXPECT_TRUE(std::isinf(BesselI0(1e30L)));
  EXPECT_TRUE(std::isfinite(BesselI0(1e4L)));
}

TEST(KaiserWindow, KnownValues) {
  struct Case {
    f80 alpha, pos, half;
    double expected, tolerance;
  };
  const Case cases[] = {
      {7, 0, 30, 1.0, 0},
      {7, 30, 30, 0.0059314124, 1e-10},
      {7, 15, 30, 0.4220846, 1e-7},
      {7, 0.5L, 30.5L, 0.99912976, 1e-8},  // odd order: the innermost entry is not 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.pos << " " << c.half);
    EXPECT_NEAR(static_cast<double>(KaiserWindow(c.alpha, c.pos, c.half)), c.expected, c.tolerance);
  }
  EXPECT_EQ(KaiserWindow(7, 30, 30), 1 / BesselI0(7));
}

TEST(KaiserWindow, AlphaZeroIsRectangular) {
  for (int pos = 0; pos <= 30; ++pos) EXPECT_EQ(KaiserWindow(0, pos, 30), 1.0L) << pos;
}

}  // namespace
}  // namespace ppfdesign
