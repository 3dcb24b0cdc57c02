// The window's side of the export: File > Export coefficients….
#pragma once

#include <string>
#include <vector>

#include "qtview/exportdialog.h"
#include "flatdesign/mainform.h"

class QWidget;

namespace flatdesign {

// Writes the last completed design (there must be one) as `choice` asks and
// returns the measured summary lines. Throws InOutError when the file cannot
// be written.
std::vector<std::string> ExportDesign(const TForm1& form, const qtview::ExportChoice& choice);

// Asks for the file, its type and the quantiser, writes, then shows the
// summary in a message box (nothing when the dialog is cancelled; a message
// when there is no design yet).
void ExportFromWindow(const TForm1& form, QWidget* parent);

}  // namespace flatdesign

