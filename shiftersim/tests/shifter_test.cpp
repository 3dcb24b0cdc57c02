/*
 * Checks the phase shifter's two coefficient tables and its signal buffer. MadeShifter gives each
 * test its own instance with the tables set up. One test pins the entries exactly, the next turns
 * the same entries into frequency gains, and the last works at the two ends of the buffer's index
 * range.
 */
#include "shiftersim/shifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "common/testsupport.h"

namespace shiftersim {
namespace {

PhaseShifter MadeShifter() {
  PhaseShifter s;
  s.SetUpTables();
  return s;
}

TEST(ShifterTables, HoldThirtyFiveSixteenthsOfSixteenThousand) {
  const PhaseShifter s = MadeShifter();
  ASSERT_EQ(s.HalfLength(), 35);
  f80 sum = 0;
  f80 alternating = 0;
  for (int k = 0; k < PhaseShifter::kTableCapacity; ++k) {
    SCOPED_TRACE(k);
    // Scaling by a power of two is exact in binary, so exact comparison is sound: entry 0 becomes
    // 10427.
    const f80 n = s.Shift90Coef()[k] * 16384.0L;
    EXPECT_EQ(n, std::floor(n)) << "not a multiple of 1/16384";
    EXPECT_EQ(s.ZeroPhaseCoef()[k], k % 2 == 0 ? s.Shift90Coef()[k] : -s.Shift90Coef()[k]);
    if (k >= 35) {
      EXPECT_EQ(s.Shift90Coef()[k], 0.0L);
    }
    sum += n;
    alternating += s.ZeroPhaseCoef()[k] * 16384.0L;
  }
  EXPECT_EQ(sum, 25477.0L);
  EXPECT_EQ(alternating, 8229.0L);
  // Spot values, the odd last entry among them.
  EXPECT_EQ(s.Shift90Coef()[0], 0.63641357421875L);
  EXPECT_EQ(s.ZeroPhaseCoef()[1], -0.2115478515625L);
  EXPECT_EQ(s.ZeroPhaseCoef()[33], -0.001220703125L);
  EXPECT_EQ(s.ZeroPhaseCoef()[34], 0.00286865234375L);
}

// The gains the tables realise: a typing error in any entry shows here.
TEST(ShifterTables, GainsStayFlatAcrossTheBand) {
  const PhaseShifter s = MadeShifter();
  auto gains = [&](f80 f) {
    f80 zero = 0, shift = 0;
    for (int k = 0; k < s.HalfLength(); ++k) {
      // Each entry stands for two taps, k + 0.5 samples either side of the centre, hence the
      // factor 2.
      const f80 a = 2 * common::kPi * f * (k + 0.5L);
      zero += 2 * s.ZeroPhaseCoef()[k] * std::cos(a);
      shift += 2 * s.Shift90Coef()[k] * std::sin(a);
    }
    return std::pair{zero, shift};
  };
  // At f = 0 each cosine is 1, giving 2 * 8229 / 16384, and each sine is 0; at f = 0.5 the cosines
  // vanish and the sines alternate in sign.
  EXPECT_TRUE(common::testing::NearL(gains(0).first, 8229.0L / 8192, 1e-15L));
  EXPECT_TRUE(common::testing::NearL(gains(0).second, 0, 1e-15L));
  EXPECT_TRUE(common::testing::NearL(gains(0.5L).first, 0, 1e-15L));
  EXPECT_TRUE(common::testing::NearL(std::abs(gains(0.5L).second), 8229.0L / 8192, 1e-15L));
  for (int j = 0; j <= 460; ++j) {
    const f80 f = 0.02L + j * 0.001L;
    SCOPED_TRACE(static_cast<double>(f));
    const auto [zero, shift] = gains(f);
    EXPECT_TRUE(common::testing::NearL(zero, 1, 0.005L));
    EXPECT_TRUE(common::testing::NearL(shift, 1, 0.005L));
  }
}

TEST(ShifterSignalBuffer, CoversMinus500To1000AndClears) {
  PhaseShifter s = MadeShifter();
  s.ClearSignal();
  s.PutSample(-500, 1.5L);
  s.PutSample(1000, -2.5L);
  EXPECT_EQ(s.GetSample(-500), 1.5L);
  EXPECT_EQ(s.GetSample(1000), -2.5L);
  // One index past each end must throw, not wrap.
  EXPECT_THROW(s.PutSample(-501, 1), std::out_of_range);
  EXPECT_THROW(s.GetSample(1001), std::out_of_range);
  s.ClearSignal();
  EXPECT_EQ(s.GetSample(-500), 0.0L);
  EXPECT_EQ(s.GetSample(1000), 0.0L);
}

}  // namespace
}  // namespace shiftersim
