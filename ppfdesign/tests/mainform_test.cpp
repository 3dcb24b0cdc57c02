#include "ppfdesign/mainform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "common/numtext.h"
#include "ppfdesign/tests/scratch_dir.h"

namespace ppfdesign {
namespace {

constexpr const char* kShape = "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。";
constexpr const char* kOrderRange = "orderを2000以下にして下さい。";
constexpr const char* kCentreRange = "fcenter(fs単位)を0～0.5の範囲として下さい。";
constexpr const char* kZeroAtDc =
    "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。";
constexpr const char* kZeroAtHalf =
    "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。";
constexpr const char* kSmaller = "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。";
constexpr const char* kLarger = "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。";
constexpr const char* kDeviation =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。";
constexpr const char* kSlight =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。";
constexpr const char* kOrderZero = "orderを1以上にして下さい。";
constexpr const char* kSampleZero = "fsampleを0より大きい値にして下さい。";
constexpr const char* kAlpha = "alphaが大きすぎます。alphaの値を小さくして下さい。";
constexpr const char* kNotFinite =
    "この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。";

using RunTest = ScratchDirTest;

TEST_F(RunTest, MessagesAndReadBackFields) {
  struct Case {
    const char* order;
    const char* fcenter;
    const char* fsample;
    const char* alpha;
    bool shift90;
    const char* message;  // "" = none
    bool accepted;
    const char* edit6;
    const char* edit5;
  };
  const std::string tiny = "0." + std::string(4899, '0') + "1";  // 1e-4900
  const std::string hugeAlpha = "1" + std::string(30, '0');
  const Case cases[] = {
      // Shape: every field is checked, by its own rule.
      {"60.0", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"-60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"+60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {" 60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"60", "", "1", "7.000", false, kShape, false, "-", "-"},
      {"60", "0.25", "１", "7.000", false, kShape, false, "-", "-"},
      {"60", "0.25", "1", "1e3", false, kShape, false, "-", "-"},
      {"60", ".25", "1", "7.000", true, kShape, false, "-", "-"},
      {"60", "0.25", "1", "-7", false, kShape, false, "-", "-"},
      // Range: the order first; fc from 0 to 0.5 inclusive.
      {"2000", "0.25", "1", "7.000", false, "", true, "0.25", "0.25"},
      {"2001", "0.6", "1", "7.000", false, kOrderRange, false, "0.6", "-"},
      {"60", "0.6", "1", "7.000", false, kCentreRange, false, "0.6", "-"},
      // fc 0.5: forced zeros for the zero-phase odd and the 90-degree even type.
      {"61", "1", "2", "7.000", false, kZeroAtHalf, false, "0.5", "-"},
      {"60", "1", "2", "7.000", true, kZeroAtHalf, false, "0.5", "-"},
      {"60", "1", "2", "7.000", false, "", true, "0.5", "0.5"},
      {"61", "1", "2", "7.000", true, "", true, "0.5", "0.5"},
      {"61", "0.5", "2", "7.000", false, "", true, "0.25", "0.25"},
      {"61", "0.5", "2", "7.000", true, "", true, "0.25", "0.25"},
      // fc 0: forced zero for both 90-degree types, a low-pass otherwise.
      {"60", "0", "1", "7.000", true, kZeroAtDc, false, "0", "-"},
      {"61", "0", "1", "7.000", true, kZeroAtDc, false, "0", "-"},
      {"60", "0", "1", "7.000", false, "", true, "0", "0"},
      {"61", "0", "1", "7.000", false, "", true, "0", "0"},
      // The peak: refused above 1.1, warnings after a complete design.
      {"60", "0.01", "1", "7.000", false, kLarger, false, "0.01", "0"},
      {"60", "0.49", "1", "7.000", false, kSmaller, false, "0.49", "0.5"},
      {"60", "0.02", "1", "7.000", false, kDeviation, true, "0.02", "0.0193"},
      {"60", "0.03", "1", "7.000", false, kSlight, true, "0.03", "0.0299"},
      {"60", "0.04", "1", "7.000", false, "", true, "0.04", "0.04"},
      {"1", "0.1", "1", "7.000", false, kDeviation, true, "0.1", "0"},
      {"1", "0.2", "1", "7.000", false, kLarger, false, "0.2", "0"},
      // Inputs that would divide by zero or leave the finite range.
      {"0", "0.25", "1", "7.000", false, kOrderZero, false, "-", "-"},
      {"60", "0.25", "0", "7.000", false, kSampleZero, false, "-", "-"},
      {"60", "0", "0.000", "7.000", false, kSampleZero, false, "-", "-"},
      {"60", "0.25", "1", hugeAlpha.c_str(), false, kAlpha, false, "0.25", "-"},
      {"60", tiny.c_str(), "1", "7.000", true, kNotFinite, false, "1E-4900", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "order '" << c.order << "' fcenter '" << c.fcenter
                                    << "' fsample '" << c.fsample << "' alpha '" << c.alpha
                                    << "'" << (c.shift90 ? " shift90" : ""));
    std::filesystem::remove("k-su.efc");
    TForm1 form;
    form.Edit1->text = c.order;
    form.Edit2->text = c.fcenter;
    form.Edit3->text = c.fsample;
    form.Edit4->text = c.alpha;
    form.RadioGroup1->itemIndex = c.shift90 ? 1 : 0;
    form.Button1Click();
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
  EXPECT_EQ(text.size(), header.size() + 31 * 23 + 10);
  EXPECT_EQ(text.substr(text.size() - 10), "end;\r\n\r\n\r\n");
  // The file holds the table as the plots read it: peak of the scan exactly 1.
  for (int k = 0; k < 31; ++k) {
    EXPECT_NE(text.find("\r\n" + common::FixedText(PpfCoef[k], 21, 18) + "\r\n"), std::string::npos) << k;
  }
  const auto& texts = form.Image1->canvas.Texts();
  ASSERT_GE(texts.size(), 3u);
  const auto& last = texts.back();
  EXPECT_EQ(last.text, "■周波数特性（ゲイン軸：ログ）");
  EXPECT_EQ(last.x, 20);
  EXPECT_EQ(last.y, 590);
  EXPECT_EQ(texts[texts.size() - 3].text, "■フィルタ係数プロフィール");
  EXPECT_EQ(texts[texts.size() - 2].text, "■周波数特性（ゲイン軸：リニア）");
  EXPECT_EQ(texts[texts.size() - 2].y, 300);
  EXPECT_EQ(form.Image1->canvas.Pixel(250, 340) & 0xffffff, common::kBlack);

  // The same with the 90-degree type.
  form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_NE(ReadFile("k-su.efc").find("phase : shift90\r\n"), std::string::npos);
  EXPECT_EQ(PpfCoef[0], 0.0L);
  EXPECT_EQ(form.Image1->canvas.Pixel(200, 150) & 0xffffff, common::kRed);
}

TEST_F(RunTest, RefusedDesignWritesNothingAndKeepsThePreviousPlots) {
  TForm1 form;
  form.Button1Click();
  const std::string file = ReadFile("k-su.efc");
  const common::Canvas before = form.Image1->canvas;

  form.Edit1->text = "61";
  form.Edit2->text = "0.01";
  form.Button1Click();
  ASSERT_EQ(form.Messages(), std::vector<std::string>{kLarger});
  EXPECT_EQ(ReadFile("k-su.efc"), file);
  EXPECT_EQ(std::memcmp(before.Bits(), form.Image1->canvas.Bits(), 4 * 509 * 900), 0);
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
    form.evaluation = way == 0 ? Evaluation{false, 0} : Evaluation{};
    form.Edit1->text = "2000";
    form.Edit2->text = "0.0123";
    form.Edit4->text = "11.5";
    form.Button1Click();
    ASSERT_TRUE(form.LastRunAccepted());
    files[way] = ReadFile("k-su.efc");
    const auto* bits = form.Image1->canvas.Bits();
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
  EXPECT_EQ(form.Image1->parent, form.ScrollBox1);
  EXPECT_EQ(form.Image1->rect.top, -4);
  EXPECT_EQ(form.Image1->canvas.Width(), 509);
  EXPECT_EQ(form.Image1->canvas.Height(), 900);
  ASSERT_TRUE(form.Button1->onClick);
}

TEST_F(RunTest, BatchRunStatusAndReport) {
  TForm1 form;
  EXPECT_EQ(RunBatch(form, BatchInput{}), 0);
  EXPECT_EQ(BatchReport(form), "fcenter(fs) : 0.25\ndesigned fcenter(fs) : 0.25\n");

  TForm1 warned;
  EXPECT_EQ(RunBatch(warned, BatchInput{std::nullopt, "0.02", std::nullopt, std::nullopt, false}), 0);
  EXPECT_EQ(warned.Messages(), std::vector<std::string>{kDeviation});
  EXPECT_EQ(BatchReport(warned), "fcenter(fs) : 0.02\ndesigned fcenter(fs) : 0.0193\n");

  TForm1 refused;
  EXPECT_EQ(RunBatch(refused, BatchInput{"60", "0", "1", "7", true}), 1);
  EXPECT_EQ(refused.RadioGroup1->itemIndex, 1);
  EXPECT_EQ(refused.Messages(), std::vector<std::string>{kZeroAtDc});
}

}  // namespace
}  // namespace ppfdesign
