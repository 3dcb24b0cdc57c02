// The window's side of the pair export: File > Export coefficients….
#pragma once

class QWidget;

namespace shiftersim {

// Asks for the file, its type and the quantiser, writes the pair through the
// export path, then shows the summary in a message box (nothing when the
// dialog is cancelled).
void ExportFromWindow(QWidget* parent);

}  // namespace shiftersim
