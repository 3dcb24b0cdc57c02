#include "ppfdesign/kaiser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/testsupport.h"

namespace ppfdesign {
namespace {

TEST(BesselI0, PublishedValues) {
  // I0(x) to 25 digits from mpmath 1.3 (besseli(0, x) at 40 digits, checked
  // against the plain series to 200 terms); times e^-x they agree with
  // Abramowitz & Stegun, Table 9.8, to its 10 decimals (0.4657596077 at 1,
  // 0.1835408126 at 5, 0.1278333372 at 10, 0.0897803119 at 20). Within 100
  // the 100-term series is exact to far below what a double resolves, which
  // is the tolerance here.
  struct Case {
    f80 x;
    f80 i0;
  };
  const Case cases[] = {
      {0.5L, 1.063483370741323519263184L}, {1, 1.266065877752008335598245L},
      {2, 2.279585302336067267437204L},    {5, 27.23987182360444689454423L},
      {7, 168.5939085102896988573266L},    {10, 2815.716628466254471469811L},
      {20, 43558282.55955353327210666L},
  };
  EXPECT_EQ(BesselI0(0), 1.0L);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_TRUE(common::testing::NearL(BesselI0(c.x), c.i0, c.i0 * 0x1p-52L));
  }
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
  // Each value to the digits given, i.e. to half a unit of its last digit.
  struct Case {
    f80 alpha, pos, half;
    double expected, tolerance;
  };
  const Case cases[] = {
      {7, 0, 30, 1.0, 0},
      {7, 30, 30, 0.0059314124, 0.5e-10},  // 1 / I0(7)
      {7, 15, 30, 0.4220846, 0.5e-7},
      {7, 0.5L, 30.5L, 0.99912976, 0.5e-8},  // odd order: the innermost entry is not 1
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
