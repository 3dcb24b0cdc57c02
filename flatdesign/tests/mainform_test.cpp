/*
 * Drives the designer form as either program: it puts text in the edit fields, calls the click
 * handlers, and reads back messages, memo lines, picture and files. A click first checks the
 * fields and either refuses with one message or goes on to the design, which writes monitor.txt
 * and then k-su.efc in the current folder, so the tests that click run in a scratch folder. Create
 * must run before a click, because it builds the limit table that the checks look up. The
 * declaration tests instead compare a newly constructed form with the expected window.
 */
#include "flatdesign/mainform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/testsupport.h"

namespace flatdesign {
namespace {

using common::testing::CrLfLines;
using common::testing::ReadFile;

// Create is a separate step from construction: until it has run, the limit table holds zeros.
std::unique_ptr<TForm1> Created(Program program) {
  auto form = std::make_unique<TForm1>(program);
  form->Create();
  return form;
}

// The fields as typed, kept as text so that malformed input can be tried too. Rows leave shift90
// out where it is false, and it has no effect for Bracklow.
struct Typed {
  const char* order;
  const char* fpass;
  const char* fsample;
  bool shift90 = false;
};

void Type(TForm1& form, const Typed& t) {
  form.Edit1->text = t.order;
  form.Edit2->text = t.fpass;
  form.Edit3->text = t.fsample;
  if (form.RadioGroup1 != nullptr) form.RadioGroup1->itemIndex = t.shift90 ? 1 : 0;
}

// ---- The window as declared.

struct Place {
  const char* name;
  int left, top, width, height;
};

// What the two programs declare where they differ; the rest of the window
// is the same in both and checked alike.
struct Declaration {
  Program program;
  const char* caption;
  std::vector<const char*> controls;  // every control the window declares
  const char* absent;                 // the other program's own control
  // A few places, spread over the window and where the two layouts differ
  // (the layout is a drawing, not a rule to restate).
  std::vector<Place> places;
  const char* fpassLabel;
  const char* fpassFsLabel;
  const char* order;
  const char* fpass;
  std::vector<std::string> memoText;  // the lines before the blank ones
  // Counts the blank lines too: 7 lines of text out of 23 for Tarnwell, 8 out of 24 for Bracklow.
  // The hints and the cycle count are later written into blank ones.
  std::size_t memoLines;
};

const Declaration kDeclarations[] = {
    {Program::Tarnwell,
     "Tarnwell  奇数次平坦特性フィルタ係数設計ツール",
     {"RadioGroup1", "Label1", "Edit1", "Label2", "Edit2", "Label3", "Edit3", "Label4", "Edit4", "Button1", "Memo1",
      "Button2", "Edit5", "Label6", "ScrollBox1", "Image1"},
     "CheckBox1",
     {{"RadioGroup1", 696, 24, 209, 57},
      {"Edit2", 800, 128, 65, 20},
      {"Memo1", 712, 280, 177, 153},
      {"ScrollBox1", 0, 0, 681, 603},
      {"Image1", 0, 0, 657, 900}},
     "fpass:",
     "fpass(fs):",
     "39",
     "0.45",
     {
         "　　【注意事項】",
         "　ｏｒｄｅｒの設定範囲 ： ３～４９９",
         "　ｏｒｄｅｒの値は奇数として下さい。",
         "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係",
         "によっては、設計ができない場合",
         "があります（ダイアローグの表示",
         "に従って下さい）。",
     },
     23},
    // The check box in the column, the moved Button2, the picture shifted
    // up by 40.
    {Program::Bracklow,
     "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール",
     {"Label1", "Edit1", "Label2", "Edit2", "Label3", "Edit3", "Label4", "Edit4", "CheckBox1", "Button1", "Memo1",
      "Button2", "Edit5", "Label6", "ScrollBox1", "Image1"},
     "RadioGroup1",
     {{"CheckBox1", 736, 160, 137, 17}, {"Button2", 800, 408, 75, 25}, {"Image1", 0, -40, 657, 900}},
     "fpass1(low):",
     "fpass1(fs):",
     "36",
     "0.05",
     {
         "　　【注意事項】",
         "　ｏｒｄｅｒの設定範囲 ： ８～１０００",
         "　ｏｒｄｅｒの値は４の倍数として下さ",
         "い。",
         "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係",
         "によっては、設計ができない場合",
         "があります（ダイアローグの表示",
         "に従って下さい）。",
     },
     24},
};

TEST(DesignerForm, Declarations) {
  for (const Declaration& d : kDeclarations) {
    SCOPED_TRACE(ProgramName(d.program));
    TForm1 form(d.program);
    EXPECT_EQ(form.caption, d.caption);
    EXPECT_EQ(form.rect.width, 919);
    EXPECT_EQ(form.rect.height, 631);
    EXPECT_EQ(form.color, common::kBtnFace);
    EXPECT_EQ(form.font.family, "ＭＳ Ｐゴシック");
    EXPECT_EQ(form.font.pixelHeight, 12);
    for (const char* name : d.controls) EXPECT_NE(form.Find(name), nullptr) << name;
    EXPECT_EQ(form.Controls().size(), d.controls.size());
    EXPECT_EQ(form.Find(d.absent), nullptr);
    for (const Place& p : d.places) {
      SCOPED_TRACE(p.name);
      const common::ui::Control* c = form.Find(p.name);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->rect.left, p.left);
      EXPECT_EQ(c->rect.top, p.top);
      EXPECT_EQ(c->rect.width, p.width);
      EXPECT_EQ(c->rect.height, p.height);
    }
    EXPECT_EQ(form.Image1->parent, form.ScrollBox1);
    EXPECT_EQ(form.Image1->canvas.Width(), 657);
    EXPECT_EQ(form.Image1->canvas.Height(), 900);
    EXPECT_EQ(form.Label1->caption, "order:");
    EXPECT_EQ(form.Label2->caption, d.fpassLabel);
    EXPECT_EQ(form.Label3->caption, "fsample:");
    EXPECT_EQ(form.Label4->caption, d.fpassFsLabel);
    EXPECT_EQ(form.Label6->caption, "Designed by Halvren 100712");
    for (auto* label : {form.Label1, form.Label2, form.Label3, form.Label4}) EXPECT_TRUE(label->font.bold);
    EXPECT_FALSE(form.Label6->font.bold);
    EXPECT_EQ(form.Edit1->text, d.order);
    EXPECT_EQ(form.Edit2->text, d.fpass);
    EXPECT_EQ(form.Edit3->text, "1");
    EXPECT_EQ(form.Edit4->text, "-");
    EXPECT_TRUE(form.Edit4->readOnly);
    EXPECT_EQ(form.Edit4->color, common::kMoneyGreen);
    EXPECT_EQ(form.Edit5->text, "-");
    EXPECT_FALSE(form.Edit5->visible);
    EXPECT_FALSE(form.Edit5->enabled);
    EXPECT_EQ(form.Button1->caption, "design coef.");
    EXPECT_EQ(form.Button2->caption, "picture clear");
    EXPECT_TRUE(form.Memo1->readOnly);
    ASSERT_EQ(form.Memo1->lines.size(), d.memoLines);
    // Past memoText the expected text is empty, so stray text in the lines kept for hints fails as
    // well.
    for (std::size_t i = 0; i < d.memoLines; ++i)
      EXPECT_EQ(form.Memo1->lines[i], i < d.memoText.size() ? d.memoText[i] : "") << i;
  }
}

// What only one of the two declares: Tarnwell's radio group, Bracklow's
// check box.
TEST(DesignerForm, EachProgramsOwnControl) {
  TForm1 tarnwell(Program::Tarnwell);
  EXPECT_EQ(tarnwell.RadioGroup1->caption, " character ");
  EXPECT_EQ(tarnwell.RadioGroup1->items,
            (std::vector<std::string>{"奇数次零位相特性　　（ＬＰＦ的）", "奇数次９０度移相特性（ＨＰＦ的）"}));
  EXPECT_EQ(tarnwell.RadioGroup1->itemIndex, 0);

  TForm1 bracklow(Program::Bracklow);
  EXPECT_EQ(bracklow.CheckBox1->caption, "deleteSideEndCoef");
  EXPECT_TRUE(bracklow.CheckBox1->font.bold);
  EXPECT_TRUE(bracklow.CheckBox1->checked);
}

TEST(DesignerForm, CreateBuildsTheTablesAndClearsThePicture) {
  TForm1 form(Program::Tarnwell);
  form.Image1->canvas.SetPixel(10, 10, common::kRed);
  form.Image1->canvas.SetPixel(656, 899, common::kRed);
  // Zero before Create and 500 after it shows that the table is built there and not by the
  // constructor.
  EXPECT_EQ(form.Limits().LimitOrders()[34], 0);
  form.Create();
  EXPECT_EQ(form.Limits().LimitOrders()[34], 500);
  EXPECT_EQ(form.Image1->canvas.Pixel(10, 10) & 0xffffff, common::kWhite);
  // The cleared rectangle ends at y = 850; below it the picture is untouched.
  EXPECT_EQ(form.Image1->canvas.Pixel(656, 899) & 0xffffff, common::kRed);
  form.Image1->canvas.SetPixel(100, 100, common::kRed);
  // Goes through onClick instead of calling a handler, which tests the button's wiring along with
  // the clearing.
  form.Button2->onClick();
  EXPECT_EQ(form.Image1->canvas.Pixel(100, 100) & 0xffffff, common::kWhite);
}

// ---- Checks, messages and hints.

constexpr const char* kTarnwellOrderRange = "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。";
// Parity has a message of its own for Tarnwell, given for an even order inside the range.
// Bracklow's range and its multiple-of-4 rule share one text.
constexpr const char* kTarnwellOrderOdd = "ｏｒｄｅｒの値は奇数として下さい。";
constexpr const char* kTarnwellFpass = "ｆｐａｓｓの値は正の実数（０を除く）として下さい。";
constexpr const char* kFsample = "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。";
constexpr const char* kTarnwellPassband =
    "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。";
constexpr const char* kBracklowOrder = "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。";
constexpr const char* kBracklowFpass = "ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。";
constexpr const char* kBracklowPassband =
    "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。";

class DesignerChecks : public common::testing::InScratchDir {};

TEST_F(DesignerChecks, RefusalMessagesByPriority) {
  struct Case {
    Program program;
    Typed typed;
    std::string message;
  };
  // The checks go through order, fpass, fsample, passband edge and convergence limit, and the
  // first to fail gives the message: order 40 with fpass -1 and fsample x reports just the even
  // order. The bounds in the convergence messages are worked back from the table. Order 39 has
  // size 40 and a least half width of 0.1905, so fpass must be at least 0.381, while fpass 0.2 has
  // half width 0.1, which allows size 14 and so order 13.
  const Case cases[] = {
      {Program::Tarnwell, {"40", "0.45", "1"}, kTarnwellOrderOdd},
      {Program::Tarnwell, {"39.0", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"501", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"1", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"-5", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"2147483647", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"４１", "0.45", "1"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"40", "-1", "x"}, kTarnwellOrderOdd},
      {Program::Tarnwell, {"x", "-1", "x"}, kTarnwellOrderRange},
      {Program::Tarnwell, {"39", "0", "1"}, kTarnwellFpass},
      {Program::Tarnwell, {"39", "-0.1", "1"}, kTarnwellFpass},
      {Program::Tarnwell, {"39", ".45", "1"}, kTarnwellFpass},
      {Program::Tarnwell, {"39", "0.45", "abc"}, kFsample},
      {Program::Tarnwell, {"39", "0.45", "0"}, kFsample},
      {Program::Tarnwell, {"39", "0", "0"}, kTarnwellFpass},
      // An edge too small to move the half width off a quarter (the two edge
      // nodes would meet) counts as 0; a zero-phase edge at 0.5 stays a
      // passband refusal.
      {Program::Tarnwell, {"39", "0.00000000000000000001", "1", true}, kTarnwellFpass},
      {Program::Tarnwell, {"39", "0.5", "1"}, kTarnwellPassband},
      {Program::Tarnwell, {"39", "0.5", "1", true}, kTarnwellPassband},
      {Program::Tarnwell, {"39", "1", "1.5"}, kTarnwellPassband},
      {Program::Tarnwell, {"39", "0.45", "1", true},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを5以下にするか、ｆｐａｓｓ（ｆｓ）を0.119以下にして下さい"},
      {Program::Tarnwell, {"39", "0.2", "1"},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを13以下にするか、ｆｐａｓｓ（ｆｓ）を0.381以上にして下さい"},
      // The order limit of so narrow a passband is below 3: no order advice.
      {Program::Tarnwell, {"5", "0.005", "1"}, "設計収束範囲オーバー　：　ｆｐａｓｓ（ｆｓ）を0.043以上にして下さい"},
      // Just past the 90-degree limit of order 11 (0.334): no excuse.
      {Program::Tarnwell, {"11", "0.3341", "1", true},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを9以下にするか、ｆｐａｓｓ（ｆｓ）を0.334以下にして下さい"},
      {Program::Bracklow, {"38", "0.05", "1"}, kBracklowOrder},
      {Program::Bracklow, {"7", "0.05", "1"}, kBracklowOrder},
      {Program::Bracklow, {"1004", "0.05", "1"}, kBracklowOrder},
      {Program::Bracklow, {"36", "0", "1"}, kBracklowFpass},
      {Program::Bracklow, {"36", "0.00000000000000000000001", "1"}, kBracklowFpass},
      {Program::Bracklow, {"36", "0.000000000000000000000000000000000000000000000000000000000001",
                           "100000000000000000000000000000000000000000000000000000000000000000000"},
       kBracklowFpass},
      {Program::Bracklow, {"36", "0.05", "-1"}, kFsample},
      {Program::Bracklow, {"36", "0.3", "1"}, kBracklowPassband},
      {Program::Bracklow, {"36", "0.2", "1"},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを16以下にするか、ｆｐａｓｓ１（ｆｓ）を0.1235以下にして下さい"},
      {Program::Bracklow, {"8", "0.2475", "1"}, "設計収束範囲オーバー　：　ｆｐａｓｓ１（ｆｓ）を0.245以下にして下さい"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.order) + " / " + c.typed.fpass + " / " + c.typed.fsample +
                 (c.typed.shift90 ? " / 90" : ""));
    // A new form for each case starts with no messages, so the count of 1 below shows that
    // checking ended at the first failure.
    auto form = Created(c.program);
    Type(*form, c.typed);
    form->Button1Click();
    EXPECT_EQ(form->lastOutcome, ClickOutcome::Refused);
    ASSERT_EQ(form->Messages().size(), 1u);
    EXPECT_EQ(form->Messages()[0], c.message);
  }
  // Checked once after the loop: the cases share one folder, so a file written by any of them
  // would still be there.
  EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
}

TEST_F(DesignerChecks, Edit4AndHintLines) {
  struct Case {
    Program program;
    Typed typed;
    const char* edit4;
    const char* orderHint;
    const char* passbandHint;
  };
  // Edit4 shows fpass / fsample cut, not rounded, to five decimals: 0.123456789 becomes 0.12345.
  // The hints apply the limit table both ways. Bracklow's 0.05 is a half width of 0.2, which
  // allows size 48 and so order 96. Its 0.3 gives -0.05, where the table's first slope runs on to
  // -40 and so to order -80. A refused click writes the hints too.
  const Case cases[] = {
      {Program::Tarnwell, {"39", "0.45", "1"}, "0.45", "order < 95", "0.5 > fpass > 0.381(fs)"},
      {Program::Tarnwell, {"39", "0.05", "1", true}, "0.05", "order < 95", "0 < fpass < 0.119(fs)"},
      {Program::Tarnwell, {"39", "0.45", "1", true}, "0.45", "order < 5", "0 < fpass < 0.119(fs)"},
      {Program::Tarnwell, {"39", "0.2", "1"}, "0.2", "order < 13", "0.5 > fpass > 0.381(fs)"},
      {Program::Tarnwell, {"39", "0.123456789", "1"}, "0.12345", "order < 7", "0.5 > fpass > 0.381(fs)"},
      {Program::Tarnwell, {"39", "45", "100"}, "0.45", "order < 95", "0.5 > fpass > 0.381(fs)"},
      // A refused order text is looked up as order 0 (designN 1).
      {Program::Tarnwell, {"abc", "0.45", "1"}, "0.45", "order < 95", "0.5 > fpass > 0.0025(fs)"},
      {Program::Tarnwell, {"2147483647", "0.45", "1"}, "0.45", "order < 95", "0.5 > fpass > 0.5(fs)"},
      {Program::Bracklow, {"36", "0.05", "1"}, "0.05", "order < 96", "0 < fpass < 0.1235(fs)"},
      {Program::Bracklow, {"abc", "0.05", "1"}, "0.05", "order < 96", "0 < fpass < 0.25(fs)"},
      // Passbands far outside still give a (refused) hint.
      {Program::Bracklow, {"36", "0.3", "1"}, "0.3", "order < -80", "0 < fpass < 0.1235(fs)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.order) + " / " + c.typed.fpass + " / " + c.typed.fsample);
    auto form = Created(c.program);
    Type(*form, c.typed);
    form->Button1Click();
    EXPECT_EQ(form->Edit4->text, c.edit4);
    // The hint lines are looked up through the form because the two memos differ in length by one
    // line.
    EXPECT_EQ(form->Memo1->lines[form->OrderHintLine()], c.orderHint);
    EXPECT_EQ(form->Memo1->lines[form->PassbandHintLine()], c.passbandHint);
  }
}

// Edit4 and the hints depend on fpass / fsample, which has no usable value here, so the click
// leaves them as they were. A bad order alone doesn't have this effect.
TEST_F(DesignerChecks, BadFsampleLeavesEdit4AndHintsAlone) {
  for (const char* fsample : {"abc", "0", "-1"}) {
    SCOPED_TRACE(fsample);
    auto form = Created(Program::Tarnwell);
    form->Edit3->text = fsample;
    form->Button1Click();
    EXPECT_EQ(form->Edit4->text, "-");
    EXPECT_EQ(form->Memo1->lines[8], "");
    EXPECT_EQ(form->Memo1->lines[9], "");
  }
}

TEST_F(DesignerChecks, NinetyDegreeLimitIsExcusedAtItsShownValue) {
  // At these limits halfWidth falls a hair below minHalfWidth; typing the
  // bound the hint shows must be accepted.
  struct Case {
    Program program;
    Typed typed;
  };
  // Both edges lie exactly on the limit in decimal: (0.5 - 0.334) / 2 = 0.083 for order 11 and
  // 0.25 - 0.15 = 0.1 for order 28. These fractions have no exact binary form, so a strict
  // comparison could refuse them. The excuse is narrow: 0.3341 at order 11 is refused.
  const Case cases[] = {
      {Program::Tarnwell, {"11", "0.334", "1", true}},
      {Program::Bracklow, {"28", "0.15", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.order);
    auto form = Created(c.program);
    Type(*form, c.typed);
    form->Button1Click();
    EXPECT_TRUE(form->Messages().empty());
    EXPECT_EQ(form->lastOutcome, ClickOutcome::Completed);
  }
}

TEST_F(DesignerChecks, TinyEdgeThatStillMovesTheHalfWidthIsDesigned) {
  // Edit4 shows 0, yet the two edge nodes are apart: the run goes ahead.
  auto form = Created(Program::Bracklow);
  // 1e-12 vanishes in the five decimals Edit4 shows, but 0.25 - 1e-12 is still a different
  // extended-precision number from 0.25.
  form->Edit2->text = "0.000000000001";
  form->Button1Click();
  EXPECT_EQ(form->Edit4->text, "0");
  EXPECT_TRUE(form->Messages().empty());
  EXPECT_EQ(form->lastOutcome, ClickOutcome::Completed);
  const std::string log = ReadFile("monitor.txt");
  EXPECT_EQ(log.find("NAN"), std::string::npos);
  EXPECT_EQ(log.find("INF"), std::string::npos);
}

TEST_F(DesignerChecks, ConversionErrorEndsTheClickWithNothingChanged) {
  auto form = Created(Program::Tarnwell);
  // All digits, but above the 32-bit maximum of 2147483647, so it fails in the conversion and not
  // with a refusal message. The largest int itself converts and gets the range refusal instead.
  // The exception leaves before Edit4 is set.
  form->Edit1->text = "99999999999";
  EXPECT_THROW(form->Button1Click(), common::ConvertError);
  EXPECT_EQ(form->Edit4->text, "-");
  EXPECT_TRUE(form->Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
}

TEST_F(DesignerChecks, RadioGroupMirrorsThePassbandEdge) {
  auto form = Created(Program::Tarnwell);
  form->RadioGroup1->itemIndex = 1;
  // The new edge is fsample / 2 - fpass: 0.5 - 0.45 = 0.05, and with 48000 and 20000 it is 4000.
  // Applying it twice gives the first value back.
  form->RadioGroup1->onClick();
  EXPECT_EQ(form->Edit2->text, "0.05");
  form->RadioGroup1->itemIndex = 0;
  form->RadioGroup1Click();
  EXPECT_EQ(form->Edit2->text, "0.45");
  form->Edit3->text = "48000";
  form->Edit2->text = "20000";
  // The chosen item hasn't changed since the last call, yet the edge is mirrored again: the
  // handler works per call, not per change of choice.
  form->RadioGroup1Click();
  EXPECT_EQ(form->Edit2->text, "4000");
  EXPECT_EQ(form->Edit3->text, "48000");
  // No shape check here: a field that does not convert is a conversion error.
  form->Edit3->text = "abc";
  EXPECT_THROW(form->RadioGroup1Click(), common::ConvertError);
  EXPECT_EQ(form->Edit2->text, "4000");
}

// ---- The design run.

class DesignerRun : public common::testing::InScratchDir {};

TEST_F(DesignerRun, DefaultsCompleteWithTheirCycleCounts) {
  struct Case {
    Program program;
    int line;
    const char* rep;
    const char* edit5;
  };
  // The cycle count sits one line lower in Bracklow's memo, which has one more line of text.
  const Case cases[] = {
      {Program::Tarnwell, 10, "(rep = 6)", "-69.858dB"},
      {Program::Bracklow, 11, "(rep = 5)", "-63.392dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rep);
    auto form = Created(c.program);
    form->Button1Click();
    EXPECT_EQ(form->lastOutcome, ClickOutcome::Completed);
    EXPECT_TRUE(form->Messages().empty());
    EXPECT_EQ(form->Memo1->lines[c.line], c.rep);
    EXPECT_EQ(form->Edit5->text, c.edit5);
    EXPECT_TRUE(std::filesystem::exists("monitor.txt"));
    EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
    // Both plots were drawn: the captions of the two parts of the picture.
    const auto& texts = form->Image1->canvas.Texts();
    ASSERT_FALSE(texts.empty());
    // The design monitor is drawn first and the characteristic plot after it, so the first caption
    // comes from one and the last from the other.
    EXPECT_EQ(texts.front().text, "### design monitor ###");
    EXPECT_EQ(texts.back().text, "0.5");
    std::filesystem::remove("monitor.txt");
    std::filesystem::remove("k-su.efc");
  }
}

TEST_F(DesignerRun, RefusedClickKeepsFilesPictureAndCycleLine) {
  auto form = Created(Program::Tarnwell);
  form->Button1Click();
  const std::string log = ReadFile("monitor.txt"), coef = ReadFile("k-su.efc");
  const std::vector<std::uint32_t> picture(form->Image1->canvas.Bits(),
                                           form->Image1->canvas.Bits() + 657 * 900);
  form->Edit1->text = "40";
  // Order 40 is refused as even before files, picture or cycle line are touched, so the results of
  // the completed run stay in view.
  form->Button1Click();
  EXPECT_EQ(form->lastOutcome, ClickOutcome::Refused);
  EXPECT_EQ(ReadFile("monitor.txt"), log);
  EXPECT_EQ(ReadFile("k-su.efc"), coef);
  EXPECT_EQ(form->Memo1->lines[10], "(rep = 6)");
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), form->Image1->canvas.Bits()));
}

TEST_F(DesignerRun, UnsettledRunStopsWithItsMessageAndNoCoefficientFile) {
  auto form = Created(Program::Tarnwell);
  // Refused by the checks; run directly, the cycles never settle.
  DesignRequest request;
  // The request is filled by hand to get past the checks: size 40 needs a half width of at least
  // 0.1905 and this one has 0.025. A cycle limit of 12 keeps the run short and appears in the
  // message.
  request.variant = Variant::TarnwellZero;
  request.order = 39;
  request.designN = 40;
  request.halfWidth = 0.025L;
  request.fpassFs = 0.05L;
  request.cycleLimit = 12;
  form->RunDesign(request);
  EXPECT_EQ(form->lastOutcome, ClickOutcome::NotConverged);
  ASSERT_EQ(form->Messages().size(), 1u);
  EXPECT_EQ(form->Messages()[0],
            "設計不能　：　12回の繰り返しで収束しませんでした。ｏｒｄｅｒまたはｆｐａｓｓ（ｆｓ）の値を変えて下さい。");
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
  EXPECT_EQ(form->Memo1->lines[10], "");
  const std::string log = ReadFile("monitor.txt");
  EXPECT_NE(log.find("cycle-   12\r\n"), std::string::npos);
  EXPECT_EQ(log.find("cycle-   13"), std::string::npos);
  // The last 20 characters are 16 of text and two CR LF pairs. The log ends with the cycles, and
  // the transform's section is absent.
  EXPECT_EQ(log.substr(log.size() - 20), "*** Continue ***\r\n\r\n");
  EXPECT_EQ(log.find("DFT process"), std::string::npos);

  // The window stays usable.
  form->ClearMessages();
  // RunDesign took its request directly, so the edit fields still hold the defaults and this click
  // designs order 39 as usual.
  form->Button1Click();
  EXPECT_EQ(form->lastOutcome, ClickOutcome::Completed);
  EXPECT_EQ(form->Memo1->lines[10], "(rep = 6)");
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
}

TEST_F(DesignerRun, UnwritableFilesRaiseInOutError) {
  auto form = Created(Program::Tarnwell);
  // A folder in the way of "monitor.txt": the log cannot be created.
  std::filesystem::create_directory("monitor.txt");
  EXPECT_THROW(form->Button1Click(), common::InOutError);
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
  // Cleared away so that the second click gets as far as the coefficient file.
  std::filesystem::remove("monitor.txt");

  // A folder in the way of "k-su.efc": the log is complete, no characteristic plot.
  std::filesystem::create_directory("k-su.efc");
  EXPECT_THROW(form->Button1Click(), common::InOutError);
  const std::string log = ReadFile("monitor.txt");
  EXPECT_NE(log.find("passRipple ="), std::string::npos);
  // The coefficient file is written before the characteristic plot, so its failure leaves that
  // caption undrawn.
  for (const auto& t : form->Image1->canvas.Texts()) EXPECT_NE(t.text, "### charactoristic ###");
  EXPECT_NE(form->lastOutcome, ClickOutcome::Completed);
}

// A window's host: it looks at the memo when the run starts, then runs the
// work with a stop asked for or not.
class RecordingHost : public common::ui::BackgroundHost {
 public:
  RecordingHost(TForm1& form, bool stop) : form_(form), stop_(stop) {}
  // Runs work and finish on the calling thread before returning, so the run is over when
  // Button1Click returns and the test can read the result without waiting.
  void Start(std::function<void(common::ui::RunControl&)> work, std::function<void(bool)> finish) override {
    // Read before work starts, which shows that the form puts up its running text before it hands
    // over the run.
    lineAtStart = form_.Memo1->lines[static_cast<std::size_t>(form_.CycleCountLine())];
    common::ui::RunControl control(form_);
    // The stop is asked for before the work begins, so the outcome doesn't depend on timing.
    if (stop_) control.RequestStop();
    work(control);
    finish(control.StopRequested());
  }
  std::string lineAtStart;

 private:
  // Held by reference, so the form must outlive the host.
  TForm1& form_;
  bool stop_;
};

TEST_F(DesignerRun, TheCycleLineSaysARunIsGoingOnAndThatItWasCancelled) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "cancelled" : "completed");
    auto form = Created(Program::Tarnwell);
    RecordingHost host(*form, stop);
    form->SetBackgroundHost(&host);
    form->Button1Click();
    EXPECT_EQ(host.lineAtStart, kRunningCycleText);
    const std::string& line = form->Memo1->lines[static_cast<std::size_t>(form->CycleCountLine())];
    EXPECT_EQ(line, stop ? std::string(kCancelledCycleText) : std::string("(rep = 6)"));
    // The host is destroyed before the form at the end of the pass, so the form must let go of the
    // pointer first.
    form->SetBackgroundHost(nullptr);
  }
  // A run that does not settle puts back what the line showed before.
  auto form = Created(Program::Tarnwell);
  // The defaults need 6 cycles, so a limit of 2 is sure to leave the run unsettled.
  form->cycleLimit = 2;
  form->Button1Click();
  EXPECT_EQ(form->lastOutcome, ClickOutcome::NotConverged);
  EXPECT_EQ(form->Memo1->lines[static_cast<std::size_t>(form->CycleCountLine())], "");
}

}  // namespace
}  // namespace flatdesign
