#include "ppfdesign/plots.h"
#include "ppfdesign/plots_internal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ppfdesign/peakscan.h"

namespace ppfdesign {
namespace {

using common::kBlack;
using common::kLime;
using common::kRed;
using common::kWhite;
using common::kYellow;
using common::Evaluation;

std::uint32_t Rgb(const common::Canvas& c, int x, int y) { return c.Pixel(x, y) & 0xffffff; }

struct Plotted {
  PpfTable table{};
  PpfShape shape;
  common::Canvas canvas{509, 900};
};

// An accepted design drawn as a run draws it.
Plotted Draw(int order, f80 fc, bool shift90) {
  Plotted p;
  p.shape = ShapeForOrder(order, shift90);
  EXPECT_TRUE(BuildPpfTable(p.table, order, fc, 7, shift90));
  const PeakResult peak = ScanPeak(p.table, p.shape);
  AcceptPpfTable(p.table, p.shape, peak.gain);
  DrawCoefficientProfile(p.canvas, p.table, p.shape);
  DrawLinearGain(p.canvas, p.table, p.shape);
  DrawDecibelGain(p.canvas, p.table, p.shape);
  return p;
}

bool HasText(const common::Canvas& c, int x, int y, const std::string& text) {
  const auto& texts = c.Texts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const common::TextRecord& t) { return t.x == x && t.y == y && t.text == text; });
}

TEST(DrawCoefficientProfile, DefaultZeroPhaseStems) {
  const Plotted p = Draw(60, 0.25L, false);
  const auto& c = p.canvas;
  // The centre entry is the peak: its stem runs up to y = 51 (the end pixel
  // of a line is not drawn; y = 50 keeps its yellow dot).
  EXPECT_EQ(Rgb(c, 200, 150), kBlack);
  EXPECT_EQ(Rgb(c, 200, 51), kBlack);
  EXPECT_EQ(Rgb(c, 200, 50), kYellow);
  EXPECT_EQ(Rgb(c, 200, 154), kYellow);  // the dotted centre line below the axis
  // k = 1 (dx = Round(150 / 31) = 5) is tiny but not 0: a black base pixel
  // on the lime axis and no stem.
  EXPECT_NE(p.table[1], 0.0L);
  EXPECT_EQ(Rgb(c, 195, 150), kBlack);
  EXPECT_EQ(Rgb(c, 205, 150), kBlack);
  EXPECT_EQ(Rgb(c, 195, 149), kWhite);
  // k = 2 (dx 10) is negative: stems go down on both sides alike.
  EXPECT_LT(p.table[2], 0);
  EXPECT_EQ(Rgb(c, 190, 151), kBlack);
  EXPECT_EQ(Rgb(c, 210, 151), kBlack);
  // The axis, between the stems and at its ends (350 is its end pixel).
  EXPECT_EQ(Rgb(c, 50, 150), kLime);
  EXPECT_EQ(Rgb(c, 349, 150), kLime);
  EXPECT_EQ(Rgb(c, 350, 150), kWhite);
  // The marker triangle above the centre.
  for (auto [x, y] : {std::pair{200, 40}, {202, 36}, {197, 35}, {199, 37}, {201, 36}, {200, 36}}) {
    EXPECT_EQ(Rgb(c, x, y), kBlack) << x << "," << y;
  }
  EXPECT_EQ(Rgb(c, 203, 35), kBlack);
  EXPECT_EQ(Rgb(c, 196, 35), kWhite);
  EXPECT_TRUE(HasText(c, 185, 22, "center"));
}

TEST(DrawCoefficientProfile, NinetyDegreesShowsPlusLeftAndMinusRight) {
  const Plotted p = Draw(60, 0.25L, true);
  const auto& c = p.canvas;
  EXPECT_EQ(p.table[0], 0.0L);
  EXPECT_EQ(Rgb(c, 200, 150), kRed);  // an exact zero: a red dot and no stem
  EXPECT_EQ(Rgb(c, 200, 149), kWhite);
  // c[1] > 0: up on the left, down on the right.
  ASSERT_GT(p.table[1], 0);
  EXPECT_EQ(Rgb(c, 195, 149), kBlack);
  EXPECT_EQ(Rgb(c, 195, 151), kWhite);
  EXPECT_EQ(Rgb(c, 205, 151), kBlack);
  EXPECT_EQ(Rgb(c, 205, 149), kWhite);
}

TEST(DrawCoefficientProfile, OddOrderAndTablesWithoutAPositiveEntry) {
  common::Canvas c(509, 900);
  PpfTable table{};
  // Odd order 61: the innermost pair at 200 +- Round(0.5 * 150 / 31) = +-2.
  // All entries <= 0: drawn against a peak of 1, so -0.3 is a 30 pixel stem.
  table[0] = -0.3L;
  DrawCoefficientProfile(c, table, ShapeForOrder(61, false));
  EXPECT_EQ(Rgb(c, 198, 179), kBlack);
  EXPECT_EQ(Rgb(c, 198, 180), kWhite);
  EXPECT_EQ(Rgb(c, 202, 179), kBlack);
  EXPECT_EQ(Rgb(c, 200, 151), kWhite);
  // The zero entries k = 1 .. 30: red base pixels, outermost at
  // dx = Round(30.5 * 150 / 31) = 148.
  EXPECT_EQ(Rgb(c, 348, 150), kRed);
  EXPECT_EQ(Rgb(c, 52, 150), kRed);
}

TEST(DrawCoefficientProfile, StemsFarBeyondTheBandAreClippedNotWrapped) {
  // Against a tiny peak, -3e9 pixels (beyond 32 bits) and a height that
  // saturates the rounding: both stems run down off the picture.
  common::Canvas c(509, 900);
  PpfTable table{};
  table[0] = 1e-30L;
  table[1] = -1;
  table[2] = -3e-23L;
  DrawCoefficientProfile(c, table, ShapeForOrder(60, false));
  for (int x : {195, 205, 190, 210}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Rgb(c, x, 151), kBlack);
    EXPECT_EQ(Rgb(c, x, 899), kBlack);
    EXPECT_EQ(Rgb(c, x, 149), kWhite);
  }
}

TEST(DrawCoefficientProfile, ClearsOnlyItsBand) {
  common::Canvas c(509, 900);
  c.SetPixel(399, 499, kRed);
  c.SetPixel(400, 10, kRed);
  c.SetPixel(10, 500, kRed);
  PpfTable table{};
  table[0] = 1;
  DrawCoefficientProfile(c, table, ShapeForOrder(60, false));
  EXPECT_EQ(Rgb(c, 399, 499), kWhite);
  EXPECT_EQ(Rgb(c, 400, 10), kRed);
  EXPECT_EQ(Rgb(c, 10, 500), kRed);
}

TEST(DrawLinearGain, FrameAndDefaultCurve) {
  const Plotted p = Draw(60, 0.25L, false);
  const auto& c = p.canvas;
  EXPECT_EQ(Rgb(c, 250, 340), kBlack);  // gain 1 at 0.25 fs
  EXPECT_EQ(Rgb(c, 50, 320), kLime);    // axes
  EXPECT_EQ(Rgb(c, 50, 539), kLime);
  EXPECT_EQ(Rgb(c, 469, 540), kLime);
  EXPECT_EQ(Rgb(c, 470, 540), kWhite);
  EXPECT_EQ(Rgb(c, 52, 380), kLime);  // dotted gain line 0.8
  EXPECT_EQ(Rgb(c, 53, 380), kWhite);
  EXPECT_EQ(Rgb(c, 130, 342), kLime);  // dotted frequency line 0.1 fs
  EXPECT_EQ(Rgb(c, 130, 341), kWhite);
  EXPECT_EQ(Rgb(c, 48, 460), kLime);  // ticks
  EXPECT_EQ(Rgb(c, 47, 460), kWhite);
  EXPECT_EQ(Rgb(c, 450, 542), kLime);
  EXPECT_EQ(Rgb(c, 450, 543), kWhite);
  // Far from the passband the gain is below half a pixel: the curve lies on
  // the axis, drawn over it in black.
  EXPECT_EQ(Rgb(c, 60, 540), kBlack);
  EXPECT_TRUE(HasText(c, 20, 320, "GAIN"));
  EXPECT_TRUE(HasText(c, 32, 335, "1.0"));
  EXPECT_TRUE(HasText(c, 32, 535, "0.0"));
  EXPECT_TRUE(HasText(c, 444, 545, "0.5"));
  EXPECT_TRUE(HasText(c, 464, 545, "f(fs)"));
}

TEST(DrawLinearGain, CurveFarAboveTheFrameStaysOffThePicture) {
  // 200 |a| = 2^32 + 100: a row that must not wrap round to y = 440.
  PpfTable table{};
  table[0] = (4294967296.0L + 100) / 200;
  const PpfShape shape{1, false, false};
  for (Evaluation how : {Evaluation::Plain(), Evaluation{}}) {
    common::Canvas c(509, 900);
    DrawLinearGain(c, table, shape, how);
    for (int x = 51; x < 450; x += 13) EXPECT_EQ(Rgb(c, x, 440), kWhite) << x;
  }
}

TEST(DrawLinearGain, NinetyDegreesAlsoPeaksAtTheCentre) {
  const Plotted p = Draw(60, 0.25L, true);
  EXPECT_EQ(Rgb(p.canvas, 250, 340), kBlack);
}

TEST(DrawDecibelGain, FrameLabelsAndClamp) {
  const Plotted p = Draw(60, 0.25L, false);
  const auto& c = p.canvas;
  EXPECT_EQ(Rgb(c, 250, 640), kBlack);  // 0 dB at 0.25 fs
  EXPECT_EQ(Rgb(c, 50, 620), kLime);
  EXPECT_EQ(Rgb(c, 52, 720), kLime);  // -40 dB dotted line
  EXPECT_EQ(Rgb(c, 370, 642), kLime);  // 0.4 fs dotted line
  EXPECT_EQ(Rgb(c, 49, 800), kLime);   // tick
  EXPECT_TRUE(HasText(c, 20, 607, "GAIN"));
  EXPECT_TRUE(HasText(c, 20, 620, "(dB)"));
  EXPECT_TRUE(HasText(c, 40, 635, "0"));
  EXPECT_TRUE(HasText(c, 28, 795, "-80"));
  EXPECT_TRUE(HasText(c, 22, 835, "-100"));
  EXPECT_TRUE(HasText(c, 464, 845, "f(fs)"));

  // A response of exactly 0 lies on the -100 dB line all the way.
  common::Canvas zero(509, 900);
  const PpfTable none{};
  DrawDecibelGain(zero, none, ShapeForOrder(60, false));
  for (int x = 50; x < 450; x += 37) EXPECT_EQ(Rgb(zero, x, 840), kBlack) << x;
  EXPECT_EQ(Rgb(zero, 100, 839), kWhite);
}

TEST(DrawDecibelGain, StopbandZerosReachTheFloor) {
  // With ten points per column, the points next to a zero of the response
  // fall below -100 dB and are drawn on the -100 dB line.
  const Plotted p = Draw(60, 0.25L, false);
  bool reachesFloor = false;
  for (int x = 50; x <= 450; ++x) reachesFloor = reachesFloor || Rgb(p.canvas, x, 840) == kBlack;
  EXPECT_TRUE(reachesFloor);
}

}  // namespace
}  // namespace ppfdesign
