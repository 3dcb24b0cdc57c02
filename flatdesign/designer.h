// The window of Tarnwell and Bracklow: one form model for both programs,
// which differ in their controls, their checks and a few steps of the run.
#pragma once

#include <memory>
#include <string>

#include "common/form.h"
#include "common/numtext.h"
#include "flatdesign/derivation.h"
#include "flatdesign/engine.h"
#include "flatdesign/limits.h"
#include "flatdesign/speed.h"
#include "flatdesign/variant.h"

namespace flatdesign {

enum class Program { Tarnwell, Bracklow };

// What the last "design coef." click came to.
enum class ClickOutcome {
  None,          // no click yet
  Refused,       // an input check failed; its message was shown
  NotConverged,  // the exchange could not settle; its message was shown
  Completed,     // both files written, both plots drawn
};

// An accepted request, as the checks hand it to the design run.
struct DesignRequest {
  Variant variant = Variant::TarnwellZero;
  int order = 0;
  int designN = 0;
  f80 halfWidth = 0;  // fs units
  f80 fpassFs = 0;    // the passband edge (Bracklow: fpass1) in fs units
};

class TForm1 : public common::ui::Form {
 public:
  explicit TForm1(Program program);

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void RadioGroup1Click();  // Tarnwell only

  // The stages of an accepted click: files, plots and the cycle count line.
  void RunDesign(const DesignRequest& request);

  Program program() const { return program_; }
  bool IsBracklow() const { return program_ == Program::Bracklow; }
  // Memo1 lines of the order hint, the passband hint and the cycle count.
  int OrderHintLine() const { return IsBracklow() ? 9 : 8; }
  int PassbandHintLine() const { return OrderHintLine() + 1; }
  int CycleCountLine() const { return OrderHintLine() + 2; }

  // Evaluation of the engine, the transform and the plots.
  void SetSpeedMode(SpeedMode mode);
  const SpeedMode& Speed() const { return speed_; }

  // Designs at and near their convergence limits settle within 74 cycles.
  // The 90-degree designs whose passband fills the band to within about
  // 1e-18 fs (an edge that hardly differs from 0) take hundreds, and some
  // of them do not settle at all; a run still cycling after this many is
  // stopped with a message instead of hanging the window.
  int cycleLimit = 500;

  ClickOutcome lastOutcome = ClickOutcome::None;
  const ExchangeEngine& Engine() const { return *engine_; }
  const CoefficientDerivation& Derivation() const { return *derivation_; }
  const LimitTable& Limits() const { return limits_; }

  common::ui::RadioGroup* RadioGroup1 = nullptr;  // Tarnwell only
  common::ui::CheckBox* CheckBox1 = nullptr;      // Bracklow only
  common::ui::Label* Label1 = nullptr;
  common::ui::Label* Label2 = nullptr;
  common::ui::Label* Label3 = nullptr;
  common::ui::Label* Label4 = nullptr;
  common::ui::Label* Label6 = nullptr;
  common::ui::Edit* Edit1 = nullptr;
  common::ui::Edit* Edit2 = nullptr;
  common::ui::Edit* Edit3 = nullptr;
  common::ui::Edit* Edit4 = nullptr;
  common::ui::Edit* Edit5 = nullptr;
  common::ui::Button* Button1 = nullptr;
  common::ui::Button* Button2 = nullptr;
  common::ui::Memo* Memo1 = nullptr;
  common::ui::ScrollBox* ScrollBox1 = nullptr;
  common::ui::Image* Image1 = nullptr;

 private:
  void BuildTarnwell();
  void BuildBracklow();
  void StopUnsettled(const std::string& reason);

  const Program program_;
  SpeedMode speed_;
  LimitTable limits_;
  std::unique_ptr<ExchangeEngine> engine_;
  std::unique_ptr<CoefficientDerivation> derivation_;
};

}  // namespace flatdesign
