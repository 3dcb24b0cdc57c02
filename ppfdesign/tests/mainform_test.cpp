/*
 * Drives TForm1 as a user does: a test fills the edit texts and the radio index, calls
 * Button1Click, and then looks at the messages, the read-back fields, the bytes of k-su.efc and
 * the picture. The results are held against the run table, against the core's own record of the
 * same request, or against an earlier run of the form. The output file has one fixed relative
 * name, so runs within a test share it, and a check on the file says something only if the state
 * before the click is known. The layout test at the end makes no click and reads just the declared
 * properties.
 */
#include "ppfdesign/mainform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "common/numtext.h"
#include "common/testsupport.h"
#include "ppfdesign/tests/run_cases.h"

namespace ppfdesign {
namespace {

using namespace ppfdesign::runcases;
using RunTest = common::testing::InScratchDir;
using common::testing::ReadFile;

TEST_F(RunTest, MessagesAndReadBackFields) {
  // The same table as the core's test: the click shows what the core decides.
  for (const RunCase& c : RunCases()) {
    SCOPED_TRACE(Describe(c));
    // All cases run in one directory, so the file of an accepted case would otherwise still be
    // there when a refused case expects none.
    std::filesystem::remove("k-su.efc");
    TForm1 form;
    form.Edit1->text = c.order;
    form.Edit2->text = c.fcenter;
    form.Edit3->text = c.fsample;
    form.Edit4->text = c.alpha;
    form.RadioGroup1->itemIndex = c.shift90 ? 1 : 0;
    form.Button1Click();
    // An empty message in the table stands for no message at all, so it becomes an empty list and
    // not a list holding one empty string.
    const std::vector<std::string> expected =
        *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    EXPECT_EQ(form.Messages(), expected);
    EXPECT_EQ(form.LastRunAccepted(), c.accepted);
    EXPECT_EQ(std::filesystem::exists("k-su.efc"), c.accepted);
    EXPECT_EQ(form.Edit6->text, c.edit6);
    EXPECT_EQ(form.Edit5->text, c.edit5);
    // The program never alters what was typed.
    EXPECT_EQ(form.Edit1->text, c.order);
    EXPECT_EQ(form.Edit2->text, c.fcenter);
  }
}

TEST_F(RunTest, OrderBeyondThirtyTwoBitsIsAConversionError) {
  TForm1 form;
  form.Edit1->text = "99999999999";
  try {
    form.Button1Click();
    FAIL() << "no conversion error";
  } catch (const common::ConvertError& e) {
    // The exception has to carry the text that could not be converted, and it leaves the click
    // before a message is queued or a file written.
    EXPECT_NE(std::string(e.what()).find("99999999999"), std::string::npos);
  }
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
}

TEST_F(RunTest, DefaultRunWritesTheFileAndDrawsWithCaptions) {
  TForm1 form;
  form.Button1Click();
  EXPECT_TRUE(form.Messages().empty());
  const std::string text = ReadFile("k-su.efc");
  const std::string header =
      "name : \r\norder : 60\r\nphase : zero\r\ncharacter : PPF\r\ncoefNum : 31\r\n"
      "coefType : real\r\ncoefList :\r\n";
  EXPECT_EQ(text.substr(0, header.size()), header);
  // 31 coefficients (60 / 2 + 1) at 23 bytes each, line ends included, then the 10 bytes of the
  // closing "end;" and its three CR LF pairs.
  EXPECT_EQ(text.size(), header.size() + 31 * 23 + 10);
  EXPECT_EQ(text.substr(text.size() - 10), "end;\r\n\r\n\r\n");
  // The file is the core's record of the same request.
  const PpfDesign design = DesignPpf(*CheckPpfInputs(PpfTexts{}, false).request);
  EXPECT_EQ(text, common::CoefficientFileText(design.Record()));
  const auto& texts = form.Image1->canvas.Texts();
  // Fatal, because with fewer than three captions the unsigned size() - 3 below would wrap round.
  ASSERT_GE(texts.size(), 3u);
  const auto& last = texts.back();
  EXPECT_EQ(last.text, "■周波数特性（ゲイン軸：ログ）");
  EXPECT_EQ(last.x, 20);
  EXPECT_EQ(last.y, 590);
  EXPECT_EQ(texts[texts.size() - 3].text, "■フィルタ係数プロフィール");
  EXPECT_EQ(texts[texts.size() - 2].text, "■周波数特性（ゲイン軸：リニア）");
  EXPECT_EQ(texts[texts.size() - 2].y, 300);
  // Gain 1 at 0.25 fs: x = 50 + 400 * 0.25 / 0.5 = 250 and y = 540 - 200 * 1 = 340. The mask drops
  // the top byte of the pixel and leaves the colour.
  EXPECT_EQ(form.Image1->canvas.Pixel(250, 340) & 0xffffff, common::kBlack);

  // The same with the 90-degree type.
  form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_NE(ReadFile("k-su.efc").find("phase : shift90\r\n"), std::string::npos);
  // The centre stem's base is black for zero phase. The 90-degree table has an exact 0 there,
  // drawn as a red dot, so red proves that the second click redrew the picture.
  EXPECT_EQ(form.Image1->canvas.Pixel(200, 150) & 0xffffff, common::kRed);
}

TEST_F(RunTest, RefusedDesignWritesNothingAndKeepsThePreviousPlots) {
  TForm1 form;
  form.Button1Click();
  const std::string file = ReadFile("k-su.efc");
  // Taken before the second click, as the form draws on the same canvas in each run.
  const common::Canvas before = form.Image1->canvas;

  form.Edit1->text = "61";
  form.Edit2->text = "0.01";
  form.Button1Click();
  ASSERT_EQ(form.Messages(), std::vector<std::string>{kLarger});
  EXPECT_EQ(ReadFile("k-su.efc"), file);
  EXPECT_EQ(std::memcmp(before.Bits(), form.Image1->canvas.Bits(), 4 * 509 * 900), 0);
  // The caption records are counted as well as the pixels compared, so a refused run that only
  // added text records would also be noticed.
  EXPECT_EQ(form.Image1->canvas.Texts().size(), before.Texts().size());
  // The read-back fields already show the refused run.
  EXPECT_EQ(form.Edit6->text, "0.01");
  EXPECT_EQ(form.Edit5->text, "0");
}

TEST_F(RunTest, FastAndDirectRunsAreIdentical) {
  // The largest design, once each way: same file bytes, same picture, same fields.
  std::string files[2];
  std::vector<std::uint32_t> pictures[2];
  std::string centres[2];
  for (int way = 0; way < 2; ++way) {
    TForm1 form;
    form.evaluation = way == 0 ? common::Evaluation{false, 0} : common::Evaluation{};
    form.Edit1->text = "2000";
    form.Edit2->text = "0.0123";
    form.Edit4->text = "11.5";
    form.Button1Click();
    // Both runs write the same file name. If the second were refused, the first file would stay in
    // place and the comparison would pass without testing anything.
    ASSERT_TRUE(form.LastRunAccepted());
    files[way] = ReadFile("k-su.efc");
    const auto* bits = form.Image1->canvas.Bits();
    // Copied out because the form, and the canvas with it, is gone at the end of this pass.
    pictures[way].assign(bits, bits + 509 * 900);
    centres[way] = form.Edit5->text;
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_TRUE(pictures[0] == pictures[1]);
  EXPECT_EQ(centres[0], centres[1]);
}

TEST(TForm1Layout, DeclaredWindow) {
  TForm1 form;
  EXPECT_EQ(form.caption, "Quenmoor \u3000ＰＰＦフィルタ係数設計ツール");
  EXPECT_EQ(form.rect.left, 205);
  EXPECT_EQ(form.rect.top, 46);
  EXPECT_EQ(form.rect.width, 750);
  EXPECT_EQ(form.rect.height, 673);
  EXPECT_EQ(form.color, common::kWhite);
  EXPECT_EQ(form.RadioGroup1->itemIndex, 0);
  EXPECT_EQ(form.RadioGroup1->items, (std::vector<std::string>{"零位相特性", "９０度移相特性"}));
  EXPECT_EQ(form.Edit4->text, "7.000");
  EXPECT_TRUE(form.Edit5->readOnly);
  EXPECT_EQ(form.Edit5->color, common::kMoneyGreen);
  EXPECT_EQ(form.Edit5->font.color, common::kRed);
  EXPECT_EQ(form.Label7->color, common::kWhite);
  EXPECT_TRUE(form.Label7->font.bold);
  EXPECT_FALSE(form.Label5->font.bold);
  // The picture is 900 high and the window 673, so the image has to sit in the scroll box to be
  // reachable in full.
  EXPECT_EQ(form.Image1->parent, form.ScrollBox1);
  EXPECT_EQ(form.Image1->rect.top, -4);
  EXPECT_EQ(form.Image1->canvas.Width(), 509);
  EXPECT_EQ(form.Image1->canvas.Height(), 900);
  ASSERT_TRUE(form.Button1->onClick);
}

}  // namespace
}  // namespace ppfdesign
