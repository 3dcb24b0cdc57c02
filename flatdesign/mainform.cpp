/*
 * Builds the window for either program, turns a click on the design button into a checked request,
 * runs it in the background and shows the outcome. Button1Click hands the typed texts to
 * CheckFlatDesign and an accepted request to RunDesign; the background part fills lastEngineRun_
 * and lastResult_, and the closing part passes them to FinishDesign. Only a completed design is
 * copied into completed_, so export and the coefficient text still have the previous design after
 * a refused, cancelled or unsettled run. FormCreate has to run before the first check, because it
 * fills the limit table.
 */
#include "flatdesign/mainform.h"

#include <charconv>

#include "common/coeffile.h"
#include "common/entry.h"
#include "common/palette.h"
#include "kit/taps.h"
#include "flatdesign/exportsource.h"
#include "flatdesign/messages.h"
#include "flatdesign/monitorlog.h"
#include "flatdesign/plots.h"

namespace flatdesign {
namespace {

using common::FloatToStr;
using common::IntToStr;
using common::Message;
using common::ui::Rect;

// The memo's notes, one message a line from the first.
void SetNotes(common::ui::Memo& memo, std::initializer_list<const common::MessageId*> lines) {
  memo.lines.clear();
  std::size_t i = 0;
  for (const common::MessageId* id : lines) memo.SetLine(i++, Message(*id));
}

// The window's own part of a run: the cycle count line once the cycles settle.
class CycleCountWriter : public DesignObserver {
 public:
  CycleCountWriter(common::ui::Memo& memo, int line) : memo_(memo), line_(line) {}
  void Settled(int cycles, const ExchangeEngine&) override {
    // Replaces the running text, so settle in RunDesign later finds a different text on this line
    // and leaves the count standing.
    memo_.SetLine(line_, CycleLine(cycles));
  }

 private:
  common::ui::Memo& memo_;
  int line_;
};

// Six significant digits, whatever the locale: the status bar's figures.
std::string Short(f80 value) {
  char buffer[64];
  // to_chars writes no terminating zero, so the string is cut at the returned end pointer. With
  // six digits 0.000123456789 gives 0.000123457; even a signed value with a four-digit exponent
  // stays far below 64 characters.
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr);
}

// How a run in the window is getting on, once per cycle: the pictures as
// they stand and a line for the status bar. A stop asked in the window ends
// the run after the cycle, the earliest point at which the log and the
// picture are whole.
class ProgressReport : public DesignObserver {
 public:
  explicit ProgressReport(common::ui::RunControl& run) : run_(run) {}
  void CycleHeader(int cycle) override { cycle_ = cycle; }
  void RippleLine(f80 maxDeviation, f80 minDeviation) override { spread_ = maxDeviation - minDeviation; }
  // Reports what CycleHeader and RippleLine left behind, so both must come before it within a
  // cycle. Cycle 0 gets a text without a spread. The fast engine never calls this; of a fast run
  // this class hears only StopRequested and Finished.
  void ResponseReady(const ExchangeEngine&) override {
    run_.Report(cycle_ == 0 ? Message(msg::kCycleZero) : Message(msg::kCycle, {IntToStr(cycle_), Short(spread_)}));
    run_.PublishPictures();
  }
  bool StopRequested() override { return run_.StopRequested(); }

 private:
  common::ui::RunControl& run_;
  int cycle_ = 0;
  f80 spread_ = 0;
};

}  // namespace

TForm1::TForm1(Program program)
    : program_(program) {
  rect = Rect{0, 0, 919, 631};
  color = common::kBtnFace;
  font = common::Font{};
  if (program_ == Program::Tarnwell) {
    BuildTarnwell();
  } else {
    BuildBracklow();
  }
  // Needs the builders to have run, since they create the labels and edits used from here on.
  for (auto* label : {Label1, Label2, Label3, Label4}) label->font.bold = true;
  Edit4->readOnly = true;
  Edit4->color = common::kMoneyGreen;
  Memo1->readOnly = true;
  // Stays hidden, though FinishDesign still writes the stop gain text into it.
  Edit5->visible = false;
  Edit5->enabled = false;

  // The handlers hold this pointer, so the form must keep its address for as long as they can be
  // called.
  onCreate = [this] { FormCreate(); };
  Button1->onClick = [this] { Button1Click(); };
  Button2->onClick = [this] { Button2Click(); };
  // Only Tarnwell builds a RadioGroup1 and only Bracklow a CheckBox1; the other program's pointer
  // stays null and is tested before use.
  if (RadioGroup1 != nullptr) RadioGroup1->onClick = [this] { RadioGroup1Click(); };
}

void TForm1::BuildTarnwell() {
  using namespace common::ui;
  SetCaption(Message(msg::kTarnwellCaption));
  ScrollBox1 = Add<ScrollBox>("ScrollBox1", {0, 0, 681, 603});
  Image1 = Add<Image>("Image1", {0, 0, 657, 900}, ScrollBox1);
  RadioGroup1 = Add<RadioGroup>("RadioGroup1", {696, 24, 209, 57});
  RadioGroup1->caption = " character ";
  RadioGroup1->SetItems({Message(msg::kItemZero), Message(msg::kItemShift90)});
  // Set before the constructor attaches the click handler, so this starting choice cannot convert
  // the preset fpass.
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
  SetNotes(*Memo1, {&msg::kNotesTitle, &msg::kTarnwellNotesRange, &msg::kTarnwellNotesOdd, &msg::kNotes1,
                    &msg::kNotes2, &msg::kNotes3, &msg::kNotes4});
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
  SetCaption(Message(msg::kBracklowCaption));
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
  SetNotes(*Memo1, {&msg::kNotesTitle, &msg::kBracklowNotesRange, &msg::kBracklowNotesFour1,
                    &msg::kBracklowNotesFour2, &msg::kNotes1, &msg::kNotes2, &msg::kNotes3, &msg::kNotes4});
  // Eight notes here, one more than Tarnwell has, so 24 lines again leave 16 blank ones.
  Memo1->lines.resize(24);
  Button2 = Add<Button>("Button2", {800, 408, 75, 25});
  Button2->caption = "picture clear";
  Edit5 = Add<Edit>("Edit5", {800, 536, 65, 20});
  Edit5->text = "-";
  Label6 = Add<Label>("Label6", {738, 588, 0, 0});
  Label6->caption = "Designed by Halvren 100712";
}

void TForm1::FormCreate() {
  Button2Click();
  // Until this runs every row is 0, and a lookup for a positive order such as 39 would find no row
  // to interpolate in.
  limits_.Build();
}

// Clears the picture alone: completed_ is untouched, so the last design can still be exported.
void TForm1::Button2Click() { Image1->canvas.FillRect(0, 0, 700, 850); }

// Mirrors the passband edge about a quarter of the sample rate: with fsample 1, 0.45 becomes 0.05,
// and a second call brings 0.45 back. The selected item is not looked at, so each call converts.
void TForm1::RadioGroup1Click() {
  const f80 fsample = common::StrToFloat(Edit3->text);
  const f80 fpass = common::StrToFloat(Edit2->text);
  Edit2->text = common::ReadBackText(fsample * 0.5L - fpass);
}

// Passes the texts unparsed, leaving number errors to CheckFlatDesign. A control the program lacks
// counts as false.
DesignInputs TForm1::Inputs() const {
  DesignInputs inputs;
  inputs.program = program_;
  inputs.order = Edit1->text;
  inputs.fpass = Edit2->text;
  inputs.fsample = Edit3->text;
  inputs.shift90 = RadioGroup1 != nullptr && RadioGroup1->itemIndex != 0;
  inputs.deleteSideEndCoef = CheckBox1 != nullptr && CheckBox1->checked;
  return inputs;
}

void TForm1::Button1Click() {
  // Reset first, so that Figures returns nothing while the new run is under way.
  lastOutcome = ClickOutcome::None;
  const CheckResult check = CheckFlatDesign(Inputs(), limits_);
  // Comes before the refusal test, so a refused request can still show its hints. A check without
  // a request must carry a refusal, which is dereferenced below.
  if (check.readBack) {
    Edit4->text = check.readBack->fpassFs;
    Memo1->SetLine(OrderHintLine(), check.readBack->orderHint);
    Memo1->SetLine(PassbandHintLine(), check.readBack->passbandHint);
  }
  if (!check.request) {
    lastOutcome = ClickOutcome::Refused;
    ShowMessage(*check.refusal);
    return;
  }
  DesignRequest request = *check.request;
  request.cycleLimit = cycleLimit;
  RunDesign(request);
}

void TForm1::RunDesign(const DesignRequest& request) {
  // While the run goes on its cycle line says so. A run that ends without
  // settling puts back what the line showed before; a cancelled one says
  // that it was cancelled.
  const auto line = static_cast<std::size_t>(CycleCountLine());
  const std::string before = line < Memo1->lines.size() ? Memo1->lines[line] : "";
  const common::ui::Wording beforeWording = Memo1->LineWording(line);
  Memo1->SetLine(line, Message(msg::kRunning));
  // Captures copies of the old line, because both background callbacks use it after these locals
  // may be gone.
  const auto settle = [this, line, before, beforeWording](bool cancelled) {
    if (cancelled) {
      Memo1->SetLine(line, Message(msg::kCancelled));
    } else if (Memo1->lines[line] == kRunningCycleText) {
      // A line that was set from a message gets that message back; the bare string serves only
      // where there was none.
      if (beforeWording) {
        Memo1->SetLine(line, *beforeWording);
      } else {
        Memo1->SetLine(line, before);
      }
    }
  };
  RunInBackground(
      [this, request, settle](common::ui::RunControl& run) {
        try {
          std::optional<MonitorLog> log;
          // Tests the engine asked for, not the one used: a fast run that falls back to the
          // exchange engine opens no log here.
          if (engine == DesignEngine::Exchange) log.emplace();
          ConvergencePlot plot(Image1->canvas, request, evaluation);
          CycleCountWriter countLine(*Memo1, CycleCountLine());
          ProgressReport progress(run);
          // The list takes pointers to the locals above, so they must be declared before it and
          // live until the run returns.
          ObserverList observers({log ? &*log : nullptr, &plot, &countLine, &progress});
          lastEngineRun_ = RunDesignWith(engine, request, evaluation, observers);
          // Empties lastEngineRun_.result; from here on the design is read from lastResult_, while
          // the engine used and its deviation stay in lastEngineRun_.
          lastResult_ = std::move(lastEngineRun_.result);
          // The fast engine never calls Settled, so CycleCountWriter stays silent and the exchange
          // count is written here, before settle looks at the line.
          if (lastEngineRun_.used == DesignEngine::Fast && lastResult_.outcome == DesignOutcome::Completed)
            Memo1->SetLine(CycleCountLine(), Message(msg::kFastExchanges, {IntToStr(lastResult_.cycles)}));
        } catch (...) {
          settle(false);
          throw;
        }
      },
      [this, request, settle](bool) {
        // Put right before FinishDesign, which may open a message box, so the line no longer says
        // running behind it.
        settle(lastResult_.outcome == DesignOutcome::Cancelled);
        FinishDesign(request);
      });
}

void TForm1::FinishDesign(const DesignRequest& request) {
  const FlatDesignResult& result = lastResult_;
  if (result.outcome == DesignOutcome::Cancelled) {
    lastOutcome = ClickOutcome::Cancelled;
    return;
  }
  if (result.outcome != DesignOutcome::Completed) {
    lastOutcome = ClickOutcome::NotConverged;
    if (result.message) ShowMessage(*result.message);
    return;
  }
  Edit5->text = result.stopGainText;
  // As with the log, a fallback from the fast engine writes no coefficient file.
  if (engine == DesignEngine::Exchange) common::WriteCoefficientFile(result.Record());
  // Stored after the file is written: should the write throw, completed_ still holds the earlier
  // design.
  completed_ = CompletedDesign{request, result};
  DrawCharacteristicPlot(Image1->canvas, result.variant, result.cosineCoef,
                         static_cast<int>(result.entries.size()), result.designN, evaluation);
  lastOutcome = ClickOutcome::Completed;
}

std::optional<kit::ExportSource> TForm1::LastExportSource(const std::string& version) const {
  if (!completed_) return std::nullopt;
  std::optional<f80> fastLevelled;
  if (lastEngineRun_.used == DesignEngine::Fast) fastLevelled = lastEngineRun_.levelledDeviation;
  // The source points into completed_, so it must be used before the next completed design
  // replaces that, and while the form lives.
  return FlatExportSource(completed_->request, completed_->result, version, fastLevelled);
}

std::optional<Message> TForm1::Figures() const {
  // Stricter than the export: after a refused or cancelled click there are no figures, though
  // completed_ still holds a design.
  if (lastOutcome != ClickOutcome::Completed || !completed_) return std::nullopt;
  const FlatDesignResult& result = completed_->result;
  // The stop gain is the level the exchange held the internal response H to
  // (20 log10 of the ripple), not the attenuation of the filter 2H - 1.
  return Message(msg::kFigures, {Short(result.figures.ripple), Short(result.figures.stopGain),
                                 Short(result.figures.passRipple), IntToStr(result.cycles)});
}

std::string TForm1::CoefficientsText() const {
  if (!completed_) return "";
  std::string text;
  // One tap a line, the last one also ending in a newline; an empty text means that no design has
  // completed yet.
  for (f80 h : kit::FullTaps(completed_->result.Record())) text += kit::ExtendedText(h) + "\n";
  return text;
}

}  // namespace flatdesign
