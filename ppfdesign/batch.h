// quenmoor's batch mode: the given texts go into their fields, --shift90
// selects the 90-degree item, then the button is pressed once; an accepted
// design is then exported in the formats asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/export.h"
#include "ppfdesign/mainform.h"

namespace ppfdesign {

// The export half of a command line, checked before anything is designed.
struct ExportRequest {
  std::vector<kit::ExportTarget> targets;  // none: no export
  kit::ExportOptions options;
};

// From the texts of every --export (in order), --quantize and --export-name.
// Throws kit::ExportUsageError for a bad target, word length or name, for
// coe or mif without --quantize, and for --quantize or --export-name without
// any --export (they would do nothing).
ExportRequest CheckExportArgs(const std::vector<std::string>& exports, const std::optional<std::string>& quantize,
                              const std::optional<std::string>& name);

struct BatchInput {
  std::optional<std::string> order, fcenter, fsample, alpha;
  bool shift90 = false;
  ExportRequest exports;
};

// 0 for a complete design (warnings included), 1 when the input or the
// design was refused (nothing is exported then). The measured figures of the
// exports go to `exportSummary`, one line each. A file that cannot be
// exported throws common::InOutError saying that the design's own file was
// written.
int RunBatch(TForm1& form, const BatchInput& input, std::vector<std::string>* exportSummary = nullptr);

// The read-back texts: Edit6 and Edit5, one line each.
std::string BatchReport(const TForm1& form);

// What the export library needs from an accepted design: the texts as typed,
// the values in fs units, the designed centre and the warning. The record
// points into `design`.
kit::ExportSource PpfExportSource(const PpfDesign& design);

// Writes every target of `request` for an accepted design and returns
// MeasuredSummary. The design's "k-su.efc" is already on disk, so a failure
// says so (common::InOutError).
std::vector<std::string> ExportPpfDesign(const PpfDesign& design, const ExportRequest& request);

}  // namespace ppfdesign
