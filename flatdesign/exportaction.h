// The window's side of the export: File > Export coefficients….
#pragma once

#include <string>

#include "common/qtview/exportdialog.h"
#include "flatdesign/mainform.h"

class QWidget;

namespace flatdesign {

// Writes the last completed design as `choice` asks and returns the summary
// the window shows: the file written and the measured figures. Throws
// ExportUsageError for coe or mif without a quantiser, InOutError when the
// file cannot be written, std::logic_error before any completed design.
std::string ExportDesign(const TForm1& form, const common::ExportChoice& choice);

// Asks for the file, its type and the quantiser, writes, then shows the
// summary in a message box (nothing when the dialog is cancelled; a message
// when there is no design yet).
void ExportFromWindow(const TForm1& form, QWidget* parent);

}  // namespace flatdesign

