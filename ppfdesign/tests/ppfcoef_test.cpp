#include "ppfdesign/ppfcoef.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numtext.h"
#include "ppfdesign/tests/scratch_dir.h"

namespace ppfdesign {
namespace {

struct Design {
  PpfTable table{};
  PpfShape shape;
  PeakResult peak;
  bool built = false;
};

Design Make(int order, f80 fc, f80 alpha, bool shift90) {
  Design d;
  d.shape = ShapeForOrder(order, shift90);
  d.built = BuildPpfTable(d.table, order, fc, alpha, shift90);
  d.peak = ScanPeak(d.table, d.shape);
  return d;
}

double At(const Design& d, int k) { return static_cast<double>(d.table[k]); }

TEST(PpfShape, CoefNumIsHalfTheOrderPlusOne) {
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
  EXPECT_NEAR(At(d, 30), -0.000425413, 1e-9);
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
  for (int k = 1; k < 31; ++k) sum += 2 * low.table[k];
  EXPECT_NEAR(static_cast<double>(sum), 1, 1e-18);
  EXPECT_EQ(low.peak.index, 0);
  EXPECT_NEAR(static_cast<double>(low.peak.gain), 1, 1e-15);

  const Design high = Make(60, 0.5L, 7, false);
  ASSERT_TRUE(high.built);
  for (int k = 0; k < 31; ++k) {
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
  EXPECT_NEAR(At(d, 0), 1.0 / 31, 1e-17);
  EXPECT_NEAR(At(d, 2), -1.0 / 31, 1e-17);
}

TEST(BuildPpfTable, OrderOneIsASingleCosine) {
  // A(f) = cos(pi f) / cos(pi fc).
  const Design accepted = Make(1, 0.1L, 7, false);
  EXPECT_EQ(accepted.peak.index, 0);
  EXPECT_NEAR(static_cast<double>(accepted.peak.gain), 1.0514622, 1e-7);
  EXPECT_EQ(DeviationOf(accepted.peak.gain), Deviation::Large);
  PpfTable table = accepted.table;
  AcceptPpfTable(table, accepted.shape, accepted.peak.gain);
  EXPECT_NEAR(static_cast<double>(table[0]), 0.5, 1e-18);

  const Design refused = Make(1, 0.2L, 7, false);
  EXPECT_NEAR(static_cast<double>(refused.peak.gain), 1.2360680, 1e-7);
  EXPECT_GT(refused.peak.gain, kPeakLimit);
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
  const Case cases[] = {
      {0.02L, 1.000898, 1e-6, 1927, 0.0193, Deviation::Large},
      {0.03L, 1.0000091, 1e-7, 2994, 0.0299, Deviation::Slight},
      {0.04L, 1.0000015, 1e-7, 4003, 0.04, Deviation::None},
      {0.01L, 1.1499488, 1e-7, 0, 0, Deviation::Large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.fc));
    const Design d = Make(60, c.fc, 7, false);
    EXPECT_NEAR(static_cast<double>(d.peak.gain), c.gain, c.tolerance);
    EXPECT_EQ(d.peak.index, c.index);
    EXPECT_EQ(common::FloatToStr(DesignedCentre(d.peak.index)), common::FloatToStr(c.centre));
    EXPECT_EQ(DeviationOf(d.peak.gain), c.deviation);
  }
  EXPECT_GT(Make(60, 0.01L, 7, false).peak.gain, kPeakLimit);
}

TEST(ScanPeak, FirstOfEqualMaximaAndNothingBelowZero) {
  // A constant response: every grid point is the maximum, the first wins.
  PpfTable flat{};
  flat[0] = 0.75L;
  const PpfShape one{1, false, false};
  PeakResult peak = ScanPeak(flat, one, kDirectEvaluation);
  EXPECT_EQ(peak.index, 0);
  EXPECT_EQ(peak.gain, 0.75L);
  EXPECT_EQ(ScanPeak(flat, one).index, 0);
  // The best starts at 0, so a response that is never positive keeps it.
  flat[0] = -0.5L;
  peak = ScanPeak(flat, one);
  EXPECT_EQ(peak.index, 0);
  EXPECT_EQ(peak.gain, 0.0L);
}

TEST(DesignedCentre, RoundsTheGridIndexHalfToEven) {
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1927)), "0.0193");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1925)), "0.0192");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(1935)), "0.0194");
  EXPECT_EQ(common::FloatToStr(DesignedCentre(50000)), "0.5");
}

TEST(DeviationOf, Thresholds) {
  EXPECT_EQ(DeviationOf(1.0000021L), Deviation::Slight);
  EXPECT_EQ(DeviationOf(1.0000019L), Deviation::None);
  EXPECT_EQ(DeviationOf(1.0000101L), Deviation::Large);
  EXPECT_EQ(DeviationOf(1.0000099L), Deviation::Slight);
  EXPECT_EQ(DeviationOf(0.9L), Deviation::None);
}

TEST(BuildPpfTable, RefusesWhatIsNotFinite) {
  // An alpha whose series overflows.
  PpfTable table{};
  EXPECT_FALSE(BuildPpfTable(table, 60, 0.25L, 1e30L, false));
  // A centre so close to 0 that the 90-degree centre gain underflows to 0.
  EXPECT_FALSE(BuildPpfTable(table, 60, 1e-4900L, 7, true));
  EXPECT_TRUE(BuildPpfTable(table, 60, 1e-30L, 7, true));
}

using PpfFileTest = ScratchDirTest;

TEST_F(PpfFileTest, DefaultFileHoldsTheTableAsItStands) {
  Design d = Make(60, 0.25L, 7, false);
  AcceptPpfTable(d.table, d.shape, d.peak.gain);
  WritePpfCoefficientFile(d.table, 60, d.shape);
  const std::string text = ReadFile("k-su.efc");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 7u + 31u + 3u);
  EXPECT_EQ(lines[0], "name : ");
  EXPECT_EQ(lines[1], "order : 60");
  EXPECT_EQ(lines[2], "phase : zero");
  EXPECT_EQ(lines[3], "character : PPF");
  EXPECT_EQ(lines[4], "coefNum : 31");
  EXPECT_EQ(lines[5], "coefType : real");
  EXPECT_EQ(lines[6], "coefList :");
  for (int k = 0; k < 31; ++k) {
    const std::string& line = lines[7 + k];
    ASSERT_EQ(line.size(), 21u) << k;
    EXPECT_EQ(line, common::FixedText(d.table[k], 21, 18)) << k;
  }
  EXPECT_EQ(lines[38], "end;");
  EXPECT_EQ(lines[39], "");
  EXPECT_EQ(lines[40], "");
  EXPECT_EQ(lines[7].substr(0, 9), " 0.071722");  // c[0] = 0.0717221
}

TEST_F(PpfFileTest, NinetyDegreeOddOrderHeader) {
  Design d = Make(61, 0.25L, 7, true);
  AcceptPpfTable(d.table, d.shape, d.peak.gain);
  WritePpfCoefficientFile(d.table, 61, d.shape);
  const std::string text = ReadFile("k-su.efc");
  EXPECT_NE(text.find("order : 61\r\nphase : shift90\r\ncharacter : PPF\r\ncoefNum : 31\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace ppfdesign
