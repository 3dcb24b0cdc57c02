#include "ppfdesign/mainform.h"

#include <cmath>

#include "common/entry.h"
#include "ppfdesign/kaiser.h"
#include "ppfdesign/plots.h"

namespace ppfdesign {

namespace {

using common::FloatToStr;
using common::ui::Rect;

constexpr const char* kShapeMessage = "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。";
constexpr const char* kOrderZeroMessage = "orderを1以上にして下さい。";
constexpr const char* kSampleZeroMessage = "fsampleを0より大きい値にして下さい。";
constexpr const char* kOrderRangeMessage = "orderを2000以下にして下さい。";
constexpr const char* kCentreRangeMessage = "fcenter(fs単位)を0～0.5の範囲として下さい。";
constexpr const char* kZeroAtDcMessage =
    "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。";
constexpr const char* kZeroAtHalfMessage =
    "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。";
constexpr const char* kAlphaMessage = "alphaが大きすぎます。alphaの値を小さくして下さい。";
constexpr const char* kNotFiniteMessage =
    "この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。";
constexpr const char* kPeakHighMessage =
    "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。";
constexpr const char* kPeakLowMessage =
    "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。";
constexpr const char* kDeviationMessage =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。";
constexpr const char* kSlightDeviationMessage =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。";

}  // namespace

TForm1::TForm1() {
  caption = "Quenmoor 　ＰＰＦフィルタ係数設計ツール";
  rect = Rect{205, 46, 750, 673};
  color = common::kWhite;
  font = common::Font{"ＭＳ Ｐゴシック", 12, false, common::kBlack};

  auto label = [this](const char* name, Rect r, const char* text) {
    auto* l = Add<common::ui::Label>(name, r);
    l->caption = text;
    l->font.bold = true;
    return l;
  };
  auto edit = [this](const char* name, Rect r, const char* text) {
    auto* e = Add<common::ui::Edit>(name, r);
    e->text = text;
    return e;
  };

  RadioGroup1 = Add<common::ui::RadioGroup>("RadioGroup1", Rect{616, 16, 113, 57});
  RadioGroup1->caption = " phase type ";
  RadioGroup1->items = {"零位相特性", "９０度移相特性"};
  RadioGroup1->itemIndex = 0;

  Label1 = label("Label1", Rect{584, 96, 39, 12}, "order :");
  Edit1 = edit("Edit1", Rect{632, 88, 97, 20}, "60");
  Label2 = label("Label2", Rect{576, 128, 51, 12}, "fcenter :");
  Edit2 = edit("Edit2", Rect{632, 120, 97, 20}, "0.25");
  Label3 = label("Label3", Rect{568, 160, 55, 12}, "fsample :");
  Edit3 = edit("Edit3", Rect{632, 152, 97, 20}, "1");
  Label4 = label("Label4", Rect{584, 192, 40, 12}, "alpha :");
  Edit4 = edit("Edit4", Rect{632, 184, 97, 20}, "7.000");
  Label6 = label("Label6", Rect{552, 224, 73, 12}, "fcenter(fs) :");
  Edit6 = edit("Edit6", Rect{632, 216, 97, 20}, "-");
  Edit6->readOnly = true;
  Edit6->color = common::kMoneyGreen;

  Button1 = Add<common::ui::Button>("Button1", Rect{608, 256, 123, 25});
  Button1->caption = "generate PPF coef.";
  Button1->onClick = [this] { Button1Click(); };

  Label7 = label("Label7", Rect{552, 314, 53, 12}, "designed");
  Label7->font.color = common::kRed;
  Label7->color = common::kWhite;
  Label8 = label("Label8", Rect{552, 328, 73, 12}, "fcenter(fs) :");
  Label8->font.color = common::kRed;
  Edit5 = edit("Edit5", Rect{632, 320, 97, 20}, "-");
  Edit5->readOnly = true;
  Edit5->color = common::kMoneyGreen;
  Edit5->font.color = common::kRed;

  Label5 = label("Label5", Rect{568, 632, 169, 12}, "Designed by Halvren 100712");
  Label5->font.bold = false;

  ScrollBox1 = Add<common::ui::ScrollBox>("ScrollBox1", Rect{0, 0, 537, 641});
  Image1 = Add<common::ui::Image>("Image1", Rect{0, -4, 509, 900}, ScrollBox1);
}

void TForm1::Button1Click() {
  accepted_ = false;
  const bool shift90 = RadioGroup1->itemIndex >= 1;

  // Every field is examined, also after one has failed.
  bool shapeOk = common::IsIntegerText(Edit1->text, true);
  shapeOk = common::IsRealNumberText(Edit2->text, true) && shapeOk;
  shapeOk = common::IsRealNumberText(Edit3->text, true) && shapeOk;
  shapeOk = common::IsRealNumberText(Edit4->text, true) && shapeOk;
  if (!shapeOk) {
    ShowMessage(kShapeMessage);
    return;
  }

  const int order = common::StrToInt(Edit1->text);
  const f80 fcenter = common::StrToFloat(Edit2->text);
  const f80 fsample = common::StrToFloat(Edit3->text);
  const f80 alpha = common::StrToFloat(Edit4->text);
  // Order 0 has no outermost tap to scale the window by, and fsample 0 no
  // centre frequency: both would divide by zero below.
  if (order == 0) {
    ShowMessage(kOrderZeroMessage);
    return;
  }
  if (fsample == 0) {
    ShowMessage(kSampleZeroMessage);
    return;
  }

  const f80 fc = fcenter / fsample;
  Edit6->text = FloatToStr(fc);
  const bool oddOrder = order % 2 != 0;

  if (order > kMaxOrder) {
    ShowMessage(kOrderRangeMessage);
    return;
  }
  if (fc < 0 || fc > 0.5L) {
    ShowMessage(kCentreRangeMessage);
    return;
  }
  if (shift90 && fc == 0) {
    ShowMessage(kZeroAtDcMessage);
    return;
  }
  if (fc == 0.5L && (shift90 != oddOrder)) {
    ShowMessage(kZeroAtHalfMessage);
    return;
  }
  if (!std::isfinite(BesselI0(alpha))) {
    ShowMessage(kAlphaMessage);
    return;
  }

  const PpfShape shape = ShapeForOrder(order, shift90);
  if (!BuildPpfTable(PpfCoef, order, fc, alpha, shift90)) {
    ShowMessage(kNotFiniteMessage);
    return;
  }
  const PeakResult peak = ScanPeak(PpfCoef, shape, evaluation);
  Edit5->text = FloatToStr(DesignedCentre(peak.index));

  if (peak.gain > kPeakLimit) {
    ShowMessage(fc > 0.25L ? kPeakHighMessage : kPeakLowMessage);
    return;
  }
  // A grid without a positive response would leave nothing to scale by.
  if (!(peak.gain > 0)) {
    ShowMessage(kNotFiniteMessage);
    return;
  }
  AcceptPpfTable(PpfCoef, shape, peak.gain);
  if (!TableIsFinite(PpfCoef, shape)) {
    ShowMessage(kNotFiniteMessage);
    return;
  }
  WritePpfCoefficientFile(PpfCoef, order, shape);
  accepted_ = true;

  common::Canvas& canvas = Image1->canvas;
  DrawCoefficientProfile(canvas, PpfCoef, shape);
  DrawLinearGain(canvas, PpfCoef, shape, evaluation);
  DrawDecibelGain(canvas, PpfCoef, shape, evaluation);
  canvas.TextOut(20, 20, "■フィルタ係数プロフィール");
  canvas.TextOut(20, 300, "■周波数特性（ゲイン軸：リニア）");
  canvas.TextOut(20, 590, "■周波数特性（ゲイン軸：ログ）");

  switch (DeviationOf(peak.gain)) {
    case Deviation::Large:
      ShowMessage(kDeviationMessage);
      break;
    case Deviation::Slight:
      ShowMessage(kSlightDeviationMessage);
      break;
    case Deviation::None:
      break;
  }
}

int RunBatch(TForm1& form, const BatchInput& input) {
  if (input.order) form.Edit1->text = *input.order;
  if (input.fcenter) form.Edit2->text = *input.fcenter;
  if (input.fsample) form.Edit3->text = *input.fsample;
  if (input.alpha) form.Edit4->text = *input.alpha;
  if (input.shift90) form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  return form.LastRunAccepted() ? 0 : 1;
}

std::string BatchReport(const TForm1& form) {
  return "fcenter(fs) : " + form.Edit6->text + "\n" + "designed fcenter(fs) : " + form.Edit5->text +
         "\n";
}

}  // namespace ppfdesign
