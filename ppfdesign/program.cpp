#include "ppfdesign/program.h"

#include <QWidget>
#include <iterator>
#include <memory>
#include <ostream>

#include "kit/export.h"
#include "qtview/exportdialog.h"
#include "kit/taps.h"
#include "ppfdesign/batch.h"

namespace ppfdesign {
namespace {

TForm1& Quenmoor(common::ui::Form& form) { return static_cast<TForm1&>(form); }
const TForm1& Quenmoor(const common::ui::Form& form) { return static_cast<const TForm1&>(form); }

}  // namespace

std::optional<kit::AnalysisInput> AnalysisFor(const TForm1& form) {
  const auto& design = form.LastDesign();
  if (!design) return std::nullopt;
  kit::AnalysisInput input;
  input.program = kProgramName;
  input.taps = kit::FullTaps(design->Record());
  input.symmetry = design->request.shift90 ? kit::TapSymmetry::Odd : kit::TapSymmetry::Even;
  input.fsample = static_cast<double>(design->request.fsample);
  return input;
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  const auto& design = form.LastDesign();
  if (!design) {
    qtview::ShowExportBox(parent, "No coefficients yet: design first.");
    return;
  }
  qtview::RunExportAction(
      parent,
      {std::begin(kit::kEveryExportFormat), std::end(kit::kEveryExportFormat)},
      "quenmoor", [&design](const qtview::ExportChoice& choice) {
        const kit::PreparedExport prepared = kit::PrepareExport(PpfExportSource(*design), {"", choice.quantize, {}});
        kit::WriteExport(prepared, choice.target);
        return kit::MeasuredSummary(prepared);
      });
}

qtview::ProgramSpec QuenmoorSpec() {
  qtview::ProgramSpec spec;
  spec.name = kProgramName;
  spec.summary = "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.";
  spec.options = {
      {"--order", "TEXT", "filter order, 1 to 2000 (default 60)"},
      {"--fcenter", "TEXT", "centre frequency, in the unit of fsample (default 0.25)"},
      {"--fsample", "TEXT", "sampling frequency (default 1)"},
      {"--alpha", "TEXT", "Kaiser window parameter (default 7.000)"},
      {"--shift90", "", "the 90-degree phase-shifting type instead of zero phase"},
      {"--export", "FORMAT:FILE", "also write the full-length taps; FORMAT txt, csv, json, h, coe or mif (repeatable)"},
      {"--quantize", "BITS[:FRAC]", "exports hold BITS-bit integers, tap * 2^FRAC (BITS 2..64, FRAC 0..126)"},
      {"--export-name", "NAME", std::string("array name in an h export (default ") + kProgramName + ")"},
  };
  spec.example = "quenmoor --batch --order 120 --fcenter 3000 --fsample 48000 --shift90 --picture ppf.png";

  // The export summary of one batch run, printed after the read-back lines.
  auto summary = std::make_shared<std::vector<std::string>>();
  spec.createForm = [] { return std::make_unique<TForm1>(); };
  spec.runBatch = [summary](common::ui::Form& form, const qtview::BatchArgs& args) {
    BatchInput input;
    // Export arguments are checked first: a bad one costs no design.
    input.exports = CheckExportArgs(args.GetAll("--export"), args.Get("--quantize"), args.Get("--export-name"));
    input.order = args.Get("--order");
    input.fcenter = args.Get("--fcenter");
    input.fsample = args.Get("--fsample");
    input.alpha = args.Get("--alpha");
    input.shift90 = args.Has("--shift90");
    summary->clear();
    return RunBatch(Quenmoor(form), input, summary.get());
  };
  spec.report = [summary](common::ui::Form& form, std::ostream& out) {
    out << BatchReport(Quenmoor(form));
    for (const std::string& line : *summary) out << line << "\n";
  };

  spec.mainButton = "Button1";
  spec.outputFiles = {common::kCoefficientFileName};
  spec.figures = [](const common::ui::Form& form) { return Quenmoor(form).FiguresText(); };
  spec.coefficientsText = [](const common::ui::Form& form) { return Quenmoor(form).CoefficientsText(); };
  spec.analysisInput = [](const common::ui::Form& form) { return AnalysisFor(Quenmoor(form)); };
  spec.exportCoefficients = [](common::ui::Form& form, QWidget* parent) { ExportFromWindow(Quenmoor(form), parent); };
  return spec;
}

}  // namespace ppfdesign
