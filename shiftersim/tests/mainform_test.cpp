#include "shiftersim/mainform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/numtext.h"
#include "common/testsupport.h"

namespace shiftersim {
namespace {

struct ShifterForm : ::testing::Test {
  void SetUp() override { form.Create(); }
  void Select(int w) {
    form.RadioGroup1->itemIndex = w;
    form.RadioGroup1Click();
  }
  void Scroll(int position) {
    form.ScrollBar1->position = position;
    form.ScrollBar1Change();
  }
  TForm1 form;
};

TEST_F(ShifterForm, WindowAsDeclared) {
  EXPECT_EQ(form.caption, "Drevanta 可変位相シフタ シミュレータ");
  struct Place {
    const char* name;
    common::ui::Rect rect;
    const char* parent;
  };
  // The picture's size, one placement in the form and one in the panel, and
  // which controls the panel holds.
  const Place places[] = {
      {"Image1", {0, 0, 857, 577}, nullptr},   {"RadioGroup1", {872, 456, 89, 121}, nullptr},
      {"Label2", {2, 624, 169, 12}, nullptr},  {"Edit3", {8, 21, 49, 20}, "Panel1"},
      {"Label1", {269, 5, 86, 12}, "Panel1"},  {"ScrollBar1", {64, 25, 481, 16}, "Panel1"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const common::ui::Control* c = form.Find(p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect.left, p.rect.left);
    EXPECT_EQ(c->rect.top, p.rect.top);
    EXPECT_EQ(c->rect.width, p.rect.width);
    EXPECT_EQ(c->rect.height, p.rect.height);
    EXPECT_EQ(c->parent ? c->parent->name : std::string(), p.parent ? p.parent : "");
  }
  EXPECT_EQ(form.Image1->canvas.Width(), 857);
  EXPECT_EQ(form.Image1->canvas.Height(), 577);
  EXPECT_EQ(form.Label2->caption, "Designed by Halvren 100608");
  EXPECT_EQ(form.RadioGroup1->caption, "  wave select  ");
  ASSERT_EQ(form.RadioGroup1->items.size(), 6u);
  EXPECT_EQ(form.RadioGroup1->items[4], "sweepSin");
  EXPECT_EQ(form.RadioGroup1->itemIndex, 4);
  EXPECT_EQ(form.Panel1->color, common::kSkyBlue);
  EXPECT_EQ(form.Label1->caption, "Phase(degree)");
  EXPECT_TRUE(form.Label1->font.bold);
  EXPECT_TRUE(form.Edit3->font.bold);
  EXPECT_EQ(form.ScrollBar1->min, -180);
  EXPECT_EQ(form.ScrollBar1->max, 180);
  EXPECT_EQ(form.ScrollBar1->position, 0);
  EXPECT_EQ(form.Edit3->text, "0");
}

TEST_F(ShifterForm, CreateDrawsSweepAtZeroDegrees) {
  ASSERT_EQ(form.Traces().size(), 301u);
  const Steps sweep = SimulateWave(4, 0);
  for (const Step& row : form.Traces()) {
    SCOPED_TRACE(row.i);
    EXPECT_EQ(row.input, sweep[row.i].input);
    EXPECT_EQ(row.m, row.u);
  }
  EXPECT_TRUE(form.Messages().empty());
}

// The angle from Edit3, against the two filter outputs of each step.
TEST_F(ShifterForm, AngleMixesTheOutputs) {
  struct Case {
    const char* text;
    f80 cu, cv;  // m = cu u + cv v
  };
  const Case cases[] = {{"0", 1, 0},
                        {"90", 0, 1},
                        {"180", -1, 0},
                        {"-90", 0, -1},
                        {"-180", -1, 0},
                        {"540", -1, 0},
                        {"+45", std::numbers::sqrt2_v<f80> / 2, std::numbers::sqrt2_v<f80> / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form.Edit3->text = c.text;
    Select(1);
    ASSERT_EQ(form.Traces().size(), 301u);
    f80 largest = 0;
    for (const Step& row : form.Traces()) {
      EXPECT_TRUE(common::testing::NearL(row.m, c.cu * row.u + c.cv * row.v, common::testing::kUlpTol))
          << row.i;
      largest = std::max(largest, std::abs(row.m));
    }
    EXPECT_GT(largest, 0.5L);
  }
  // No rounding at 0 degrees at all.
  form.Edit3->text = "0";
  Select(2);
  for (const Step& row : form.Traces()) EXPECT_EQ(row.m, row.u) << row.i;
}

// From step 69 on all 70 taps see the wave: both outputs are the input
// delayed by 34.5 samples, the 90-degree one shifted a further -90 degrees.
TEST_F(ShifterForm, SineComesOutDelayedBy34AndAHalf) {
  Select(2);
  for (const Step& row : form.Traces()) {
    if (row.i < 69) continue;
    SCOPED_TRACE(row.i);
    const f80 phase = (row.i - 34.5L - 100) * common::kPi * 0.05L;
    EXPECT_TRUE(common::testing::NearL(row.u, std::sin(phase), 0.005L));
    EXPECT_TRUE(common::testing::NearL(row.v, -std::cos(phase), 0.005L));
  }
}

// The bits of the angle and the mix are held by the core's golden steps;
// here the scroll bar must reach the core with its position.
TEST_F(ShifterForm, ScrollBarWritesEdit3AndRedrawsAtItsAngle) {
  Select(2);
  for (int position : {90, -180, 7, 33}) {
    SCOPED_TRACE(position);
    Scroll(position);
    EXPECT_EQ(form.Edit3->text, std::to_string(position));
    const Steps expected = SimulateWave(2, position);
    for (const Step& row : form.Traces()) EXPECT_EQ(row.m, expected[row.i].m) << row.i;
  }
}

// A typed angle waits for the next wave selection, and the next scroll bar
// change overwrites it.
TEST_F(ShifterForm, TypedAngleTakesEffectAtTheNextSelection) {
  Scroll(30);
  form.Edit3->text = "45";
  Select(5);
  EXPECT_EQ(form.ScrollBar1->position, 30);
  const f80 h = std::numbers::sqrt2_v<f80> / 2;
  for (const Step& row : form.Traces())
    EXPECT_TRUE(common::testing::NearL(row.m, h * row.u + h * row.v, common::testing::kUlpTol)) << row.i;
  Scroll(31);
  EXPECT_EQ(form.Edit3->text, "31");
}

// A text that is not a whole number stops the redraw after its frame; the
// next good text works as before.
TEST_F(ShifterForm, AngleThatIsNotAWholeNumber) {
  for (const char* text : {"abc", "", "1.5", "2147483648", "12 ", "四十五"}) {
    SCOPED_TRACE(text);
    form.Edit3->text = text;
    EXPECT_THROW(Select(3), common::ConvertError);
    EXPECT_TRUE(form.Traces().empty());
    const common::Canvas& c = form.Image1->canvas;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < 720; ++x) {
        common::Rgb expected = common::kWhite;
        if (y == 80 || y == 280 || y == 480) expected = x >= 100 ? common::kLime : common::kWhite;
        if (y == 80 && x < 100) expected = common::kBlack;  // the lead-in
        ASSERT_EQ(c.Pixel(x, y) & 0xffffff, expected) << x << "," << y;
      }
  }
  form.Edit3->text = "-2147483648";
  EXPECT_NO_THROW(Select(3));
  EXPECT_EQ(form.Traces().size(), 301u);
}

TEST_F(ShifterForm, NoSelectionGivesFlatTraces) {
  Select(-1);
  ASSERT_EQ(form.Traces().size(), 301u);
  for (const Step& row : form.Traces()) {
    EXPECT_EQ(row.input, 0.0L);
    EXPECT_EQ(row.m, 0.0L);
  }
}

// Nothing carries over between redraws: the same selection twice gives the
// same steps, whatever came between.
TEST_F(ShifterForm, EveryRedrawStartsFromSilence) {
  Select(3);
  const std::vector<Step> first(form.Traces().begin(), form.Traces().end());
  Select(1);
  Select(3);
  ASSERT_EQ(form.Traces().size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(form.Traces()[k].input, first[k].input) << k;
    EXPECT_EQ(form.Traces()[k].u, first[k].u) << k;
  }
}

}  // namespace
}  // namespace shiftersim
