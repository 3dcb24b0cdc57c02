/*
 * Describes the simulator to the shared qtview code as one filled-in ProgramSpec: command-line
 * options, batch run, state report, exports and analysis views. Beside the options and a few plain
 * values, the spec holds callbacks that receive a form and hand the work to the batch, export or
 * core functions. What depends on the user's choices is read from that form at the time of the
 * call, while the exports and the coefficient text come from the fixed built-in pair.
 */
#include "shiftersim/program.h"

#include <QtGlobal>
#include <memory>
#include <string>
#include <vector>

#include "qtview/version.h"
#include "shiftersim/batch.h"
#include "shiftersim/core.h"
#include "shiftersim/exportaction.h"
#include "shiftersim/mainform.h"

namespace shiftersim {
namespace {

// The cast is unchecked. It holds because createForm below makes nothing but a TForm1; a form of
// another class here would be undefined behaviour.
TForm1& Simulator(common::ui::Form& form) { return static_cast<TForm1&>(form); }
const TForm1& Simulator(const common::ui::Form& form) { return static_cast<const TForm1&>(form); }

}  // namespace

qtview::ProgramSpec DrevantaProgram() {
  qtview::ProgramSpec spec;
  spec.name = kProgramName;
  // QT_TRANSLATE_NOOP hands its literal back unchanged and only marks it for translation in the
  // context Options, so the text has to stay a literal. In the option helps below, %1 and %2 stand
  // for the entries of helpArgs.
  spec.summary = QT_TRANSLATE_NOOP("Options",
                                   "phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an "
                                   "angle");
  using common::Option;
  std::vector<std::string> waves(kWaveNames.begin(), kWaveNames.end());
  spec.options = {
      {.name = "--wave",
       .valueName = "NAME",
       .help = QT_TRANSLATE_NOOP("Options", "select a wave by name (%1) or index 0 to %2: full redraw"),
       .helpArgs = {WaveNameList(), std::to_string(kWaveCount - 1)},
       .complete = Option::Complete::Choices,
       .choices = waves,
       .check = WaveRefusal,
       .manText = "Select a wave by name (%1) or index 0 to %2: a full redraw."},
      {.name = "--phase",
       .valueName = "TEXT",
       .help = QT_TRANSLATE_NOOP("Options", "type TEXT into Edit3 (whole degrees); without --wave the current wave "
                                            "is selected again"),
       .manText = "Type TEXT into the angle field (whole degrees); without --wave the current wave is selected "
                  "again, so that the picture is redrawn at that angle."},
      {.name = "--scroll",
       .valueName = "POSITION",
       .help = QT_TRANSLATE_NOOP("Options", "then move the scroll bar to POSITION (%1 to %2): Edit3 and the bottom "
                                            "band"),
       .helpArgs = {std::to_string(kScrollMin), std::to_string(kScrollMax)},
       .check = ScrollRefusal,
       .manText = "Then move the scroll bar to POSITION (%1 to %2) and run its change handler, also when the bar "
                  "already stands there: the angle field and the bottom band."},
      {.name = "--traces",
       .valueName = "FILE.csv",
       .help = QT_TRANSLATE_NOOP("Options", "write i, input, u, v, m of the last redraw's 301 steps ('-': "
                                            "standard output)"),
       .complete = Option::Complete::Files,
       .manText = "Write the last redraw's 301 steps: a header i,input,u,v,m, then one line per step with the "
                  "input sample, the zero-phase output u, the 90-degree output v and the mixed output m, each with "
                  "21 significant digits. FILE - writes them to standard output (one output of a run at most, and "
                  "the read-back lines then go to standard error)."},
  };
  spec.example = "drevanta --batch --wave sin --scroll 90 --picture sin90.png --traces sin90.csv\n"
                 "drevanta --batch --export h:pair.h --export json:pair.json --quantize 16";
  spec.createForm = [] { return std::make_unique<TForm1>(); };
  // The four values fill the batch input by position: wave, phase, scroll, traces. Failures leave
  // as exceptions, so reaching the end means 0.
  spec.runBatch = [](common::ui::Form& form, const common::ParsedArgs& args) {
    RunBatch(Simulator(form), {args.Get("--wave"), args.Get("--phase"), args.Get("--scroll"), args.Get("--traces")});
    return 0;
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) { ReportState(Simulator(form), out); };
  spec.outputOptions = {"--traces"};
  spec.exportSource = [](const common::ui::Form&) { return std::optional(PairExportSource(common::ProjectVersion())); };
  // The pair counts as two sets, zeroPhase and shift90. With two sets the formats that describe
  // one filter per file, coe and mif, are refused.
  spec.exportSets = 2;
  // No design button: Enter in Edit3 applies the angle instead.
  spec.mainButton.clear();
  spec.coefficientsText = [](const common::ui::Form&) { return PairCoefficientsText(); };
  spec.exportCoefficients = [](common::ui::Form&, QWidget* parent) { ExportFromWindow(parent); };
  spec.analysisViews = {kit::AnalysisView::Pair, kit::AnalysisView::Taps};
  // The built-in pair, mixed at the scroll bar's angle as the bottom band is.
  spec.pairInput = [](const common::ui::Form& form) -> std::optional<kit::PairInput> {
    // Built on the first call and kept, since the taps do not depend on the form; the angle is
    // read afresh each time.
    static const TapPair taps = BuiltInTaps();
    kit::PairInput pair;
    pair.zeroPhase = taps.zeroPhase;
    pair.shift90 = taps.shift90;
    // The bar's position is a whole number already, whereas the text in Edit3 may be something
    // that does not convert.
    pair.angleDegrees = Simulator(form).ScrollBar1->position;
    return pair;
  };
  return spec;
}

}  // namespace shiftersim
