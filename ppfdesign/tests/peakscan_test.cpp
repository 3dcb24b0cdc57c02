/*
 * Checks the search for the largest response over a grid of 1/100000 fs from 0 to 0.5 fs, and the
 * step from the winning index to the centre that is displayed. Scan builds shape, table and peak
 * in the order in which each needs the one before. The tie and sign cases bypass it with hand-made
 * tables.
 */
#include "ppfdesign/peakscan.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
#include "ppfdesign/core.h"

namespace ppfdesign {
namespace {

struct Scanned {
  PpfTable table{};
  PpfShape shape;
  PeakResult peak;
};

// The build is checked with EXPECT because a fatal assertion cannot be used in a function that
// returns a value; after a failure the scan still runs.
Scanned Scan(int order, f80 fc, f80 alpha, bool shift90) {
  Scanned d;
  d.shape = ShapeForOrder(order, shift90);
  EXPECT_TRUE(BuildPpfTable(d.table, order, fc, alpha, shift90));
  d.peak = ScanPeak(d.table, d.shape);
  return d;
}

TEST(ScanPeak, DesignedCentresNearTheLowEdge) {
  struct Case {
    f80 fc;
    double gain;
    double tolerance;
    int index;
    double centre;
    Deviation deviation;
  };
  // At 0.01 the largest response has moved to index 0 with a gain near 1.15, so the designed
  // centre is 0 and not close to 0.01.
  const Case cases[] = {
      {0.02L, 1.000898, 1e-6, 1927, 0.0193, Deviation::Large},
      {0.03L, 1.0000091, 1e-7, 2994, 0.0299, Deviation::Slight},
      {0.04L, 1.0000015, 1e-7, 4003, 0.04, Deviation::None},
      {0.01L, 1.1499488, 1e-7, 0, 0, Deviation::Large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.fc));
    const Scanned d = Scan(60, c.fc, 7, false);
    EXPECT_NEAR(static_cast<double>(d.peak.gain), c.gain, c.tolerance);
    EXPECT_EQ(d.peak.index, c.index);
    EXPECT_EQ(common::FloatToStr(DesignedCentre(d.peak.index)), common::FloatToStr(c.centre));
    EXPECT_EQ(DeviationOf(d.peak.gain), c.deviation);
  }
  EXPECT_GT(Scan(60, 0.01L, 7, false).peak.gain, kPeakLimit);
}

TEST(ScanPeak, FirstOfEqualMaximaAndNothingBelowZero) {
  // A constant response: every grid point is the maximum, the first wins.
  PpfTable flat{};
  // With one coefficient and an even order the response is this entry at every frequency.
  flat[0] = 0.75L;
  const PpfShape one{1, false, false};
  PeakResult peak = ScanPeak(flat, one, common::Evaluation::Plain());
  EXPECT_EQ(peak.index, 0);
  EXPECT_EQ(peak.gain, 0.75L);
  // The default evaluation has to settle the tie as the plain one does.
  EXPECT_EQ(ScanPeak(flat, one).index, 0);
  // The best starts at 0, so a response that is never positive keeps it.
  flat[0] = -0.5L;
  peak = ScanPeak(flat, one);
  EXPECT_EQ(peak.index, 0);
  EXPECT_EQ(peak.gain, 0.0L);
}

// Index 1925 is 192.5 units of the fourth decimal and goes to the even 192; 1935 is 193.5 and goes
// to 194.
TEST(DesignedCentre, RoundsTheGridIndexHalfToEven) {
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1927)), "0.0193");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1925)), "0.0192");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1935)), "0.0194");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(50000)), "0.5");
}

}  // namespace
}  // namespace ppfdesign
