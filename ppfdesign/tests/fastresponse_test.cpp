// The fast evaluation must lead to exactly what the direct sums give: the
// same peak (bits and index) and the same pixels of both gain curves.
#include "ppfdesign/fastresponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/canvas.h"
#include "ppfdesign/peakscan.h"
#include "ppfdesign/plots_internal.h"

namespace ppfdesign {
namespace {

using common::Evaluation;

struct Case {
  int order;
  f80 fc;
  f80 alpha;
  bool shift90;
};

// Small and odd shapes, the band edges, a rectangular and a steep window,
// and one large odd-order design (the whole run of the largest order is
// compared in mainform_test).
const Case kCases[] = {
    {1, 0.1L, 7, false},    {2, 0.25L, 7, true},   {60, 0.25L, 7, false}, {60, 0.25L, 7, true},
    {61, 0.5L, 7, true},    {60, 0, 7, false},     {60, 0.5L, 7, false},  {60, 0.02L, 7, false},
    {61, 0.37L, 0, false},  {133, 0.123L, 20, true}, {60, 0.25L, 150, false}, {777, 0.1L, 9, true},
};

struct Built {
  PpfTable table{};
  PpfShape shape;
};

Built Build(const Case& c) {
  Built b;
  b.shape = ShapeForOrder(c.order, c.shift90);
  EXPECT_TRUE(BuildPpfTable(b.table, c.order, c.fc, c.alpha, c.shift90));
  return b;
}

std::string Name(const Case& c) {
  return testing::PrintToString(c.order) + (c.shift90 ? " shift90 fc " : " zero fc ") +
         testing::PrintToString(static_cast<double>(c.fc)) + " alpha " +
         testing::PrintToString(static_cast<double>(c.alpha));
}

TEST(FastResponse, StaysWithinItsBoundOfTheDirectSum) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Name(c));
    const Built b = Build(c);
    const FastResponse fast(b.table, b.shape);
    ASSERT_TRUE(fast.Usable());
    EXPECT_GT(fast.Bound(), 0);
    EXPECT_LT(fast.Bound(), 1e-10);
    for (long den : {100000L, 8000L, 800L}) {
      const long last = den / 2;
      const long step = c.order > 500 ? last / 50 : last / 1000 + 1;
      for (long j = 0; j <= last; j += step) {
        const f80 direct = PpfResponse(b.table, b.shape, static_cast<f80>(j) / den);
        ASSERT_LE(std::fabs(static_cast<f80>(fast.Approx(j, den)) - direct), fast.Bound())
            << "j " << j << " / " << den;
      }
    }
  }
}

TEST(FastResponse, PeakAndCurvesIdenticalToTheDirectPath) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Name(c));
    Built b = Build(c);
    const Evaluation direct{false, 0};  // the direct sums, spread over the cores
    const PeakResult slow = ScanPeak(b.table, b.shape, direct);
    const PeakResult quick = ScanPeak(b.table, b.shape, Evaluation{true, 0});
    const PeakResult quickSerial = ScanPeak(b.table, b.shape, Evaluation{true, 1});
    EXPECT_EQ(std::memcmp(&slow.gain, &quick.gain, 10), 0);
    EXPECT_EQ(slow.index, quick.index);
    EXPECT_EQ(std::memcmp(&slow.gain, &quickSerial.gain, 10), 0);
    EXPECT_EQ(slow.index, quickSerial.index);

    if (slow.gain > 0) AcceptPpfTable(b.table, b.shape, slow.gain);
    common::Canvas a(509, 900), f(509, 900);
    DrawLinearGain(a, b.table, b.shape, direct);
    DrawDecibelGain(a, b.table, b.shape, direct);
    DrawLinearGain(f, b.table, b.shape, Evaluation{true, 0});
    DrawDecibelGain(f, b.table, b.shape, Evaluation{true, 0});
    EXPECT_EQ(std::memcmp(a.Bits(), f.Bits(), sizeof(std::uint32_t) * 509 * 900), 0);
  }
}

TEST(FastResponse, RowsOnARoundingBoundaryComeFromTheDirectSum) {
  // Constant responses placed on a half pixel of the linear curve (200 |a|
  // = 0.5, 1.5), on a half pixel of the decibel curve (40 log10 |a| = -0.5)
  // and at the edge of the -100 dB clamp: the fast value cannot decide these.
  const f80 levels[] = {0.0025L, 0.0075L, std::pow(10.0L, -0.0125L), 1e-5L, 0.9e-5L, 1e-10L, 0};
  for (f80 level : levels) {
    SCOPED_TRACE(static_cast<double>(level));
    PpfTable table{};
    table[0] = level;
    const PpfShape shape{1, false, false};
    common::Canvas a(509, 900), f(509, 900);
    DrawLinearGain(a, table, shape, Evaluation::Plain());
    DrawDecibelGain(a, table, shape, Evaluation::Plain());
    DrawLinearGain(f, table, shape);
    DrawDecibelGain(f, table, shape);
    EXPECT_EQ(std::memcmp(a.Bits(), f.Bits(), sizeof(std::uint32_t) * 509 * 900), 0);
  }
}

TEST(FastResponse, DirectSumsAreTheSameOnOneThreadOrMany) {
  const Built b = Build({60, 0.03L, 7, false});
  const PeakResult one = ScanPeak(b.table, b.shape, Evaluation::Plain());
  const PeakResult many = ScanPeak(b.table, b.shape, Evaluation{false, 0});
  EXPECT_EQ(std::memcmp(&one.gain, &many.gain, 10), 0);
  EXPECT_EQ(one.index, many.index);
}

TEST(FastResponse, GivesWayToTheDirectSumOutsideTheDoubleRange) {
  PpfTable table{};
  table[0] = 1e301L;
  table[1] = -1e301L;
  const PpfShape shape{2, false, false};
  EXPECT_FALSE(FastResponse(table, shape).Usable());
  const PeakResult peak = ScanPeak(table, shape);
  EXPECT_EQ(peak.index, 50000);  // c0 - 2 c1 cos(2 pi f): largest at 0.5 fs
  EXPECT_EQ(peak.gain, 3e301L);
}

}  // namespace
}  // namespace ppfdesign
