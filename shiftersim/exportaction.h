// The window's side of the pair export: File > Export coefficients….
#pragma once

#include <string>

#include "common/export.h"
#include "shiftersim/pairexport.h"

class QWidget;

namespace shiftersim {

// "1.0.0": the suite's version as the exports record it.
std::string ProgramVersion();

// Writes the pair to `target` and returns the summary the window shows:
// the file written and the measured figures. Throws as WritePairExport.
std::string ExportPair(const common::ExportTarget& target, const std::optional<common::QuantizeSpec>& quantize);

// Asks for the file, its type and the quantiser, writes, then shows the
// summary in a message box (nothing when the dialog is cancelled).
void ExportFromWindow(QWidget* parent);

}  // namespace shiftersim
