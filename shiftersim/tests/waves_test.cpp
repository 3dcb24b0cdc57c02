/*
 * Runs the wave generator over samples 0 to 300 and compares the results with listed values and
 * with properties of whole waves. Wave collects one complete run from a fresh generator, and the
 * tests index into that array, so the triangle's running value has been through its earlier steps
 * before a sample is looked at.
 */
#include "shiftersim/waves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/testsupport.h"

namespace shiftersim {
namespace {

// All samples of one redraw, generated in order as the redraw does.
std::array<f80, 301> Wave(int w) {
  WaveGenerator gen;
  std::array<f80, 301> out{};
  for (int i = 0; i <= 300; ++i) {
    const auto s = gen.Sample(w, i);
    EXPECT_TRUE(s.has_value());
    out[i] = s.value_or(0);
  }
  return out;
}

TEST(ShifterWaves, ListedSamples) {
  struct Case {
    int wave;
    int i;
    f80 expected;
    f80 tolerance;  // 0: exact
  };
  // What a sine of an argument up to a few hundred loses to the rounding of
  // that argument.
  const f80 sineTol = common::testing::kChainTol;
  // The triangle steps before it returns: from 0 it gives 0.0625 at sample 0, reaches 1 at 15 and
  // turns down at 16. Wave 5 at sample 100 has all cosines at 1, so 1 - 0.195 + 0.0325 = 0.8375.
  const Case cases[] = {
      {1, 0, 0, 0},
      {1, 25, 0, 0},
      {1, 26, 1, 0},
      {1, 49, 1, 0},
      {1, 50, 0, 0},
      {1, 75, 0, 0},
      {1, 76, 1, 0},
      {1, 99, 1, 0},
      {1, 300, 0, 0},
      {2, 100, 0, sineTol},
      {2, 140, 0, sineTol},
      {2, 110, 1, sineTol},
      {2, 130, -1, sineTol},
      {2, 0, 0, sineTol},
      {3, 0, 0.0625L, 0},
      {3, 15, 1, 0},
      {3, 16, 0.9375L, 0},
      {3, 47, -1, 0},
      {3, 48, -0.9375L, 0},
      {3, 79, 1, 0},
      {3, 111, -1, 0},
      {3, 300, -0.8125L, 0},
      {4, 0, 0, sineTol},
      {4, 100, 0, sineTol},
      {4, 200, 0, sineTol},
      {4, 300, 0, sineTol},
      {4, 10, 0.156434465040230869010L, sineTol},  // sin(0.05 pi), mpmath to 30 digits
      {5, 100, 0.8375L, sineTol},
      {5, 125, -0.8375L, sineTol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << kWaveNames[c.wave] << " sample " << c.i);
    const f80 got = Wave(c.wave)[c.i];
    if (c.tolerance == 0) {
      EXPECT_EQ(got, c.expected);
    } else {
      EXPECT_TRUE(common::testing::NearL(got, c.expected, c.tolerance));
    }
  }
}

TEST(ShifterWaves, ImpulseHasOneSample) {
  const auto x = Wave(0);
  for (int i = 0; i <= 300; ++i) EXPECT_EQ(x[i], i == 50 ? 1.0L : 0.0L) << i;
}

TEST(ShifterWaves, TriangleStaysOnSixteenthsWithPeriod64) {
  const auto x = Wave(3);
  for (int i = 0; i <= 300; ++i) {
    SCOPED_TRACE(i);
    // Steps of 1/16 are exact in binary, so the running sum does not drift and periods can be
    // compared for equality.
    EXPECT_EQ(x[i] * 16, std::round(x[i] * 16));
    EXPECT_LE(std::abs(x[i]), 1.0L);
    if (i >= 64) {
      EXPECT_EQ(x[i], x[i - 64]);
    }
  }
  for (int peak : {15, 79, 143, 207, 271}) EXPECT_EQ(x[peak], 1.0L) << peak;
  for (int trough : {47, 111, 175, 239}) EXPECT_EQ(x[trough], -1.0L) << trough;
}

TEST(ShifterWaves, FlatTopOfTheHarmonicSquare) {
  const auto x = Wave(5);
  EXPECT_TRUE(common::testing::NearL(x[104], 0.8378L, 1e-4L));
  // Samples 96 and 104 lie 4 either side of 100, where the cosine arguments differ only in sign.
  EXPECT_EQ(x[104], x[96]);
  for (int i = 0; i <= 300; ++i) EXPECT_LE(std::abs(x[i]), x[104] + 1e-18L) << i;
}

TEST(ShifterWaves, IndexOutsideTheItemsHasNoSamples) {
  WaveGenerator gen;
  // The nearest indices on either side of the valid 0 to 5.
  for (int w : {-1, 6}) EXPECT_FALSE(gen.Sample(w, 50).has_value()) << w;
}

}  // namespace
}  // namespace shiftersim
