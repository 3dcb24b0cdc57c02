// The batch run of Tarnwell and Bracklow: the fields a command line sets, one
// press of "design coef." and the texts read back.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "flatdesign/mainform.h"

namespace flatdesign {

struct BatchSettings {
  std::optional<std::string> order;    // Edit1
  std::optional<std::string> fpass;    // Edit2 (Bracklow: fpass1)
  std::optional<std::string> fsample;  // Edit3
  bool shift90 = false;          // Tarnwell: select the 90-degree item, without the mirror
  bool keepSideEndCoef = false;  // Bracklow: uncheck "deleteSideEndCoef"
};

// Sets the fields as typed and presses "design coef." once on a created form.
// Returns 0 when the design completed, 1 when the form answered with its own
// message. Conversion and file errors propagate.
int RunBatchDesign(TForm1& form, const BatchSettings& settings);

// Edit4, the three hint lines of the memo and Edit5, one per line.
void WriteBatchReport(const TForm1& form, std::ostream& out);

}  // namespace flatdesign
