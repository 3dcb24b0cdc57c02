// The window of Tarnwell and Bracklow: one form model for both programs,
// which differ in their controls, their checks and a few steps of the run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/evaluation.h"
#include "kit/export.h"
#include "common/form.h"
#include "flatdesign/core.h"
#include "flatdesign/fastengine.h"
#include "flatdesign/limits.h"

namespace flatdesign {

// What the last "design coef." click came to.
enum class ClickOutcome {
  None,          // no click yet
  Refused,       // an input check failed; its message was shown
  NotConverged,  // the exchange could not settle; its message was shown
  Cancelled,     // the run was asked to stop; "k-su.efc" was left alone
  Completed,     // both files written, both plots drawn
};

// What the cycle count line shows while a run goes on in the window, and
// after it was cancelled.
inline constexpr char kRunningCycleText[] = "（設計中…）";    // flatdesign::msg::kRunning as written
inline constexpr char kCancelledCycleText[] = "（中止しました）";  // flatdesign::msg::kCancelled as written

class TForm1 : public common::ui::Form {
 public:
  explicit TForm1(Program program);

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void RadioGroup1Click();  // Tarnwell only

  // The stages of an accepted click: files, plots and the cycle count line.
  // In a window the cycles run off the user interface thread (see
  // Form::RunInBackground) and can be cancelled; "k-su.efc" and the
  // characteristic plot follow on the user interface thread.
  void RunDesign(const DesignRequest& request);

  // The typed fields and selections of a click.
  DesignInputs Inputs() const;

  Program program() const { return program_; }
  bool IsBracklow() const { return program_ == Program::Bracklow; }
  // Memo1 lines of the order hint, the passband hint and the cycle count.
  int OrderHintLine() const { return IsBracklow() ? 9 : 8; }
  int PassbandHintLine() const { return OrderHintLine() + 1; }
  int CycleCountLine() const { return OrderHintLine() + 2; }

  // Evaluation of the engine, the transform and the plots.
  common::Evaluation evaluation;

  // A run still cycling after this many is stopped with a message (see
  // DesignRequest::cycleLimit).
  int cycleLimit = DesignRequest{}.cycleLimit;

  // The engine of the next click. The window keeps the exchange engine;
  // batch mode may ask for the fast one, which writes neither "monitor.txt"
  // nor "k-su.efc" (the exchange engine, when the fast one falls back to it,
  // does not either).
  DesignEngine engine = DesignEngine::Exchange;
  // Which engine made the last run's result, and whether it fell back.
  const EngineRun& LastEngineRun() const { return lastEngineRun_; }

  ClickOutcome lastOutcome = ClickOutcome::None;
  // The result of the last run (empty before the first).
  const FlatDesignResult& LastResult() const { return lastResult_; }

  // The last completed design: the one "k-su.efc" holds. A later refused,
  // unsettled or cancelled click leaves it as it was, as it leaves the file.
  struct CompletedDesign {
    DesignRequest request;
    FlatDesignResult result;
  };
  const std::optional<CompletedDesign>& LastCompleted() const { return completed_; }

  // What an export tells about the last completed design (none before one):
  // `version` is the suite's, as the files record it.
  std::optional<kit::ExportSource> LastExportSource(const std::string& version) const;
  // The status bar's account of the click that just completed (none after
  // any other outcome): ripple, stop gain (of the internal response), pass
  // ripple and cycle count.
  std::optional<common::Message> Figures() const;
  // The full-length taps of the last completed design, one per line with 21
  // significant digits; empty before one.
  std::string CoefficientsText() const;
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
  void FinishDesign(const DesignRequest& request);

  const Program program_;
  LimitTable limits_;
  FlatDesignResult lastResult_;
  EngineRun lastEngineRun_;  // its result left empty: lastResult_ holds it
  std::optional<CompletedDesign> completed_;
};

}  // namespace flatdesign
