// quenmoor's batch mode: the given texts go into their fields, --shift90
// selects the 90-degree item, then the button is pressed once; what an
// export of an accepted design holds.
#pragma once

#include <optional>
#include <string>

#include "kit/export.h"
#include "ppfdesign/mainform.h"

namespace ppfdesign {

struct BatchInput {
  std::optional<std::string> order, fcenter, fsample, alpha;
  bool shift90 = false;
};

// 0 for a complete design (warnings included), 1 when the input or the
// design was refused.
int RunBatch(TForm1& form, const BatchInput& input);

// The read-back texts: Edit6 and Edit5, one line each.
std::string BatchReport(const TForm1& form);

// What the export library needs from an accepted design: the texts as typed,
// the values in fs units, the designed centre and the warning. The record
// points into `design`.
kit::ExportSource PpfExportSource(const PpfDesign& design);


}  // namespace ppfdesign
