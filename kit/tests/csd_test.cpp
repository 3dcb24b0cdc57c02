#include "kit/csd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/extended.h"

namespace {

using common::f80;

// Every digit is -1, 0 or 1, the top one is non-zero, no two neighbours are
// both non-zero, and the digits sum back to the value (in extended precision,
// which holds every integer below 2^64 exactly). Such a form is unique, so
// this pins the digits completely.
void ExpectCanonical(std::int64_t value) {
  const std::vector<int> digits = kit::CsdDigits(value);
  SCOPED_TRACE("value " + std::to_string(value) + ", CSD " + kit::CsdText(value));
  ASSERT_LE(digits.size(), 64u);
  if (value == 0) {
    EXPECT_TRUE(digits.empty());
    return;
  }
  ASSERT_FALSE(digits.empty());
  EXPECT_NE(digits.back(), 0);
  f80 sum = 0;
  int weight = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    ASSERT_TRUE(digits[i] >= -1 && digits[i] <= 1) << "digit " << i;
    if (i > 0) {
      ASSERT_FALSE(digits[i] != 0 && digits[i - 1] != 0) << "digits " << i - 1 << " and " << i;
    }
    sum += static_cast<f80>(digits[i]) * std::ldexp(1.0L, static_cast<int>(i));
    weight += digits[i] != 0;
  }
  EXPECT_EQ(sum, static_cast<f80>(value));
  EXPECT_EQ(kit::CsdWeight(value), weight);
  EXPECT_EQ(kit::CsdText(value).size(), digits.size());
}

TEST(Csd, EverySixteenBitIntegerIsCanonical) {
  for (std::int64_t v = -32768; v <= 32767; ++v) {
    ExpectCanonical(v);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(Csd, SixtyFourBitIntegersAndTheirEdges) {
  std::vector<std::int64_t> values = {std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::min() + 1,
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::max() - 1,
                                      // Runs of ones that carry into the top digit.
                                      INT64_C(0x6000000000000000), INT64_C(0x7000000000000001),
                                      INT64_C(0x5555555555555555), INT64_C(-0x5555555555555555),
                                      INT64_C(0x2AAAAAAAAAAAAAAB), INT64_C(0x4000000000000000)};
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<std::int64_t>(random()));
  for (std::int64_t v : values) {
    ExpectCanonical(v);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(Csd, TextsOfKnownValues) {
  // Worked by hand: 7 = 8 - 1, 23 = 32 - 8 - 1; -2^63 is one digit, 2^63 - 1 two.
  const struct {
    std::int64_t value;
    const char* text;
  } rows[] = {{0, "0"}, {1, "+"}, {-1, "-"}, {2, "+0"}, {3, "+0-"}, {7, "+00-"}, {-7, "-00+"},
              {23, "+0-00-"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(kit::CsdText(row.value), row.text);
  }
  EXPECT_EQ(kit::CsdText(std::numeric_limits<std::int64_t>::min()), "-" + std::string(63, '0'));
  EXPECT_EQ(kit::CsdText(std::numeric_limits<std::int64_t>::max()), "+" + std::string(62, '0') + "-");
}

TEST(Csd, AddersOfATransposedForm) {
  const struct {
    const char* what;
    std::vector<std::int64_t> taps;
    kit::AdderCount expected;  // multiplier, structural, total, magnitudes
  } rows[] = {
      {"no taps", {}, {0, 0, 0, 0}},
      {"all zero", {0, 0, 0}, {0, 0, 0, 0}},
      {"one power of two", {0, 8, 0}, {0, 0, 0, 1}},
      // 7 = +00- (1 adder), its mirror shares it; 3 = +0- (1); the chain adds 4 products.
      {"symmetric pair", {3, 7, 7, 3}, {2, 3, 5, 2}},
      // -7, 14 and 28 are one odd magnitude 7 shifted; 5 = +0+ one more.
      {"shared by sign and shift", {-7, 14, 5, 28}, {2, 3, 5, 2}},
      // 23 = +0-00- needs 2 adders; zeros add nothing to the chain.
      {"zeros between", {23, 0, 0, -23}, {2, 1, 3, 1}},
      {"the most negative tap", {std::numeric_limits<std::int64_t>::min(), 1}, {0, 1, 1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const kit::AdderCount count = kit::CountAdders(row.taps);
    EXPECT_EQ(count.multiplier, row.expected.multiplier);
    EXPECT_EQ(count.structural, row.expected.structural);
    EXPECT_EQ(count.total, row.expected.total);
    EXPECT_EQ(count.magnitudes, row.expected.magnitudes);
  }
}

}  // namespace
