#include "ppfdesign/program.h"

#include <QMessageBox>
#include <memory>
#include <ostream>
#include <QWidget>

#include "common/qtview/exportdialog.h"
#include "common/qtview/version.h"
#include "common/taps.h"
#include "ppfdesign/batch.h"

namespace ppfdesign {
namespace {

constexpr const char* kProgram = "quenmoor";

// "1.0.0" of "quenmoor 1.0.0 (Qt 6.4.2)": the Qt part says where it runs,
// not what wrote the file.
std::string ProgramVersion() {
  const std::string text = common::VersionText(kProgram);
  const std::size_t start = text.find(' ') + 1;
  return text.substr(start, text.find(' ', start) - start);
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, "Export coefficients", QString::fromStdString(text), QMessageBox::Ok, parent);
  if (parent) box.setFont(parent->font());
  box.setObjectName("exportSummary");
  box.exec();
}

}  // namespace

std::optional<common::AnalysisInput> AnalysisFor(const TForm1& form) {
  const auto& design = form.LastDesign();
  if (!design) return std::nullopt;
  common::AnalysisInput input;
  input.program = kProgram;
  input.taps = common::FullTaps(design->Record());
  input.symmetry = design->request.shift90 ? common::TapSymmetry::Odd : common::TapSymmetry::Even;
  input.fsample = static_cast<double>(design->request.fsample);
  return input;
}

std::optional<common::ExportSource> ExportSourceFor(const TForm1& form, const std::string& version) {
  const auto& design = form.LastDesign();
  if (!design) return std::nullopt;
  const PpfRequest& r = design->request;
  const char* type = r.shift90 ? "90-degree" : "zero-phase";
  common::ExportSource source;
  source.program = kProgram;
  source.version = version;
  source.inputs = {{"order", r.texts.order}, {"fcenter", r.texts.fcenter}, {"fsample", r.texts.fsample},
                   {"alpha", r.texts.alpha}, {"type", type}};
  source.normalised = {{"order", r.order}, {"fcenter", static_cast<double>(r.fc)},
                       {"fsample", static_cast<double>(r.fsample)}, {"type", type}};
  if (design->designedCentre) source.figures["designedCentre"] = static_cast<double>(*design->designedCentre);
  if (design->warning) source.figures["warning"] = design->warning->text;
  source.record = design->Record();
  return source;
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  const auto source = ExportSourceFor(form, ProgramVersion());
  if (!source) {
    ShowBox(parent, QMessageBox::Information, "No coefficients yet: design first.");
    return;
  }
  const auto choice = common::AskExport(
      parent,
      {common::ExportFormat::Txt, common::ExportFormat::Csv, common::ExportFormat::Json, common::ExportFormat::Header,
       common::ExportFormat::Coe, common::ExportFormat::Mif},
      kProgram);
  if (!choice) return;
  const common::PreparedExport prepared = common::PrepareExport(*source, {"", choice->quantize, {}});
  common::WriteExport(prepared, choice->target);
  std::string text = "Exported: " + choice->target.path + "\n";
  for (const std::string& line : common::MeasuredSummary(prepared)) text += "\n" + line;
  ShowBox(parent, QMessageBox::Information, text);
}

common::ProgramSpec QuenmoorSpec() {
  common::ProgramSpec spec;
  spec.name = "quenmoor";
  spec.summary = "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.";
  spec.options = {
      {"--order", "TEXT", "filter order, 1 to 2000 (default 60)"},
      {"--fcenter", "TEXT", "centre frequency, in the unit of fsample (default 0.25)"},
      {"--fsample", "TEXT", "sampling frequency (default 1)"},
      {"--alpha", "TEXT", "Kaiser window parameter (default 7.000)"},
      {"--shift90", "", "the 90-degree phase-shifting type instead of zero phase"},
  };
  spec.example = "quenmoor --batch --order 120 --fcenter 3000 --fsample 48000 --shift90 --picture ppf.png";
  spec.createForm = [] { return std::make_unique<TForm1>(); };
  spec.runBatch = [](common::ui::Form& form, const common::BatchArgs& args) {
    BatchInput input;
    input.order = args.Get("--order");
    input.fcenter = args.Get("--fcenter");
    input.fsample = args.Get("--fsample");
    input.alpha = args.Get("--alpha");
    input.shift90 = args.Has("--shift90");
    return RunBatch(static_cast<TForm1&>(form), input);
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) {
    out << BatchReport(static_cast<TForm1&>(form));
  };
  spec.analysisInput = [](const common::ui::Form& form) {
    return AnalysisFor(static_cast<const TForm1&>(form));
  };
  spec.exportCoefficients = [](common::ui::Form& form, QWidget* parent) {
    ExportFromWindow(static_cast<const TForm1&>(form), parent);
  };
  return spec;
}

}  // namespace ppfdesign
