#include "shiftersim/plots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "shiftersim/mainform.h"

namespace shiftersim {
namespace {

using common::kBlack;
using common::kBlue;
using common::kLime;
using common::kRed;
using common::kWhite;
using common::kYellow;

struct ShifterPicture : ::testing::Test {
  void SetUp() override { form.Create(); }
  const common::Canvas& canvas() const { return form.Image1->canvas; }
  common::Rgb At(int x, int y) const { return canvas().Pixel(x, y) & 0xffffff; }
  void Select(int w) {
    form.RadioGroup1->itemIndex = w;
    form.RadioGroup1Click();
  }
  // The mixed output at 0 degrees is the zero-phase output: its black trace
  // must repeat the red one 200 pixels lower (where blue covers red, the
  // black is still there).
  void ExpectBottomRepeatsRed() const {
    int red = 0;
    for (int y = 180; y < 380; ++y)
      for (int x = 0; x < 720; ++x) {
        const common::Rgb middle = At(x, y), bottom = At(x, y + 200);
        if (middle == kRed) {
          ++red;
          EXPECT_EQ(bottom, kBlack) << x << "," << y;
        }
        if (bottom == kBlack) {
          EXPECT_TRUE(middle == kRed || middle == kBlue) << x << "," << y;
        }
      }
    EXPECT_GT(red, 100);
  }
  TForm1 form;
};

// With no wave every trace lies on its base line, which shows the frame and
// the drawing order: blue over red, black over yellow.
TEST_F(ShifterPicture, FlatTracesOverTheFrame) {
  Select(-1);
  for (int y = 0; y < canvas().Height(); ++y)
    for (int x = 0; x < 720; ++x) {
      common::Rgb expected = kWhite;
      if (y == 80 || y == 480) expected = x < 700 ? kBlack : kLime;
      if (y == 280) expected = x < 700 ? kBlue : kLime;
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(At(720, 80), kWhite);
}

TEST_F(ShifterPicture, LabelsInTheirColours) {
  struct Label {
    int x, y;
    std::string text;
    common::Rgb color;
  };
  // The first label takes the colour the previous redraw left (black); the
  // yellow one names the copy under the mixed output, below its black label.
  const std::vector<Label> expected = {
      {730, 74, "input wave", kBlack},
      {730, 484, "(input wave)", kYellow},
      {730, 464, "variable shifter output", kBlack},
  };
  form.Image1->canvas.ClearTextLog();
  Select(0);
  const auto& texts = canvas().Texts();
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t k : {0u, 3u, 4u}) {
    const Label& want = expected[k == 0 ? 0 : k - 2];
    SCOPED_TRACE(want.text);
    EXPECT_EQ(texts[k].x, want.x);
    EXPECT_EQ(texts[k].y, want.y);
    EXPECT_EQ(texts[k].text, want.text);
    EXPECT_EQ(texts[k].fontColor, want.color);
  }
  EXPECT_EQ(texts[1].fontColor, kRed);
  EXPECT_EQ(texts[2].fontColor, kBlue);
}

TEST_F(ShifterPicture, StartPictureRepeatsZeroPhaseOutputBelow) { ExpectBottomRepeatsRed(); }

TEST_F(ShifterPicture, ImpulseAtZeroDegrees) {
  Select(0);
  // Top band: flat on 80 but for the spike to 20 at sample 50 (x = 253).
  EXPECT_EQ(At(253, 20), kBlack);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 720; ++x)
      if (At(x, y) == kBlack && y != 80) {
        EXPECT_TRUE(x >= 250 && x <= 256 && y >= 20) << x << "," << y;
      }
  // Middle band: the table's largest entry, 0.636 (38 pixels), at steps 84
  // and 85, which sit at x = 250 and 253.
  for (int x : {250, 251, 252}) EXPECT_EQ(At(x, 242), kRed) << x;
  for (int y = 180; y < 242; ++y)
    for (int x = 0; x < 720; ++x) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
  ExpectBottomRepeatsRed();
}

// 60 x 0.125 = 7.5 and 60 x 0.375 = 22.5 go to the even neighbours 8 and 22;
// so do 37.5 (sample 9) and 52.5 (sample 13).
TEST_F(ShifterPicture, TriangleHalvesRoundToEven) {
  Select(3);
  struct Point {
    int sample, y;
  };
  for (const Point p : {Point{1, 72}, Point{5, 58}, Point{9, 42}, Point{13, 28}}) {
    SCOPED_TRACE(p.sample);
    const int x = 3 * p.sample + 103;
    EXPECT_EQ(At(x, p.y), kBlack);
    // The yellow copy on the bottom band, where the mixed output may cover it.
    const common::Rgb copy = At(x - 2, p.y + 400);
    EXPECT_TRUE(copy == kYellow || copy == kBlack) << std::hex << copy;
    // Rounding halves up would have put the point one row higher.
    if (p.sample == 5 || p.sample == 13) {
      EXPECT_NE(At(x, p.y - 1), kBlack);
    }
  }
}

TEST_F(ShifterPicture, ScrollChangeTouchesOnlyTheBottomRectangle) {
  Select(1);
  const common::Canvas before = canvas();
  const std::size_t labels = canvas().Texts().size();
  form.ScrollBar1->position = 90;
  form.ScrollBar1Change();
  int changed = 0;
  for (int y = 0; y < canvas().Height(); ++y)
    for (int x = 0; x < canvas().Width(); ++x) {
      const bool inside = x < 720 && y >= 380 && y < 600;
      if (!inside) {
        ASSERT_EQ(canvas().Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
      } else if (canvas().Pixel(x, y) != before.Pixel(x, y)) {
        ++changed;
      }
    }
  EXPECT_GT(changed, 100);
  EXPECT_EQ(canvas().Texts().size(), labels);
  // Nothing of the 0-degree trace remains: the band equals that of a full
  // redraw at 90 degrees.
  TForm1 other;
  other.Create();
  other.RadioGroup1->itemIndex = 1;
  other.Edit3->text = "90";
  other.RadioGroup1Click();
  for (int y = 380; y < 577; ++y)
    for (int x = 0; x < 720; ++x)
      ASSERT_EQ(canvas().Pixel(x, y), other.Image1->canvas.Pixel(x, y)) << x << "," << y;
}

// The bottom band's redraw clears from y = 380 down: no trace of the full
// redraw may reach into it, and the mixed output must stay inside it.
TEST_F(ShifterPicture, TracesStayInsideTheirBands) {
  for (int w = 0; w < kWaveCount; ++w) {
    for (int degrees = -180; degrees <= 180; degrees += 15) {
      SCOPED_TRACE(::testing::Message() << kWaveNames[w] << " at " << degrees);
      form.Edit3->text = std::to_string(degrees);
      Select(w);
      long long highest = 0, outputs = 0;
      for (const Step& row : form.Traces()) {
        if (row.i - kHalfLength >= kDrawnSamples) continue;
        highest = std::max(highest, std::abs(common::Round(60 * row.m)));
        outputs = std::max(
            {outputs, std::abs(common::Round(60 * row.u)), std::abs(common::Round(60 * row.v))});
      }
      EXPECT_LT(highest, 100);
      EXPECT_LT(outputs, 100);
    }
  }
}

}  // namespace
}  // namespace shiftersim
