// The batch run of Tarnwell and Bracklow: the fields a command line sets, one
// press of "design coef." and the texts read back; what an export of the
// design holds.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "kit/export.h"
#include "flatdesign/mainform.h"

namespace flatdesign {

struct BatchInput {
  std::optional<std::string> order;    // Edit1
  std::optional<std::string> fpass;    // Edit2 (Bracklow: fpass1)
  std::optional<std::string> fsample;  // Edit3
  bool shift90 = false;          // Tarnwell: select the 90-degree item, without the mirror
  bool keepSideEndCoef = false;  // Bracklow: uncheck "deleteSideEndCoef"
  // --engine: fast writes no "monitor.txt" or "k-su.efc", only the exports.
  DesignEngine engine = DesignEngine::Exchange;
};

// The value of --engine ("fast" or "exchange"); throws
// common::UsageError for anything else (exit status 2).
DesignEngine ParseEngine(const std::string& text);

// The fields of a click once the command line has set its own: the one rule
// for the form's fields (RunBatch) and for a target search's (--target-deviation).
DesignInputs WithBatchFields(DesignInputs fields, const BatchInput& input);

// Sets the fields as typed and presses "design coef." once on a created
// form with the engine asked for (a fast run that falls back says so on
// `notes`, standard error in the programs). Returns 0 when the design
// completed, 1 when the form answered with its own message. Conversion and
// file errors of the design propagate.
int RunBatch(TForm1& form, const BatchInput& input, std::ostream* notes = nullptr);

// Edit4, the three hint lines of the memo and Edit5, one per line.
void WriteBatchReport(const TForm1& form, std::ostream& out);

}  // namespace flatdesign
