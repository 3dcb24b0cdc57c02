/*
 * Fills in the description through which the qtview layer runs the simulator: option texts, a
 * factory for the window and a set of callbacks. The callbacks that need the window's state get it
 * as the base Form and reach TForm1 through Simulator. The export and coefficient callbacks ignore
 * the form, because the built-in pair is fixed and nothing set in the window changes it.
 */
#include "shiftersim/program.h"

#include <memory>

#include "qtview/version.h"
#include "shiftersim/batch.h"
#include "shiftersim/core.h"
#include "shiftersim/exportaction.h"
#include "shiftersim/mainform.h"

namespace shiftersim {
namespace {

// The cast is unchecked: it holds because createForm below builds a TForm1. With another form type
// there, every access through it would be undefined.
TForm1& Simulator(common::ui::Form& form) { return static_cast<TForm1&>(form); }
const TForm1& Simulator(const common::ui::Form& form) { return static_cast<const TForm1&>(form); }

}  // namespace

// Nothing is simulated here; the lambdas are only stored. They capture nothing, so the returned
// spec can be copied and kept freely.
qtview::ProgramSpec DrevantaProgram() {
  qtview::ProgramSpec spec;
  spec.name = kProgramName;
  spec.summary =
      "phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an "
      "angle";
  spec.options = {
      {"--wave", "NAME",
       "select a wave by name (impulse, square, sin, triangle, sweepSin, sq1_3_5) or index 0-5: "
       "full redraw"},
      {"--phase", "TEXT",
       "type TEXT into Edit3 (whole degrees); without --wave the current wave is selected again"},
      {"--scroll", "POSITION",
       "then move the scroll bar to POSITION (-180 to 180): Edit3 and the bottom band"},
      {"--traces", "FILE.csv", "write i, input, u, v, m of the last redraw's 301 steps"},
      {"--export", "FORMAT:FILE",
       "write the built-in pair (u and v, 70 taps each) as txt, csv, json or h; repeatable"},
      {"--quantize", "BITS[:FRAC]", "export the taps as BITS-bit integers scaled by 2^FRAC (2-64, 0-126)"},
      {"--export-name", "NAME", std::string("the header's array prefix (default ") + kProgramName + ")"},
  };
  spec.example = "drevanta --batch --wave sin --scroll 90 --picture sin90.png --traces sin90.csv\n"
                 "  drevanta --batch --export h:pair.h --export json:pair.json --quantize 16";
  spec.createForm = [] { return std::make_unique<TForm1>(); };
  spec.runBatch = [](common::ui::Form& form, const qtview::BatchArgs& args) {
    // Passed by position as wave, phase, scroll, traces. All four are optional texts, so a swapped
    // pair would still compile.
    RunBatch(Simulator(form), {args.Get("--wave"), args.Get("--phase"), args.Get("--scroll"), args.Get("--traces")});
    return 0;
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) { ReportState(Simulator(form), out); };
  spec.outputOptions = {"--traces"};
  spec.exportSource = [](const common::ui::Form&) { return std::optional(PairExportSource(common::ProjectVersion())); };
  spec.exportSets = 2;
  // No design button: Enter in Edit3 applies the angle instead.
  spec.mainButton.clear();
  spec.coefficientsText = [](const common::ui::Form&) { return PairCoefficientsText(); };
  spec.exportCoefficients = [](common::ui::Form&, QWidget* parent) { ExportFromWindow(parent); };
  spec.analysisViews = {kit::AnalysisView::Pair, kit::AnalysisView::Taps};
  // The built-in pair, mixed at the scroll bar's angle as the bottom band is.
  spec.pairInput = [](const common::ui::Form& form) -> std::optional<kit::PairInput> {
    // Built on the first call and then kept, as the taps do not depend on the form; only the angle
    // is read anew each time.
    static const TapPair taps = BuiltInTaps();
    kit::PairInput pair;
    pair.zeroPhase = taps.zeroPhase;
    pair.shift90 = taps.shift90;
    pair.angleDegrees = Simulator(form).ScrollBar1->position;
    return pair;
  };
  return spec;
}

}  // namespace shiftersim
