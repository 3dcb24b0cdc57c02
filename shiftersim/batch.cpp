#include "shiftersim/batch.h"

#include <charconv>
#include <ostream>
#include <system_error>

#include "common/entry.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/quoted.h"
#include "common/textfile.h"

namespace shiftersim {
namespace {

int WaveIndex(const std::string& text) {
  for (int w = 0; w < kWaveCount; ++w)
    if (text == kWaveNames[w]) return w;
  if (common::IsIntegerText(text, true) && text.size() <= 2) {
    const int w = common::StrToInt(text);
    if (w < kWaveCount) return w;
  }
  std::string names;
  for (auto name : kWaveNames) names += (names.empty() ? "" : ", ") + std::string(name);
  throw common::ConvertError("--wave " + common::QuotedForMessage(text, '"') + " is neither a wave (" + names +
                             ") nor an index 0 to " + std::to_string(kWaveCount - 1));
}

int ScrollPosition(const TForm1& form, const std::string& text) {
  std::int32_t position = 0;
  try {
    position = common::StrToInt(text);
  } catch (const common::ConvertError& e) {
    throw common::ConvertError(std::string("--scroll: ") + e.what());
  }
  const auto* bar = form.ScrollBar1;
  if (position < bar->min || position > bar->max)
    throw common::ConvertError("--scroll " + text + " is outside the scroll bar's range " +
                               std::to_string(bar->min) + " to " + std::to_string(bar->max));
  return position;
}

std::string Real21(f80 value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21);
  return std::string(buffer, result.ptr);
}

}  // namespace

void RunBatchRequest(TForm1& form, const BatchRequest& request) {
  // Both values are checked before anything runs, so that a bad one leaves
  // the default picture.
  const std::optional<int> wave =
      request.wave ? std::optional(WaveIndex(*request.wave)) : std::nullopt;
  const std::optional<int> scroll =
      request.scroll ? std::optional(ScrollPosition(form, *request.scroll)) : std::nullopt;

  if (request.phase) form.Edit3->text = *request.phase;
  if (wave) form.RadioGroup1->itemIndex = *wave;
  if (wave || request.phase) form.RadioGroup1Click();
  if (scroll) {
    form.ScrollBar1->position = *scroll;
    form.ScrollBar1Change();
  }
  if (request.traces) common::ReplaceFileContent(*request.traces, TracesCsv(form));
}

std::string TracesCsv(const TForm1& form) {
  std::string csv = "i,input,u,v,m\n";
  for (const Step& row : form.Traces()) {
    csv += std::to_string(row.i);
    for (f80 value : {row.input, row.u, row.v, row.m}) {
      csv += ',';
      csv += Real21(value);
    }
    csv += "\n";
  }
  return csv;
}

ExportPlan PlanExports(const ExportRequest& request) {
  ExportPlan plan;
  if (request.targets.empty() && (request.quantize || request.name))
    throw kit::ExportUsageError("--quantize and --export-name act on an export: give --export FORMAT:FILE too");
  for (const std::string& text : request.targets) {
    plan.targets.push_back(kit::ParseExportTarget(text));
    try {
      CheckPairFormat(plan.targets.back().format);
    } catch (const kit::ExportUsageError& e) {
      throw kit::ExportUsageError("--export \"" + text + "\": " + e.what());
    }
  }
  if (request.quantize) plan.options.quantize = kit::ParseQuantizeSpec(*request.quantize);
  if (request.name) {
    kit::CheckExportName(*request.name);
    plan.options.name = *request.name;
  }
  return plan;
}

void RunExports(const ExportPlan& plan, const std::string& version, std::vector<std::string> writtenBefore,
                std::ostream& out) {
  if (plan.targets.empty()) return;
  const PreparedPair pair = PreparePairExport(version, plan.options);
  for (const kit::ExportTarget& target : plan.targets) {
    try {
      WritePairExport(pair, target);
    } catch (const common::InOutError& e) {
      std::string written;
      for (const std::string& file : writtenBefore) written += (written.empty() ? "" : ", ") + file;
      throw common::InOutError(std::string(e.what()) + " (the export stopped here; " +
                               (written.empty() ? std::string("nothing was written before it")
                                                : "written before it: " + written) + ")");
    }
    writtenBefore.push_back(target.path);
    out << "exported: " << target.path << "\n";
  }
  for (const std::string& line : PairMeasuredSummary(pair)) out << line << "\n";
}

void ReportState(const TForm1& form, std::ostream& out) {
  const int w = form.RadioGroup1->itemIndex;
  out << "wave: " << (w >= 0 && w < kWaveCount ? std::string(kWaveNames[w]) : std::string("(none)"))
      << "\n";
  out << "Edit3: " << form.Edit3->text << "\n";
  out << "ScrollBar1: " << form.ScrollBar1->position << "\n";
}

}  // namespace shiftersim
