#include "ppfdesign/batch.h"

#include "common/errors.h"
#include "common/version.h"

namespace ppfdesign {

ExportRequest CheckExportArgs(const std::vector<std::string>& exports, const std::optional<std::string>& quantize,
                              const std::optional<std::string>& name) {
  ExportRequest request;
  for (const std::string& text : exports) request.targets.push_back(kit::ParseExportTarget(text));
  if (quantize) request.options.quantize = kit::ParseQuantizeSpec(*quantize);
  if (name) {
    kit::CheckExportName(*name);
    request.options.name = *name;
  }
  if (request.targets.empty() && (quantize || name))
    throw kit::ExportUsageError(std::string(quantize ? "--quantize" : "--export-name") +
                                   " acts on exports only: give --export FORMAT:FILE too");
  for (const kit::ExportTarget& t : request.targets)
    if (kit::NeedsQuantizer(t.format) && !request.options.quantize)
      throw kit::ExportUsageError(std::string("--export \"") + (t.format == kit::ExportFormat::Coe ? "coe:" : "mif:") +
                                     t.path + "\": coe and mif hold integer taps: give --quantize BITS[:FRAC] too");
  return request;
}

int RunBatch(TForm1& form, const BatchInput& input, std::vector<std::string>* exportSummary) {
  if (input.order) form.Edit1->text = *input.order;
  if (input.fcenter) form.Edit2->text = *input.fcenter;
  if (input.fsample) form.Edit3->text = *input.fsample;
  if (input.alpha) form.Edit4->text = *input.alpha;
  if (input.shift90) form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  if (!form.LastRunAccepted()) {
    if (!input.exports.targets.empty()) form.ShowMessage("quenmoor: nothing exported: the design was refused");
    return 1;
  }
  if (!input.exports.targets.empty()) {
    std::vector<std::string> lines = ExportPpfDesign(*form.LastDesign(), input.exports);
    if (exportSummary) *exportSummary = std::move(lines);
  }
  return 0;
}

std::string BatchReport(const TForm1& form) {
  return "fcenter(fs) : " + form.Edit6->text + "\n" + "designed fcenter(fs) : " + form.Edit5->text +
         "\n";
}

kit::ExportSource PpfExportSource(const PpfDesign& design) {
  const PpfRequest& r = design.request;
  kit::ExportSource source;
  source.program = "quenmoor";
  source.version = common::ProjectVersion();
  source.inputs = {{"order", r.texts.order},     {"fcenter", r.texts.fcenter}, {"fsample", r.texts.fsample},
                   {"alpha", r.texts.alpha},     {"shift90", r.shift90}};
  source.normalised = {{"order", r.order},
                       {"fcenter", static_cast<double>(r.fc)},
                       {"fsample", static_cast<double>(r.fsample)},
                       {"alpha", static_cast<double>(r.alpha)},
                       {"type", r.shift90 ? "shift90" : "zero"}};
  source.figures = nlohmann::ordered_json::object();
  if (design.designedCentre) source.figures["designedCentre"] = static_cast<double>(*design.designedCentre);
  source.figures["warnings"] = nlohmann::ordered_json::array();
  if (design.warning) source.figures["warnings"].push_back(design.warning->text);
  source.record = design.Record();
  // Designed by its peak alone: there is no band to hold at a gain of 1.
  source.passband = std::nullopt;
  return source;
}

std::vector<std::string> ExportPpfDesign(const PpfDesign& design, const ExportRequest& request) {
  const kit::PreparedExport prepared = kit::PrepareExport(PpfExportSource(design), request.options);
  std::string written;  // the exports before a failure, which stay on disk too
  for (const kit::ExportTarget& target : request.targets) {
    try {
      kit::WriteExport(prepared, target);
    } catch (const common::InOutError& e) {
      throw common::InOutError(std::string(e.what()) + "; the design files were written (\"" +
                               common::kCoefficientFileName + "\")" +
                               (written.empty() ? "" : ", and so were the exports " + written));
    }
    written += (written.empty() ? "\"" : ", \"") + target.path + "\"";
  }
  return kit::MeasuredSummary(prepared);
}

}  // namespace ppfdesign
