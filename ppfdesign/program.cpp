/*
 * Describes the design program to the shared application layer as one ProgramSpec: names, options
 * and texts as data, behaviour as callbacks. The form made by createForm comes back to the other
 * callbacks as a plain common::ui::Form, and each casts it to TForm1 before use. Batch mode passes
 * the option values on to RunBatch; the report, export, figure and analysis hooks work from the
 * form afterwards. AnalysisFor turns the last design into full-length taps, or into nothing while
 * there is none.
 */
#include "ppfdesign/program.h"

#include <QtGlobal>
#include <memory>
#include <ostream>

#include "kit/taps.h"
#include "ppfdesign/batch.h"
#include "ppfdesign/exportaction.h"

namespace ppfdesign {
namespace {

// The cast has no run-time check; it holds because createForm builds a TForm1.
TForm1& Quenmoor(common::ui::Form& form) { return static_cast<TForm1&>(form); }
const TForm1& Quenmoor(const common::ui::Form& form) { return static_cast<const TForm1&>(form); }

}  // namespace

std::optional<kit::AnalysisInput> AnalysisFor(const TForm1& form) {
  const auto& design = form.LastDesign();
  if (!design) return std::nullopt;
  kit::AnalysisInput input;
  input.program = kProgramName;
  input.taps = kit::FullTaps(design->Record());
  // The phase has to agree with the symmetry of the full taps: even for zero phase, odd for 90
  // degrees.
  input.phase = design->request.shift90 ? common::CoefPhase::Shift90 : common::CoefPhase::Zero;
  input.fsample = static_cast<double>(design->request.fsample);
  return input;
}

qtview::ProgramSpec QuenmoorSpec() {
  qtview::ProgramSpec spec;
  spec.name = kProgramName;
  spec.summary = QT_TRANSLATE_NOOP("Options", "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.");
  spec.options = {
      {"--order", "TEXT", QT_TRANSLATE_NOOP("Options", "filter order, 1 to 2000 (default 60)")},
      {"--fcenter", "TEXT", QT_TRANSLATE_NOOP("Options", "centre frequency, in the unit of fsample (default 0.25)")},
      {"--fsample", "TEXT", QT_TRANSLATE_NOOP("Options", "sampling frequency (default 1)")},
      {"--alpha", "TEXT", QT_TRANSLATE_NOOP("Options", "Kaiser window parameter (default 7.000)")},
      {"--shift90", "", QT_TRANSLATE_NOOP("Options", "the 90-degree phase-shifting type instead of zero phase")},
  };
  spec.exportPassband = false;
  // The centre here is 3000 / 48000 = 0.0625 fs, since --fcenter is in the unit of --fsample.
  spec.example = "quenmoor --batch --order 120 --fcenter 3000 --fsample 48000 --shift90 --picture ppf.png";

  spec.createForm = [] { return std::make_unique<TForm1>(); };
  // --shift90 takes no value, so its presence alone selects the 90-degree type.
  spec.runBatch = [](common::ui::Form& form, const common::ParsedArgs& args) {
    BatchInput input;
    input.order = args.Get("--order");
    input.fcenter = args.Get("--fcenter");
    input.fsample = args.Get("--fsample");
    input.alpha = args.Get("--alpha");
    input.shift90 = args.Has("--shift90");
    return RunBatch(Quenmoor(form), input);
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) { out << BatchReport(Quenmoor(form)); };
  spec.exportSource = [](const common::ui::Form& form) { return LastExportSource(Quenmoor(form)); };

  spec.mainButton = "Button1";
  spec.outputFiles = {common::kCoefficientFileName};
  spec.figures = [](const common::ui::Form& form) { return Quenmoor(form).Figures(); };
  spec.coefficientsText = [](const common::ui::Form& form) { return Quenmoor(form).CoefficientsText(); };
  spec.analysisInput = [](const common::ui::Form& form) { return AnalysisFor(Quenmoor(form)); };
  // A Kaiser-window design declares no passband: no ripple view.
  spec.analysisViews = {kit::AnalysisView::Magnitude, kit::AnalysisView::Taps};
  spec.exportCoefficients = [](common::ui::Form& form, QWidget* parent) { ExportFromWindow(Quenmoor(form), parent); };
  return spec;
}

}  // namespace ppfdesign
