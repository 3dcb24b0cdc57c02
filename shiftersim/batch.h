// Drevanta without a window: the options act on the created form as a user
// would, in a fixed order (angle text, wave selection, scroll bar).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "kit/export.h"
#include "shiftersim/mainform.h"
#include "shiftersim/pairexport.h"

namespace shiftersim {

struct BatchRequest {
  std::optional<std::string> wave;    // an item's name or its index
  std::optional<std::string> phase;   // typed into Edit3 as it is
  std::optional<std::string> scroll;  // the scroll bar position, -180 to 180
  std::optional<std::string> traces;  // CSV file for the last redraw's steps
};

// Runs the request on a created form. A bad wave or scroll value, or an angle
// text that is not a whole number, throws common::ConvertError; a traces file
// that cannot be written throws common::InOutError.
void RunBatchRequest(TForm1& form, const BatchRequest& request);

// The last redraw's steps as CSV: a header, then i, the input sample, u, v
// and m, each real with 21 significant digits (enough to give back the
// extended value).
std::string TracesCsv(const TForm1& form);

struct ExportRequest {
  std::vector<std::string> targets;    // "FORMAT:FILE", each
  std::optional<std::string> quantize; // "BITS" or "BITS:FRAC"
  std::optional<std::string> name;     // the header's array prefix
};

struct ExportPlan {
  std::vector<kit::ExportTarget> targets;
  PairExportOptions options;
};

// Checked before anything runs: an unknown format, coe or mif, a bad word
// length or name, or --quantize / --export-name without --export throw
// kit::ExportUsageError.
ExportPlan PlanExports(const ExportRequest& request);

// Writes the pair to every target in order, then prints what was written and
// the measured figures. A file that cannot be written throws
// common::InOutError, whose message also names what had been written before
// it (`writtenBefore`: the run's own files, such as the traces file).
void RunExports(const ExportPlan& plan, const std::string& version, std::vector<std::string> writtenBefore,
                std::ostream& out);

// The read-back state: the selected wave, Edit3 and the scroll bar position.
void ReportState(const TForm1& form, std::ostream& out);

}  // namespace shiftersim
