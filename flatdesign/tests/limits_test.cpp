/*
 * Checks the two lookups of a built LimitTable, from design size to least half width and back,
 * against values worked out by linear interpolation between its rows. Cases marked exact are
 * compared for equality, the rest within a tolerance.
 */
#include "flatdesign/limits.h"

#include <gtest/gtest.h>

#include "common/testsupport.h"

namespace flatdesign {
namespace {

constexpr long double kTol = 1e-15L;

class LimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { table.Build(); }
  LimitTable table;
};

TEST_F(LimitsTest, TableRowsAndUnbuiltTable) {
  EXPECT_EQ(table.LimitOrders()[0], 0);
  EXPECT_EQ(table.LimitPassbands()[0], 0.0L);
  EXPECT_EQ(table.LimitOrders()[19], 40);
  EXPECT_EQ(table.LimitPassbands()[19], 0.381L);
  EXPECT_EQ(table.LimitOrders()[34], 500);
  EXPECT_EQ(table.LimitPassbands()[34], 0.49L);
  // Both columns must rise strictly, so that a lookup in either direction finds one segment and
  // divides by a step above zero.
  for (int r = 1; r < LimitTable::kRows; ++r) {
    EXPECT_LT(table.LimitOrders()[r - 1], table.LimitOrders()[r]) << r;
    EXPECT_LT(table.LimitPassbands()[r - 1], table.LimitPassbands()[r]) << r;
  }
  LimitTable empty;
  EXPECT_EQ(empty.LimitOrders()[5], 0);
}

TEST_F(LimitsTest, PassbandLimitForOrder) {
  struct Case {
    int n;
    long double expected;
    bool exact;
  };
  // The result is half the table's passband: 0.381 at 40 gives 0.1905. Below 4 the first slope,
  // 0.005 / 4 = 0.00125, runs on through zero, so -8 gives -0.01. Above 500 the result is 0.25.
  const Case cases[] = {
      {4, 0.005L, true},        {40, 0.1905L, true},   {42, 0.193L, false},
      {100, 0.226L, true},      {110, 0.228L, false},  {250, 0.24L, true},
      {499, 0.244985L, false},  {500, 0.245L, true},   {501, 0.25L, true},
      {100000, 0.25L, true},    {3, 0.00375L, false},  {0, 0.0L, true},
      {1, 0.00125L, false},     {41, 0.19175L, false}, {-8, -0.01L, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const long double got = table.PassbandLimitForOrder(c.n);
    if (c.exact) {
      EXPECT_EQ(got, c.expected);
    } else {
      EXPECT_TRUE(common::testing::NearL(got, c.expected, kTol));
    }
  }
}

TEST_F(LimitsTest, OrderLimitForPassband) {
  struct Case {
    long double w;
    long double expected;
    bool exact;
  };
  // From 400 to 500 the half width grows by 0.0015, so 0.2445 gives 400 + 0.001 / 0.000015 = 1400
  // / 3. Slightly higher, at 0.24451, the answer is already 500.
  const Case cases[] = {
      {0.005L, 4, true},           {0.1L, 14, true},
      {0.1905L, 40, false},        {0.19L, 119.0L / 3, false},
      {0.2L, 626.0L / 13, false},  {0.2445L, 1400.0L / 3, false},
      {0.24451L, 500, true},       {0.25L, 500, true},
      {0, 0, true},                {-0.01L, -8, false},
      {0.2435L, 400, false},       {0.001L, 0.8L, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.w));
    const long double got = table.OrderLimitForPassband(c.w);
    if (c.exact) {
      EXPECT_EQ(got, c.expected);
    } else {
      EXPECT_TRUE(common::testing::NearL(got, c.expected, 1e-12L));
    }
  }
}

}  // namespace
}  // namespace flatdesign
