/*
 * Checks kit::NiceTicks from two sides. A table of fixed ranges pins the step, tick values and
 * label format, with an empty and a reversed range that must give no ticks. A sweep of spans from
 * 1e-12 to 4.1e9 then holds only general rules: the tick limit, at least one tick, and a step
 * mantissa of 1, 2 or 5.
 */
#include "kit/ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ranges the analysis views meet: a passband from its edge, gains in dB,
// tap indices, a ripple of 1e-8, a range across zero.
TEST(TicksTest, RangesGiveRoundStepsWithZeroOnATick) {
  struct Case {
    double low, high;
    int maxTicks;
    double step;
    std::vector<double> values;
    const char* format;
  } cases[] = {
      {0.005, 0.5, 6, 0.1, {0.1, 0.2, 0.3, 0.4, 0.5}, "%.1f"},
      {0, 0.5, 11, 0.05, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5}, "%.2f"},
      {-200, 5, 6, 50, {-200, -150, -100, -50, 0}, "%.0f"},
      {-0.5, 2000.5, 6, 500, {0, 500, 1000, 1500, 2000}, "%.0f"},
      {-1.62e-8, 1.62e-8, 7, 5e-9, {-1.5e-8, -1e-8, -5e-9, 0, 5e-9, 1e-8, 1.5e-8}, "%.1e"},
      {-0.13, 0.38, 6, 0.1, {-0.1, 0, 0.1, 0.2, 0.3}, "%.1f"},
      {0.0049, 0.0051, 5, 0.00005, {0.0049, 0.00495, 0.005, 0.00505, 0.0051}, "%.5f"},
      {-6.94e-4, 6.94e-4, 7, 2e-4, {-6e-4, -4e-4, -2e-4, 0, 2e-4, 4e-4, 6e-4}, "%.4f"},  // tarnwell's ripple
      {-0.5e-5, 2.5e-5, 7, 5e-6, {-5e-6, 0, 5e-6, 1e-5, 1.5e-5, 2e-5, 2.5e-5}, "%.1e"},
      {1, 1, 5, 1, {}, ""},    // empty range
      {2, 1, 5, 1, {}, ""},    // reversed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.low << ", " << c.high << "] max " << c.maxTicks);
    const kit::Ticks t = kit::NiceTicks(c.low, c.high, c.maxTicks);
    // ASSERT rather than EXPECT: the loop below indexes both lists by the same i, so unequal sizes
    // must end the test here.
    ASSERT_EQ(t.values.size(), c.values.size());
    if (c.values.empty()) continue;
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_EQ(t.labelFormat, c.format);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      // The tolerance scales with the step, so a step of 5e-9 is judged as strictly as one of 500.
      EXPECT_NEAR(t.values[i], c.values[i], c.step * 1e-9) << i;
      // Every tick a whole multiple of the step: zero is exactly 0.
      EXPECT_NEAR(t.values[i] / t.step, std::round(t.values[i] / t.step), 1e-9);
      if (c.values[i] == 0) {
        EXPECT_EQ(t.values[i], 0.0);
      }
    }
  }
}

TEST(TicksTest, NeverMoreThanAskedAndTheStepIsOneTwoOrFive) {
  for (double span : {1e-12, 3.7e-5, 0.49, 1.0, 7.3, 155.0, 2000.0, 4.1e9})
    for (int maxTicks : {2, 3, 5, 8, 12}) {
      SCOPED_TRACE(testing::Message() << span << " / " << maxTicks);
      // The range runs from 0.3 spans below zero to 0.7 above, so it holds 0 and must give a tick
      // whatever the step.
      const kit::Ticks t = kit::NiceTicks(-0.3 * span, 0.7 * span, maxTicks);
      EXPECT_LE(static_cast<int>(t.values.size()), maxTicks);
      EXPECT_GE(t.values.size(), 1u);
      // Without the 1e-12, a logarithm rounded to just under a whole number would floor one decade
      // low and turn a mantissa of 1 into 10.
      const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-12));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
          << t.step;
    }
}

}  // namespace
