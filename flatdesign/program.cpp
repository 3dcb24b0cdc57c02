#include "flatdesign/program.h"

#include <QtGlobal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/messages.h"
#include "kit/analysis.h"
#include "qtview/version.h"
#include "kit/taps.h"
#include "flatdesign/batch.h"
#include "flatdesign/exportaction.h"
#include "flatdesign/fastengine.h"
#include "flatdesign/monitorlog.h"
#include "flatdesign/target.h"

namespace flatdesign {
namespace {

// The cast is unchecked: it holds because createForm in the same spec makes a TForm1. With a form
// of another type the behaviour would be undefined.
TForm1& Designer(common::ui::Form& form) { return static_cast<TForm1&>(form); }
const TForm1& Designer(const common::ui::Form& form) { return static_cast<const TForm1&>(form); }

// The last completed design as the response analysis sees it: the tap rule
// of "k-su.efc", the passband where the gain should be 1, and the bound the
// gain keeps there. The engine levels its internal response H to within the
// logged ripple d of its targets; the filter's gain is 2H - 1, so its
// extremes in the passband lie at 1 +- 2d.
kit::AnalysisInput AnalysisOf(Program program, const DesignRequest& request, const FlatDesignResult& result) {
  kit::AnalysisInput input;
  input.program = ProgramName(program);
  input.taps = kit::FullTaps(result.Record());
  input.phase = request.variant == Variant::TarnwellZero ? common::CoefPhase::Zero : common::CoefPhase::Shift90;
  input.fsample = static_cast<double>(request.fsample);
  input.passband = {PassbandOf(request.variant, request.fpassFs)};
  input.designRipple = 2 * result.figures.ripple;
  return input;
}

std::optional<kit::AnalysisInput> AnalysisFor(const TForm1& form) {
  const auto& completed = form.LastCompleted();
  if (!completed) return std::nullopt;
  return AnalysisOf(form.program(), completed->request, completed->result);
}

// The window's preview of the fields as typed: the fast engine's design (a
// few milliseconds at the largest sizes), or the refusal of the fields'
// checks; nothing where the fast engine cannot converge.
std::optional<qtview::ProgramSpec::Preview> PreviewFor(const TForm1& form) {
  const CheckResult check = CheckFlatDesign(form.Inputs(), form.Limits());
  qtview::ProgramSpec::Preview preview;
  if (!check.request) {
    preview.refusal = check.refusal;
    return preview;
  }
  const FastDesignResult fast = RunFastDesign(*check.request);
  if (fast.outcome != FastOutcome::Completed) return std::nullopt;
  preview.input = AnalysisOf(form.program(), *check.request, fast.design);
  return preview;
}

// --target-deviation: searches the order (none given) or the edge, then the
// run designs what was found. False when the target cannot be met (the
// message is shown); a refusal of the given fields is left to the design.
// With the exchange engine the search's exact designs near its answer are
// clicks of the form (`clicked`), so that the answer's, the last of them, is
// the run's own (`designed`).
bool ApplyTarget(TForm1& form, const std::string& deviation, BatchInput& settings,
                 std::vector<std::string>& lines, bool& designed, bool& clicked) {
  const DesignInputs fields = WithBatchFields(form.Inputs(), settings);
  const auto click = [&form, &settings, &clicked](const DesignRequest& request) {
    clicked = true;
    BatchInput input = settings;
    input.order = request.inputs.order;
    input.fpass = request.inputs.fpass;
    RunBatch(form, input);
    FlatDesignResult result;
    result.outcome = DesignOutcome::NotSettled;
    if (form.lastOutcome == ClickOutcome::Completed) result = form.LastResult();
    return result;
  };
  const BatchTarget target = SearchBatchTarget(fields, settings.order.has_value(), deviation, form.evaluation,
                                               settings.engine, click);
  if (target.refusedByCheck) return true;
  if (target.refusal) {
    form.ShowMessage(*target.refusal);
    return false;
  }
  settings.order = target.inputs.order;
  settings.fpass = target.inputs.fpass;
  designed = target.designedLast;
  lines.push_back(target.line);
  return true;
}

}  // namespace

qtview::ProgramSpec DesignerProgram(Program program) {
  qtview::ProgramSpec spec;
  spec.name = ProgramName(program);
  const bool bracklow = program == Program::Bracklow;
  const std::string edgeOption = bracklow ? "--fpass1" : "--fpass";
  using common::Option;
  if (bracklow) {
    spec.summary = QT_TRANSLATE_NOOP("Options", "Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass "
                                                "FIR filter, writing monitor.txt and k-su.efc.");
    spec.options = {
        {"--order", "TEXT", QT_TRANSLATE_NOOP("Options", "filter order (a multiple of 4, 8 to 1000; default 36)")},
        {"--fpass1", "TEXT",
         QT_TRANSLATE_NOOP("Options", "lower passband edge, in the units of fsample (default 0.05)")},
        {"--fsample", "TEXT", QT_TRANSLATE_NOOP("Options", "sampling frequency (default 1)")},
        {.name = "--keep-side-end-coef",
         .help = QT_TRANSLATE_NOOP("Options", "uncheck deleteSideEndCoef: keep the two zero end taps"),
         .manText = "Uncheck deleteSideEndCoef: keep the two zero end taps in the file."},
    };
    spec.example = "bracklow --batch --order 100 --fpass1 0.02 --keep-side-end-coef\n"
                   "bracklow --batch --order 1000 --fpass1 0.005 --export mif:b.mif --quantize 18";
  } else {
    spec.summary = QT_TRANSLATE_NOOP("Options", "Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), "
                                                "writing monitor.txt and k-su.efc.");
    spec.options = {
        {"--order", "TEXT", QT_TRANSLATE_NOOP("Options", "filter order (odd, 3 to 499; default 39)")},
        {"--fpass", "TEXT", QT_TRANSLATE_NOOP("Options", "passband edge, in the units of fsample (default 0.45)")},
        {"--fsample", "TEXT", QT_TRANSLATE_NOOP("Options", "sampling frequency (default 1)")},
        {.name = "--shift90",
         .help = QT_TRANSLATE_NOOP("Options", "select the 90-degree type (the edge is not mirrored)"),
         .manText = "Select the 90-degree type. Unlike a click on the radio button, this does not mirror the "
                    "passband edge: give the 90-degree edge yourself."},
    };
    spec.example = "tarnwell --batch --order 99 --fpass 0.47 --picture tarnwell.png\n"
                   "tarnwell --batch --export h:lpf.h --export json:lpf.json --quantize 16\n"
                   "tarnwell --batch --export json:- | python3 -m json.tool";
  }
  spec.options.push_back(
      {.name = "--target-deviation",
       .valueName = "D",
       .help = QT_TRANSLATE_NOOP("Options",
                         "design to a target: the smallest order (without --order) or the widest %1 (with --order) "
                         "whose measured passband deviation is at most D, a positive decimal number; a line after "
                         "the read-backs says what was found"),
       .helpArgs = {edgeOption.substr(2)},
       .check = TargetDeviationRefusal,
       .manText = "Design to a target: without --order the smallest admissible order, with --order the widest %1 (a "
                  "multiple of 10^-6 in the unit of fsample), whose measured passband deviation (as the exports "
                  "state it) is at most D, a positive decimal number; then the found design runs as if typed, and a "
                  "line after the read-backs says what was found and after how many designs. A target that even "
                  "the largest order (the narrowest edge) that converges misses is refused on standard error with "
                  "that limit, status 1, and nothing is written."});
  spec.options.push_back(
      {.name = "--engine",
       .valueName = "fast|exchange",
       .help = QT_TRANSLATE_NOOP("Options",
                         "exchange (the default) writes monitor.txt and k-su.efc; fast designs the same filter with "
                         "the second engine and writes only the --export files, --analysis views and --picture asked "
                         "for (where it cannot converge the exchange engine designs instead, still writing neither "
                         "file, and standard error says so)"),
       .complete = Option::Complete::Choices,
       .choices = {"fast", "exchange"},
       .manText = "The design engine. exchange (the default) is the exchange iteration that writes monitor.txt and "
                  "k-su.efc. fast designs the same filter with a second engine, more than 100 times faster on the "
                  "largest designs: it writes only the --export files, --analysis views and --picture asked for, "
                  "never monitor.txt or k-su.efc, and the cycle line reads \"(fast: n exchanges)\". Where it cannot "
                  "converge, the exchange engine designs instead (still writing neither file) and standard error "
                  "says so."});
  spec.createForm = [program] { return std::make_unique<TForm1>(program); };
  // The search's line, printed after the read-back texts of the same run.
  auto targetLines = std::make_shared<std::vector<std::string>>();
  spec.runBatch = [targetLines, edgeOption](common::ui::Form& form, const common::ParsedArgs& args) -> qtview::BatchRun {
    targetLines->clear();
    BatchInput input;
    input.order = args.Get("--order");
    input.fpass = args.Get(edgeOption);
    input.fsample = args.Get("--fsample");
    input.shift90 = args.Has("--shift90");
    input.keepSideEndCoef = args.Has("--keep-side-end-coef");
    if (const auto engine = args.Get("--engine")) input.engine = ParseEngine(*engine);
    if (const auto target = args.Get("--target-deviation")) {
      // A target that cannot be met is refused before anything is drawn
      // (unless an exact design of the search was drawn: `clicked`).
      bool designed = false, clicked = false;
      if (!ApplyTarget(Designer(form), *target, input, *targetLines, designed, clicked)) return {1, !clicked};
      if (designed) return Designer(form).lastOutcome == ClickOutcome::Completed ? 0 : 1;
    }
    return RunBatch(Designer(form), input, &std::cerr);
  };
  spec.report = [targetLines](common::ui::Form& form, std::ostream& out) {
    WriteBatchReport(Designer(form), out);
    for (const std::string& line : *targetLines) out << line << "\n";
  };
  spec.exportSource = [](const common::ui::Form& form) { return LastExportSource(Designer(form)); };

  spec.mainButton = "Button1";
  spec.outputFiles = {kMonitorFileName, common::kCoefficientFileName};
  spec.figures = [](const common::ui::Form& form) { return Designer(form).Figures(); };
  spec.coefficientsText = [](const common::ui::Form& form) { return Designer(form).CoefficientsText(); };
  spec.exportCoefficients = [](common::ui::Form& form, QWidget* parent) { ExportFromWindow(Designer(form), parent); };
  spec.analysisInput = [](const common::ui::Form& form) { return AnalysisFor(Designer(form)); };
  spec.preview = [](const common::ui::Form& form) { return PreviewFor(Designer(form)); };
  spec.previewFields = {"Edit1", "Edit2"};
  spec.analysisViews = {kit::AnalysisView::Magnitude, kit::AnalysisView::Ripple, kit::AnalysisView::Taps};
  return spec;
}

}  // namespace flatdesign
