/*
 * Checks the canvas by drawing on small surfaces and reading the pixels and text records back.
 * Drawn collects the coordinates of one colour, so a whole stroke or fill is compared in a single
 * expectation, stray pixels included. The tests fix the conventions that callers rely on: lines
 * and rectangles that leave out their far end, clipping at the edges, and texts kept with their
 * colours.
 */
#include "common/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using common::Canvas;

// Scans row by row from the top, left to right, so expected lists follow that order whatever the
// drawing direction was.
std::vector<std::pair<int, int>> Drawn(const Canvas& c, common::Rgb colour) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == colour) out.push_back({x, y});
  return out;
}

TEST(Canvas, StartsWhiteWithBlackPen) {
  Canvas c(4, 3);
  EXPECT_EQ(c.Pixel(0, 0), common::kWhite);
  EXPECT_EQ(c.Pixel(3, 2), common::kWhite);
  // Reading outside the surface yields a marker colour instead of failing; with a width of 4, x =
  // 4 is the first column outside.
  EXPECT_EQ(c.Pixel(4, 0), common::kOffSurface);
  EXPECT_EQ(c.Pixel(-1, 0), common::kOffSurface);
  EXPECT_EQ(c.PenColor(), common::kBlack);
  EXPECT_EQ(c.BrushColor(), common::kWhite);
}

TEST(Canvas, LineLeavesOutItsEndPixelAndTheNextStartsThere) {
  Canvas c(10, 10);
  c.MoveTo(1, 1);
  c.LineTo(4, 1);
  EXPECT_EQ(Drawn(c, common::kBlack), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
  // Starts at (4, 1), the pixel the first line left out, so joined strokes have no gap. Its own
  // end (4, 3) stays white while the pen rests there.
  c.LineTo(4, 3);
  EXPECT_EQ(c.Pixel(4, 1), common::kBlack);
  EXPECT_EQ(c.Pixel(4, 2), common::kBlack);
  EXPECT_EQ(c.Pixel(4, 3), common::kWhite);
  EXPECT_EQ(c.PenX(), 4);
  EXPECT_EQ(c.PenY(), 3);
}

TEST(Canvas, DiagonalAndShallowLinesStepToTheNearestRow) {
  Canvas c(10, 10);
  c.MoveTo(0, 0);
  c.LineTo(4, 2);  // rows 0, 0.5 -> 1 (halves away from the start), 1, 1.5 -> 2
  EXPECT_EQ(Drawn(c, common::kBlack), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
  Canvas d(10, 10);
  d.MoveTo(5, 5);
  // Drawn up and to the left, so the unpainted end is (2, 2), although it would come first in the
  // scan.
  d.LineTo(2, 2);
  EXPECT_EQ(Drawn(d, common::kBlack), (std::vector<std::pair<int, int>>{{3, 3}, {4, 4}, {5, 5}}));
}

TEST(Canvas, ClippedLinesKeepTheirCourse) {
  // The same line drawn on a large surface and on a small one that sees only
  // part of it gives the same pixels where they overlap.
  Canvas big(40, 40), small(10, 10);
  for (Canvas* c : {&big, &small}) {
    c->SetPenColor(common::kRed);
    c->MoveTo(-7, 31);
    c->LineTo(23, -3);
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(small.Pixel(x, y), big.Pixel(x, y)) << x << "," << y;
  // Far-off coordinates cost nothing and write nothing outside.
  Canvas tiny(3, 3);
  // From -2^62 to 2^62 the span is 2^63, one more than a signed 64-bit difference can hold, and
  // far too long to walk pixel by pixel. Row 1 is crossed completely, hence three pixels.
  tiny.MoveTo(-(1LL << 62), 1);
  tiny.LineTo(1LL << 62, 1);
  EXPECT_EQ(Drawn(tiny, common::kBlack).size(), 3u);
  tiny.MoveTo(1, -(1LL << 62));
  tiny.LineTo(1, -5);
  tiny.SetPixel(-1, 0, common::kRed);
  tiny.SetPixel(3, 0, common::kRed);
  tiny.SetPixel(0, 3, common::kRed);
  EXPECT_TRUE(Drawn(tiny, common::kRed).empty());
}

TEST(Canvas, FillIncludesLeftTopAndExcludesRightBottom) {
  Canvas c(6, 6);
  c.SetBrushColor(common::kBlue);
  c.FillRect(1, 2, 4, 3);
  EXPECT_EQ(Drawn(c, common::kBlue), (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}}));
  // Clipped to the surface, this covers all 6 x 6 = 36 pixels.
  c.FillRect(-10, -10, 100, 100);
  EXPECT_EQ(Drawn(c, common::kBlue).size(), 36u);
  c.SetBrushColor(common::kWhite);
  c.FillRect(5, 5, 2, 2);  // inverted: nothing
  // Had the inverted rectangle been painted, white pixels would have lowered the count.
  EXPECT_EQ(Drawn(c, common::kBlue).size(), 36u);
}

TEST(Canvas, TextIsRecordedWithItsColours) {
  Canvas c(50, 50);
  c.SetFontColor(common::kRed);
  // The start lies left of the surface, yet the record keeps the position as given and the whole
  // text.
  c.TextOut(-3, 7, "0.5 (fs)");
  ASSERT_EQ(c.Texts().size(), 1u);
  EXPECT_EQ(c.Texts()[0].x, -3);
  EXPECT_EQ(c.Texts()[0].y, 7);
  EXPECT_EQ(c.Texts()[0].text, "0.5 (fs)");
  EXPECT_EQ(c.Texts()[0].fontColor, common::kRed);
  EXPECT_EQ(c.Texts()[0].brushColor, common::kWhite);
}

}  // namespace
