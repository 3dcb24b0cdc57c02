#include "flatdesign/batch.h"

#include <ostream>
#include <stdexcept>

#include "common/errors.h"
#include "common/quoted.h"
#include "flatdesign/monitorlog.h"

namespace flatdesign {

ExportPlan PlanExports(const BatchExports& exports) {
  ExportPlan plan;
  if (exports.targets.empty() && (exports.quantize || exports.name))
    throw kit::ExportUsageError("--quantize and --export-name act on an export: give --export FORMAT:FILE too");
  if (exports.quantize) plan.options.quantize = kit::ParseQuantizeSpec(*exports.quantize);
  for (const std::string& text : exports.targets) {
    plan.targets.push_back(kit::ParseExportTarget(text));
    if (kit::NeedsQuantizer(plan.targets.back().format) && !plan.options.quantize)
      throw kit::ExportUsageError("--export " + common::QuotedForMessage(text, '"') +
                                     ": coe and mif files hold integer taps: give --quantize BITS[:FRAC] too");
  }
  if (exports.name) {
    kit::CheckExportName(*exports.name);
    plan.options.name = *exports.name;
  }
  return plan;
}

namespace {

// "; \"monitor.txt\", \"k-su.efc\" and \"a.txt\" were written": a failed
// export must not read as a run that changed nothing.
std::string WrittenBefore(const std::vector<std::string>& files) {
  if (files.empty()) return "nothing was written";
  std::string note;
  for (std::size_t i = 0; i < files.size(); ++i) {
    note += i == 0 ? "" : i + 1 == files.size() ? " and " : ", ";
    note += common::QuotedForMessage(files[i], '"');
  }
  return note + (files.size() == 1 ? " was written" : " were written");
}

void RunExports(const TForm1& form, const ExportPlan& plan, const std::string& version,
                std::vector<std::string>& lines) {
  const std::optional<kit::ExportSource> source = form.LastExportSource(version);
  if (plan.targets.empty() || !source) return;
  kit::ExportOptions options = plan.options;
  options.evaluation = form.evaluation;
  const kit::PreparedExport prepared = kit::PrepareExport(*source, options);
  std::vector<std::string> written;
  if (form.engine == DesignEngine::Exchange) written = {kMonitorFileName, common::kCoefficientFileName};
  for (const kit::ExportTarget& target : plan.targets) {
    try {
      kit::WriteExport(prepared, target);
    } catch (const common::InOutError& e) {
      throw common::InOutError(std::string(e.what()) + "; the design completed: " + WrittenBefore(written));
    }
    written.push_back(target.path);
    lines.push_back("exported: " + target.path);
  }
  for (const std::string& line : kit::MeasuredSummary(prepared)) lines.push_back(line);
}

}  // namespace

DesignEngine ParseEngine(const std::string& text) {
  if (text == "fast") return DesignEngine::Fast;
  if (text == "exchange") return DesignEngine::Exchange;
  throw std::invalid_argument("--engine " + common::QuotedForMessage(text, '"') + ": give fast or exchange");
}

int RunBatchDesign(TForm1& form, const BatchSettings& settings, std::vector<std::string>* exportLines,
                   std::ostream* notes) {
  const ExportPlan plan = PlanExports(settings.exports);
  form.engine = settings.engine;
  if (settings.order) form.Edit1->text = *settings.order;
  if (settings.fpass) form.Edit2->text = *settings.fpass;
  if (settings.fsample) form.Edit3->text = *settings.fsample;
  if (settings.shift90 && form.RadioGroup1 != nullptr) form.RadioGroup1->itemIndex = 1;
  if (settings.keepSideEndCoef && form.CheckBox1 != nullptr) form.CheckBox1->checked = false;
  form.Button1Click();
  if (form.LastEngineRun().fellBack && notes)
    *notes << (form.IsBracklow() ? "bracklow" : "tarnwell") << ": the fast engine did not converge ("
           << form.LastEngineRun().fallbackReason << "); the exchange engine designed instead" << std::endl;
  if (form.lastOutcome != ClickOutcome::Completed) return 1;
  std::vector<std::string> lines;
  RunExports(form, plan, settings.version, exportLines ? *exportLines : lines);
  return 0;
}

void WriteBatchReport(const TForm1& form, std::ostream& out, std::span<const std::string> exportLines) {
  const auto line = [&form](int index) -> std::string {
    const auto& lines = form.Memo1->lines;
    return index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : "";
  };
  out << form.Edit4->text << "\n"
      << line(form.OrderHintLine()) << "\n"
      << line(form.PassbandHintLine()) << "\n"
      << line(form.CycleCountLine()) << "\n"
      << form.Edit5->text << "\n";
  for (const std::string& text : exportLines) out << text << "\n";
}

}  // namespace flatdesign
