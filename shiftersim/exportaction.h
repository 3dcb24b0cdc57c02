// The window's side of the pair export: File > Export coefficients….
#pragma once

#include <string>
#include <vector>

#include "kit/export.h"
#include "shiftersim/pairexport.h"

class QWidget;

namespace shiftersim {

// Writes the pair to `target` and returns the measured summary lines.
// Throws as WritePairExport.
std::vector<std::string> ExportPair(const kit::ExportTarget& target,
                                    const std::optional<kit::QuantizeSpec>& quantize);

// Asks for the file, its type and the quantiser, writes, then shows the
// summary in a message box (nothing when the dialog is cancelled).
void ExportFromWindow(QWidget* parent);

}  // namespace shiftersim
