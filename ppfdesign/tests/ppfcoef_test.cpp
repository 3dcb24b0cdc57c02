/*
 * Checks the designed coefficients against values that follow from the formulas: the zeros of sine
 * and cosine at a quarter of the sampling rate, the sum of the taps, and the closed form for order
 * 1. Make runs shape, table and peak search in sequence, and the tests then read single entries,
 * the response or the peak. Tables are unscaled by the peak unless a test calls AcceptPpfTable
 * itself.
 */
#include "ppfdesign/ppfcoef.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ppfdesign/core.h"
#include "ppfdesign/peakscan.h"

namespace ppfdesign {
namespace {

struct Design {
  PpfTable table{};
  PpfShape shape;
  PeakResult peak;
  bool built = false;
};

// The result of the build is stored and not checked here, and the scan runs either way, so a test
// that depends on the table should look at built first.
Design Make(int order, f80 fc, f80 alpha, bool shift90) {
  Design d;
  d.shape = ShapeForOrder(order, shift90);
  d.built = BuildPpfTable(d.table, order, fc, alpha, shift90);
  d.peak = ScanPeak(d.table, d.shape);
  return d;
}

double At(const Design& d, int k) { return static_cast<double>(d.table[k]); }

TEST(PpfShape, CoefNumIsHalfTheOrderPlusOne) {
  // Integer division gives 61 / 2 + 1 = 31 as well, so the count alone does not tell the two
  // orders apart; oddOrder does.
  EXPECT_EQ(ShapeForOrder(60, false).coefNum, 31);
  EXPECT_EQ(ShapeForOrder(61, false).coefNum, 31);
  EXPECT_TRUE(ShapeForOrder(61, false).oddOrder);
  EXPECT_EQ(ShapeForOrder(2000, true).coefNum, 1001);
  EXPECT_EQ(ShapeForOrder(1, false).coefNum, 1);
}

TEST(BuildPpfTable, DefaultZeroPhase) {
  const Design d = Make(60, 0.25L, 7, false);
  ASSERT_TRUE(d.built);
  EXPECT_NEAR(At(d, 0), 0.0717221, 1e-7);
  // The outermost entry is the centre one times the window's edge value, 0.0717221 * 0.0059314 =
  // 0.000425413, negative because cos(15 pi) = -1.
  EXPECT_NEAR(At(d, 30), -0.000425413, 1e-9);
  // At 0.25 fs the cosine factor is cos(pi k / 2), which vanishes for odd k; only rounding
  // remains.
  for (int k = 1; k < 31; k += 2) EXPECT_NEAR(At(d, k), 0, 1e-17) << k;
  // The gain at fc is 1 by construction, and so is the peak, on the grid at fc.
  EXPECT_NEAR(static_cast<double>(PpfResponse(d.table, d.shape, 0.25L)), 1, 1e-18);
  EXPECT_EQ(d.peak.index, 25000);
  EXPECT_NEAR(static_cast<double>(d.peak.gain), 1, 1e-15);
  EXPECT_EQ(DeviationOf(d.peak.gain), Deviation::None);
}

TEST(BuildPpfTable, DefaultNinetyDegrees) {
  const Design d = Make(60, 0.25L, 7, true);
  ASSERT_TRUE(d.built);
  EXPECT_EQ(d.table[0], 0.0L);
  EXPECT_NEAR(At(d, 1), 0.0714824, 1e-7);
  EXPECT_NEAR(At(d, 3), -0.0694484, 1e-7);
  // Here the factor is sin(pi k / 2), so the even entries vanish instead, and k = 3 above is
  // negative.
  for (int k = 2; k < 31; k += 2) EXPECT_NEAR(At(d, k), 0, 1e-17) << k;
  EXPECT_EQ(d.peak.index, 25000);
  EXPECT_NEAR(static_cast<double>(d.peak.gain), 1, 1e-15);
}

TEST(BuildPpfTable, LowPassAndHighPassAtTheBandEdges) {
  const Design low = Make(60, 0, 7, false);
  ASSERT_TRUE(low.built);
  EXPECT_NEAR(At(low, 0), 0.0358656, 1e-7);
  // Unit tap sum: c[0] + 2 (c[1] + ... + c[30]) = 1.
  f80 sum = low.table[0];
  // Entries from k = 1 up stand for a tap on each side of the centre and so count twice.
  for (int k = 1; k < 31; ++k) sum += 2 * low.table[k];
  EXPECT_NEAR(static_cast<double>(sum), 1, 1e-18);
  EXPECT_EQ(low.peak.index, 0);
  EXPECT_NEAR(static_cast<double>(low.peak.gain), 1, 1e-15);

  const Design high = Make(60, 0.5L, 7, false);
  ASSERT_TRUE(high.built);
  for (int k = 0; k < 31; ++k) {
    // Moving the centre from 0 to 0.5 fs multiplies entry k by cos(pi k), which only flips the
    // sign of the odd ones.
    EXPECT_NEAR(At(high, k), (k % 2 ? -1 : 1) * At(low, k), 1e-17) << k;
  }
  EXPECT_EQ(high.peak.index, 50000);

  // The 90-degree odd type has no forced zero at 0.5 fs.
  const Design odd90 = Make(61, 0.5L, 7, true);
  ASSERT_TRUE(odd90.built);
  EXPECT_EQ(odd90.peak.index, 50000);
  EXPECT_NEAR(static_cast<double>(odd90.peak.gain), 1, 1e-15);
}

TEST(BuildPpfTable, AlphaZeroGivesARectangularWindow) {
  const Design d = Make(60, 0.25L, 0, false);
  // Without a taper the even taps from -30 to 30 each add 1 to the gain at fc and the odd ones add
  // 0. That makes 31 before scaling, hence 1/31 at k = 0 and -1/31 at k = 2.
  EXPECT_NEAR(At(d, 0), 1.0 / 31, 1e-17);
  EXPECT_NEAR(At(d, 2), -1.0 / 31, 1e-17);
}

TEST(BuildPpfTable, OrderOneIsASingleCosine) {
  // A(f) = cos(pi f) / cos(pi fc).
  const Design accepted = Make(1, 0.1L, 7, false);
  EXPECT_EQ(accepted.peak.index, 0);
  // The maximum is at f = 0: 1 / cos(0.1 pi) = 1 / 0.9510565. For 0.2 below it is 1 / 0.8090170,
  // which is over the limit.
  EXPECT_NEAR(static_cast<double>(accepted.peak.gain), 1.0514622, 1e-7);
  EXPECT_EQ(DeviationOf(accepted.peak.gain), Deviation::Large);
  PpfTable table = accepted.table;
  AcceptPpfTable(table, accepted.shape, accepted.peak.gain);
  // Before acceptance the entry is 1 / (2 cos(0.1 pi)), about 0.5257; divided by the peak
  // 1.0514622 it becomes 0.5, so the largest gain is then 1.
  EXPECT_NEAR(static_cast<double>(table[0]), 0.5, 1e-18);

  const Design refused = Make(1, 0.2L, 7, false);
  EXPECT_NEAR(static_cast<double>(refused.peak.gain), 1.2360680, 1e-7);
  EXPECT_GT(refused.peak.gain, kPeakLimit);
}

TEST(BuildPpfTable, RefusesWhatIsNotFinite) {
  // An alpha whose series overflows.
  PpfTable table{};
  EXPECT_FALSE(BuildPpfTable(table, 60, 0.25L, 1e30L, false));
  // A centre so close to 0 that the 90-degree centre gain underflows to 0.
  EXPECT_FALSE(BuildPpfTable(table, 60, 1e-4900L, 7, true));
  // The centre gain shrinks with the square of fc, so 1e-30 leaves about 1e-60, well within range,
  // while the square of 1e-4900 is not representable.
  EXPECT_TRUE(BuildPpfTable(table, 60, 1e-30L, 7, true));
}

}  // namespace
}  // namespace ppfdesign
