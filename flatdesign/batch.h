// The batch run of Tarnwell and Bracklow: the fields a command line sets, one
// press of "design coef.", the exports of the design and the texts read back.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/export.h"
#include "flatdesign/mainform.h"

namespace flatdesign {

// --export (repeatable), --quantize and --export-name as given.
struct BatchExports {
  std::vector<std::string> targets;  // "FORMAT:FILE"
  std::optional<std::string> quantize;
  std::optional<std::string> name;
};

struct BatchSettings {
  std::optional<std::string> order;    // Edit1
  std::optional<std::string> fpass;    // Edit2 (Bracklow: fpass1)
  std::optional<std::string> fsample;  // Edit3
  bool shift90 = false;          // Tarnwell: select the 90-degree item, without the mirror
  bool keepSideEndCoef = false;  // Bracklow: uncheck "deleteSideEndCoef"
  BatchExports exports;
  std::string version;  // what the exports record as the suite's version
  // --engine: fast writes no "monitor.txt" or "k-su.efc", only the exports.
  DesignEngine engine = DesignEngine::Exchange;
};

// The value of --engine ("fast" or "exchange"); throws
// std::invalid_argument for anything else (a usage error, exit status 2).
DesignEngine ParseEngine(const std::string& text);

// The exports checked and parsed, before anything runs.
struct ExportPlan {
  std::vector<kit::ExportTarget> targets;
  kit::ExportOptions options;
};

// Throws kit::ExportUsageError for a bad target, quantiser or name, for
// coe or mif without --quantize, and for --quantize or --export-name without
// an export.
ExportPlan PlanExports(const BatchExports& exports);

// Checks the exports, sets the fields as typed and presses "design coef."
// once on a created form with the engine asked for (a fast run that falls
// back says so on `notes`, standard error in the programs); after a
// completed design writes every export and
// appends the lines that report them to `exportLines` (when given). Returns 0
// when the design completed, 1 when the form answered with its own message
// (nothing is exported then). A bad export argument throws ExportUsageError
// before the design runs; an export that cannot be written throws InOutError
// saying which files were written before it. Conversion and file errors of
// the design propagate.
int RunBatchDesign(TForm1& form, const BatchSettings& settings, std::vector<std::string>* exportLines = nullptr,
                   std::ostream* notes = nullptr);

// Edit4, the three hint lines of the memo and Edit5, one per line, then the
// export lines.
void WriteBatchReport(const TForm1& form, std::ostream& out, std::span<const std::string> exportLines = {});

}  // namespace flatdesign
