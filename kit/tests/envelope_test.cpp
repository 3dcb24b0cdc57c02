/*
 * Checks how a densely sampled curve is reduced to the least and largest value per pixel column,
 * and when that is done at all. CurveSamples chooses the frequencies and says whether an envelope
 * is called for, PixelEnvelope reduces the samples, and EnvelopeLine turns the columns into a
 * polyline with two points each.
 */
#include "kit/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/analysis.h"

namespace {

using common::f80;

TEST(EnvelopeTest, EachColumnHoldsTheLeastAndLargestSampleOfItsInterval) {
  // A ripple of 300 periods over 100 columns, sampled 30 times per column.
  const int columns = 100;
  const auto x = kit::FrequencyGrid(0.1L, 0.4L, 3001);
  std::vector<f80> y(x.size());
  // The slowly rising factor gives the columns different extremes; a pure sine would repeat the
  // same ones and hide a shifted column.
  for (std::size_t i = 0; i < x.size(); ++i) y[i] = std::sin(2 * common::kPi * 1000 * x[i]) * (1 + x[i]);
  const auto env = kit::PixelEnvelope(x, y, 0.1L, 0.4L, columns);
  ASSERT_EQ(env.size(), static_cast<std::size_t>(columns));
  const f80 w = 0.3L / columns;
  for (int c = 0; c < columns; ++c) {
    SCOPED_TRACE(c);
    f80 lo = INFINITY, hi = -INFINITY;
    for (std::size_t i = 0; i < x.size(); ++i) {
      // A sample on a boundary belongs to the column on its right; the last column also takes its
      // right end, or the sample at 0.4 would be lost.
      const bool inside = x[i] >= 0.1L + c * w && (x[i] < 0.1L + (c + 1) * w || (c == columns - 1 && x[i] <= 0.4L));
      if (inside) lo = std::min(lo, y[i]), hi = std::max(hi, y[i]);
    }
    EXPECT_EQ(env[c].low, lo);
    EXPECT_EQ(env[c].high, hi);
    EXPECT_NEAR(static_cast<double>(env[c].x), static_cast<double>(0.1L + (c + 0.5L) * w), 1e-15);
  }
  // The polyline reaches each column's two ends, and no further.
  const auto line = kit::EnvelopeLine(env);
  ASSERT_EQ(line.size(), 2 * env.size());
  for (std::size_t c = 0; c < env.size(); ++c) {
    // Either end of a column may come first in the line, hence the min and max.
    EXPECT_EQ(std::min(line[2 * c].second, line[2 * c + 1].second), env[c].low);
    EXPECT_EQ(std::max(line[2 * c].second, line[2 * c + 1].second), env[c].high);
  }
}

TEST(EnvelopeTest, NaNAndOutsideSamplesAreLeftOutAndEmptyColumnsSkipped) {
  const std::vector<f80> x = {-1, 0, 0.05L, 0.95L, 1, 2};
  const std::vector<f80> y = {100, 1, NAN, 3, 4, 100};
  // Columns are 0.1 wide. The first holds the samples at 0 and 0.05, of which NaN drops out, the
  // last those at 0.95 and 1; the eight between are empty.
  const auto env = kit::PixelEnvelope(x, y, 0, 1, 10);
  ASSERT_EQ(env.size(), 2u);
  EXPECT_EQ(env[0].low, 1);
  EXPECT_EQ(env[0].high, 1);
  EXPECT_EQ(env[1].low, 3);
  EXPECT_EQ(env[1].high, 4);
  EXPECT_TRUE(kit::PixelEnvelope(x, y, 1, 1, 10).empty());
}

TEST(EnvelopeTest, DenseSamplesOnlyWhereTheCurveHasMoreFeaturesThanPixels) {
  struct Case {
    f80 f0, f1;
    std::size_t taps;
    int width;
    bool envelope;
    // Plain curves take two points per pixel. The 7925 agrees with 0.495 * 2001 * 8 = 7923.96
    // rounded up plus an end point, the bound with 64 * 800 + 1.
    int points;
  } cases[] = {
      {0, 0.5L, 11, 800, false, 1600},          // few taps: the plain curve
      {0.005L, 0.5L, 2001, 715, true, 7925},    // 2001 taps: 16 per ripple
      {0.1L, 0.11L, 2001, 715, false, 1430},    // zoomed in: the true curve again
      {0, 0.5L, 100000000, 800, true, 51201},   // bounded: 64 per pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps over " << static_cast<double>(c.f1 - c.f0));
    const auto grid = kit::CurveSamples(c.f0, c.f1, c.taps, c.width);
    EXPECT_EQ(grid.envelope, c.envelope);
    ASSERT_EQ(static_cast<int>(grid.frequencies.size()), c.points);
    EXPECT_EQ(grid.frequencies.front(), c.f0);
    EXPECT_EQ(grid.frequencies.back(), c.f1);
  }
}

}  // namespace
