/*
 * Builds the window for either program, checks what was typed and runs a design through to its
 * coefficient file and plots. A click on the design button turns the text fields into flags,
 * refreshes the hints and either shows one refusal message or passes a request to the run. The run
 * sets up the exchange engine, cycles it until it settles, then derives, logs, writes and plots
 * the coefficients. The engine, the derivation and the limit table belong to the form and are
 * reused from click to click, so the limits must be built by the create handler before the first
 * design click.
 */
#include "flatdesign/designer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/coeffile.h"
#include "common/entry.h"
#include "flatdesign/monitorlog.h"
#include "flatdesign/plots.h"

namespace flatdesign {
namespace {

using common::FloatToStr;
using common::IntToStr;
using common::ui::Rect;

// One set of messages per program. The initialisers below are positional, so a new field needs its
// text at the same place in both tables.
struct RefusalTexts {
  const char* orderRange;
  const char* orderForm;
  const char* fpassBad;
  const char* fsampleBad;
  const char* passbandRange;
  const char* fpassName;  // in the composed and the run-stop messages
};

constexpr RefusalTexts kTarnwellMessages = {
    "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。",
    "ｏｒｄｅｒの値は奇数として下さい。",
    "ｆｐａｓｓの値は正の実数（０を除く）として下さい。",
    "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。",
    "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。",
    "ｆｐａｓｓ（ｆｓ）",
};

// Range and form share one text here because it already names the multiple of 4.
constexpr RefusalTexts kBracklowMessages = {
    "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。",
    "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。",
    "ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。",
    "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。",
    "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。",
    "ｆｐａｓｓ１（ｆｓ）",
};

// Floor of a real as an int, saturating: an overflowing passband ratio gives
// an infinite limit here, and the hint must still show something.
long long SaturatedInt(f80 value) {
  // NaN fails both comparisons below and would otherwise reach the cast, where its conversion is
  // undefined.
  if (std::isnan(value)) return 0;
  // The clamp is to int although the result is long long: the caller doubles the value, up to
  // twice for Bracklow, and that still fits.
  constexpr f80 kMax = std::numeric_limits<int>::max();
  constexpr f80 kMin = std::numeric_limits<int>::min();
  if (value >= kMax) return std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  return static_cast<long long>(value);
}

// Lists the node angles etc. as the set-up computes them.
void SetUpLogged(ExchangeEngine& engine, MonitorLog& log) {
  // The order is fixed: weights are products over the cosines, delta is a ratio of weight sums,
  // and the values need both delta and the weights. The angles must already be set. The engine
  // repeats the same sequence after each cycle that does not end all zero.
  log.SetUpAngles(engine.NodeAngle());
  engine.ComputeCosines();
  log.SetUpCosines(engine.NodeCosine());
  engine.ComputeWeights();
  log.SetUpWeights(engine.NodeWeight());
  engine.ComputeDelta();
  log.SetUpDelta(engine.Delta());
  engine.ComputeValues();
  log.SetUpValues(engine.NodeValue());
}

}  // namespace

// The controls must exist before the shared styling and the handlers below touch them. Those that
// only one program has stay null in the other, so code common to both tests the pointer or the
// program first.
TForm1::TForm1(Program program)
    : program_(program),
      engine_(std::make_unique<ExchangeEngine>()),
      derivation_(std::make_unique<CoefficientDerivation>()) {
  rect = Rect{0, 0, 919, 631};
  color = common::kBtnFace;
  font = common::Font{"ＭＳ Ｐゴシック", 12, false, common::kBlack};
  if (program_ == Program::Tarnwell) {
    BuildTarnwell();
  } else {
    BuildBracklow();
  }
  for (auto* label : {Label1, Label2, Label3, Label4}) label->font.bold = true;
  Edit4->readOnly = true;
  Edit4->color = common::kMoneyGreen;
  Memo1->readOnly = true;
  // The field stays hidden and disabled, yet a completed run still writes the stop gain into it.
  Edit5->visible = false;
  Edit5->enabled = false;

  onCreate = [this] { FormCreate(); };
  Button1->onClick = [this] { Button1Click(); };
  Button2->onClick = [this] { Button2Click(); };
  if (RadioGroup1 != nullptr) RadioGroup1->onClick = [this] { RadioGroup1Click(); };
  SetSpeedMode(SpeedMode{});
}

void TForm1::BuildTarnwell() {
  using namespace common::ui;
  caption = "Tarnwell  奇数次平坦特性フィルタ係数設計ツール";
  ScrollBox1 = Add<ScrollBox>("ScrollBox1", {0, 0, 681, 603});
  // The picture is taller than its scroll box, 900 against 603, so the lower part is reached by
  // scrolling.
  Image1 = Add<Image>("Image1", {0, 0, 657, 900}, ScrollBox1);
  RadioGroup1 = Add<RadioGroup>("RadioGroup1", {696, 24, 209, 57});
  RadioGroup1->caption = " character ";
  RadioGroup1->items = {"奇数次零位相特性　　（ＬＰＦ的）", "奇数次９０度移相特性（ＨＰＦ的）"};
  RadioGroup1->itemIndex = 0;
  Label1 = Add<Label>("Label1", {760, 104, 0, 0});
  Label1->caption = "order:";
  Edit1 = Add<Edit>("Edit1", {800, 96, 65, 20});
  Edit1->text = "39";
  Label2 = Add<Label>("Label2", {760, 136, 0, 0});
  Label2->caption = "fpass:";
  Edit2 = Add<Edit>("Edit2", {800, 128, 65, 20});
  Edit2->text = "0.45";
  Label3 = Add<Label>("Label3", {744, 168, 0, 0});
  Label3->caption = "fsample:";
  Edit3 = Add<Edit>("Edit3", {800, 160, 65, 20});
  Edit3->text = "1";
  Label4 = Add<Label>("Label4", {736, 200, 0, 0});
  Label4->caption = "fpass(fs):";
  Edit4 = Add<Edit>("Edit4", {800, 192, 65, 20});
  Edit4->text = "-";
  Button1 = Add<Button>("Button1", {792, 232, 75, 25});
  Button1->caption = "design coef.";
  Memo1 = Add<Memo>("Memo1", {712, 280, 177, 153});
  Memo1->lines = {
      "　　【注意事項】",
      "　ｏｒｄｅｒの設定範囲 ： ３～４９９",
      "　ｏｒｄｅｒの値は奇数として下さい。",
      "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係",
      "によっては、設計ができない場合",
      "があります（ダイアローグの表示",
      "に従って下さい）。",
  };
  Memo1->lines.resize(23);
  Button2 = Add<Button>("Button2", {792, 448, 75, 25});
  Button2->caption = "picture clear";
  Edit5 = Add<Edit>("Edit5", {776, 528, 65, 20});
  Edit5->text = "-";
  Label6 = Add<Label>("Label6", {738, 588, 0, 0});
  Label6->caption = "Designed by Halvren 100712";
}

void TForm1::BuildBracklow() {
  using namespace common::ui;
  caption = "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール";
  ScrollBox1 = Add<ScrollBox>("ScrollBox1", {0, 0, 681, 603});
  Image1 = Add<Image>("Image1", {0, -40, 657, 900}, ScrollBox1);
  Label1 = Add<Label>("Label1", {760, 32, 0, 0});
  Label1->caption = "order:";
  Edit1 = Add<Edit>("Edit1", {800, 24, 65, 20});
  Edit1->text = "36";
  Label2 = Add<Label>("Label2", {720, 64, 0, 0});
  Label2->caption = "fpass1(low):";
  Edit2 = Add<Edit>("Edit2", {800, 56, 65, 20});
  Edit2->text = "0.05";
  Label3 = Add<Label>("Label3", {744, 96, 0, 0});
  Label3->caption = "fsample:";
  Edit3 = Add<Edit>("Edit3", {800, 88, 65, 20});
  Edit3->text = "1";
  Label4 = Add<Label>("Label4", {728, 128, 0, 0});
  Label4->caption = "fpass1(fs):";
  Edit4 = Add<Edit>("Edit4", {800, 120, 65, 20});
  Edit4->text = "-";
  CheckBox1 = Add<CheckBox>("CheckBox1", {736, 160, 137, 17});
  CheckBox1->caption = "deleteSideEndCoef";
  CheckBox1->font.bold = true;
  CheckBox1->checked = true;
  Button1 = Add<Button>("Button1", {792, 192, 75, 25});
  Button1->caption = "design coef.";
  Memo1 = Add<Memo>("Memo1", {712, 240, 177, 153});
  Memo1->lines = {
      "　　【注意事項】",
      "　ｏｒｄｅｒの設定範囲 ： ８～１０００",
      "　ｏｒｄｅｒの値は４の倍数として下さ",
      "い。",
      "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係",
      "によっては、設計ができない場合",
      "があります（ダイアローグの表示",
      "に従って下さい）。",
  };
  // One more line of notes than Tarnwell, hence hints and cycle count at 9 to 11 and one more line
  // in all.
  Memo1->lines.resize(24);
  Button2 = Add<Button>("Button2", {800, 408, 75, 25});
  Button2->caption = "picture clear";
  Edit5 = Add<Edit>("Edit5", {800, 536, 65, 20});
  Edit5->text = "-";
  Label6 = Add<Label>("Label6", {738, 588, 0, 0});
  Label6->caption = "Designed by Halvren 100712";
}

// Change the mode only through here: the engine and the derivation hold their own copies, while
// the plots take theirs from speed_ at the start of each run.
void TForm1::SetSpeedMode(SpeedMode mode) {
  speed_ = mode;
  engine_->speed = mode;
  derivation_->speed = mode;
}

void TForm1::FormCreate() {
  Button2Click();
  limits_.Build();
}

void TForm1::Button2Click() { Image1->canvas.FillRect(0, 0, 700, 850); }

// Mirrors the edge about a quarter of the sample rate: with fsample 1, 0.45 becomes 0.05 and a
// second click brings 0.45 back. Both types then give the same half width, 0.225, so the design
// keeps its difficulty.
void TForm1::RadioGroup1Click() {
  const f80 fsample = common::StrToFloat(Edit3->text);
  const f80 fpass = common::StrToFloat(Edit2->text);
  Edit2->text = FloatToStr(fsample * 0.5L - fpass);
}

void TForm1::Button1Click() {
  // Every normal way out of the click replaces this with one of the other outcomes.
  lastOutcome = ClickOutcome::None;
  const bool bracklow = IsBracklow();
  const RefusalTexts& text = bracklow ? kBracklowMessages : kTarnwellMessages;
  const bool shift90 = bracklow || RadioGroup1->itemIndex != 0;
  const Variant variant =
      bracklow ? Variant::Bracklow : (shift90 ? Variant::TarnwellShift90 : Variant::TarnwellZero);

  bool orderNotInteger = false, orderOutOfRange = false, orderWrongForm = false;
  bool fpassBad = false, fsampleBad = false;
  bool passbandOutOfRange = false, beyondConvergenceRange = false;

  int order = 0;
  if (common::IsIntegerText(Edit1->text, false)) {
    order = common::StrToInt(Edit1->text);
  } else {
    orderNotInteger = true;
  }
  // Both form rules make designN even: 36 gives 18 for Bracklow, 39 gives 40 for Tarnwell. The
  // engine puts its edge node at designN / 2 and pairs nodes from both ends, which fits only an
  // even size.
  if (bracklow) {
    orderOutOfRange = order < 8 || order > 1000;
    orderWrongForm = order % 4 != 0;
  } else {
    orderOutOfRange = order < 3 || order > 499;
    orderWrongForm = order % 2 == 0;
  }
  // order + 1 must not overflow for the largest typed order (refused anyway):
  // any size above the table looks up the same.
  const int designN = bracklow ? order / 2
                               : static_cast<int>(std::min<long long>(
                                     static_cast<long long>(order) + 1, std::numeric_limits<int>::max()));

  f80 fpass = 0;
  if (common::IsRealNumberText(Edit2->text, false)) {
    fpass = common::StrToFloat(Edit2->text);
    fpassBad = fpass <= 0;
  } else {
    fpassBad = true;
  }
  f80 fsample = 0;
  if (common::IsRealNumberText(Edit3->text, false)) {
    fsample = common::StrToFloat(Edit3->text);
    fsampleBad = fsample <= 0;
  } else {
    fsampleBad = true;
  }

  // All of this is worked out even when the order or fpass is already refused, so the hints follow
  // the typed values. A bad fsample skips it, which avoids the division by zero and leaves the old
  // hints standing.
  f80 fpassFs = 0, halfWidth = 0, bound = 0;
  long long shownOrder = 0;
  if (!fsampleBad) {
    fpassFs = fpass / fsample;
    // Cut down to five decimals for display only; the design uses the full ratio.
    Edit4->text = FloatToStr(common::Floor(fpassFs * 100000) / 100000);
    if (bracklow) {
      halfWidth = 0.25L - fpassFs;
    } else if (shift90) {
      halfWidth = 0.5L - (fpassFs / 2 + 0.25L);
    } else {
      halfWidth = fpassFs / 2;
    }
    // Rounded up to five decimals, so the demanded width is never below the table's limit:
    // 0.123451 becomes 0.12346.
    const f80 minHalfWidth = common::Ceil(100000 * limits_.PassbandLimitForOrder(designN)) / 100000;
    // Takes the largest even size within the limit: 41.7 gives 41, then 20, then 40. Turned back
    // into an order that is 39 for Tarnwell and 80 for Bracklow, each of the form its program
    // accepts.
    const long long maxN =
        2 * SaturatedInt(std::trunc(common::Floor(limits_.OrderLimitForPassband(halfWidth)) / 2));
    shownOrder = bracklow ? 2 * maxN : maxN - 1;
    Memo1->SetLine(OrderHintLine(), "order < " + IntToStr(shownOrder));
    // Each bound is the half width formula above solved for fpass at the minimum width. For the
    // 90-degree types a wider half width means a lower edge, so the bound is an upper one; for the
    // zero-phase type it is a lower one.
    if (bracklow) {
      bound = 0.25L - minHalfWidth;
      Memo1->SetLine(PassbandHintLine(), "0 < fpass < " + FloatToStr(bound) + "(fs)");
    } else if (shift90) {
      bound = 0.5L - 2 * minHalfWidth;
      Memo1->SetLine(PassbandHintLine(), "0 < fpass < " + FloatToStr(bound) + "(fs)");
    } else {
      bound = 2 * minHalfWidth;
      Memo1->SetLine(PassbandHintLine(), "0.5 > fpass > " + FloatToStr(bound) + "(fs)");
    }
    // An edge so close to 0 that the half width rounds to a quarter puts the
    // two edge nodes on one angle, where the set-up divides by zero: as far
    // as the design can tell the edge is 0 (Edit4 shows 0 as well).
    if (shift90 && halfWidth >= 0.25L) fpassBad = true;
    // Bracklow lets exactly 0.25 pass here; its half width is then 0 and the convergence test
    // decides.
    passbandOutOfRange = bracklow ? fpassFs > 0.25L : fpassFs >= 0.5L;
    beyondConvergenceRange = halfWidth < minHalfWidth;
    // The 90-degree limits sit exactly on a table width; the hint shows the
    // bound to 6 decimals, and typing that value back must be accepted.
    if (shift90 &&
        fpassFs == static_cast<f80>(common::Round(bound * 1000000)) / 1000000) {
      beyondConvergenceRange = false;
    }
  }

  // Only the first failure is shown, and the order of the tests matters: the convergence message
  // quotes limits that mean something only once order, fpass and fsample are valid.
  std::string message;
  if (orderNotInteger || orderOutOfRange) {
    message = text.orderRange;
  } else if (orderWrongForm) {
    message = text.orderForm;
  } else if (fpassBad) {
    message = text.fpassBad;
  } else if (fsampleBad) {
    message = text.fsampleBad;
  } else if (passbandOutOfRange) {
    message = text.passbandRange;
  } else if (beyondConvergenceRange) {
    message = "設計収束範囲オーバー　：　";
    // A smaller order is suggested only if it is one the program would accept; otherwise the
    // message offers the passband change alone.
    if (shownOrder >= (bracklow ? 8 : 3)) {
      message += "ｏｒｄｅｒを" + IntToStr(shownOrder) + "以下にするか、";
    }
    message += std::string(text.fpassName) + "を" + FloatToStr(bound);
    message += shift90 ? "以下にして下さい" : "以上にして下さい";
  }
  if (!message.empty()) {
    lastOutcome = ClickOutcome::Refused;
    ShowMessage(message);
    return;
  }
  RunDesign(DesignRequest{variant, order, designN, halfWidth, fpassFs});
}

// The reason must be a complete sentence, as it is placed between the heading and the advice.
// Callers close the log first.
void TForm1::StopUnsettled(const std::string& reason) {
  const RefusalTexts& text = IsBracklow() ? kBracklowMessages : kTarnwellMessages;
  lastOutcome = ClickOutcome::NotConverged;
  ShowMessage("設計不能　：　" + reason + "ｏｒｄｅｒまたは" + text.fpassName +
              "の値を変えて下さい。");
}

void TForm1::RunDesign(const DesignRequest& request) {
  ExchangeEngine& engine = *engine_;
  common::Canvas& canvas = Image1->canvas;
  const Variant variant = request.variant;
  const PlotPath plotPath{speed_.fastEvaluation, speed_.maxThreads};
  // Holds the engine by reference, so the same function draws whichever response the engine has at
  // that moment.
  const auto dotResponse = [&engine](f80 omega, f80 cosOmega) {
    return engine.InterpolateResponse(engine.NodeCount(), omega, cosOmega);
  };

  engine.SetUpAngles(request.designN, request.halfWidth);
  MonitorLog log;
  SetUpLogged(engine, log);

  DrawMonitorCaption(canvas);
  DrawConvergenceFrame(canvas, variant, 2 * request.fpassFs);
  DotRows lastRows = PlotResponseDots(canvas, variant, common::kRed, dotResponse, plotPath);

  // Convergence is tested before the limit, so a run that settles in its very last permitted cycle
  // still counts. Both failures return before anything is derived or written.
  for (;;) {
    const CycleOutcome outcome = engine.RunCycle(log);
    if (outcome == CycleOutcome::AllZero) {
      log.Close();
      StopUnsettled("偏差が全て０となりました。");
      return;
    }
    lastRows = PlotResponseDots(canvas, variant, common::kRed, dotResponse, plotPath);
    if (outcome == CycleOutcome::Converged) break;
    if (engine.CycleCount() >= cycleLimit) {
      log.Close();
      StopUnsettled(IntToStr(cycleLimit) + "回の繰り返しで収束しませんでした。");
      return;
    }
  }
  Memo1->SetLine(CycleCountLine(), "(rep = " + IntToStr(engine.CycleCount()) + ")");
  // Nothing has changed the interpolant since its last red curve.
  if (plotPath.fast) {
    SetResponseDots(canvas, variant, common::kBlack, lastRows);
  } else {
    PlotResponseDots(canvas, variant, common::kBlack, dotResponse, plotPath);
  }

  CoefficientDerivation& derivation = *derivation_;
  log.DftHeader();
  derivation.Derive(engine, variant);
  // Logged before the clean-up, so the log shows the raw transform, while the record and the final
  // plot below use the cleaned coefficients.
  log.DftCoefficients(derivation.CosineCoef());
  const QualityFigures figures = ComputeQualityFigures(engine.MaxDeviation());
  log.Figures(figures.ripple, figures.stopGain, figures.passRipple);
  log.Close();
  derivation.CleanUp();

  // Tarnwell has no such box and passes false.
  const bool deleteSideEnd = CheckBox1 != nullptr && CheckBox1->checked;
  const common::CoefficientRecord record =
      derivation.BuildRecord(variant, request.order, deleteSideEnd);
  Edit5->text = StopGainText(engine.MaxDeviation());
  common::WriteCoefficientFile(record);

  DrawCharacteristicPlot(canvas, variant, derivation.CosineCoef(),
                         static_cast<int>(record.entries.size()), request.designN, plotPath);
  // Set last, once the coefficient file and the plot calls have returned.
  lastOutcome = ClickOutcome::Completed;
}

}  // namespace flatdesign
