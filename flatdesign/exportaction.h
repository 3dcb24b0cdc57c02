// What Tarnwell and Bracklow export, and the window's side of it:
// File > Export coefficients….
#pragma once

#include <optional>
#include <string>

#include "flatdesign/mainform.h"
#include "kit/export.h"

class QWidget;

namespace flatdesign {

// The last completed design as the export library takes it (none before
// one), recording the suite's version.
std::optional<kit::ExportSource> LastExportSource(const TForm1& form);

// Asks for the file, its type and the quantiser, writes through the export
// path, then shows the summary in a message box (nothing when the dialog is
// cancelled; a message when there is no design yet).
void ExportFromWindow(const TForm1& form, QWidget* parent);

}  // namespace flatdesign
