/*
 * Passes the form's last design, converted by PpfExportSource, to the export action, or an empty
 * optional when there is none.
 */
#include "ppfdesign/exportaction.h"

#include "ppfdesign/batch.h"
#include "qtview/exportdialog.h"

namespace ppfdesign {

std::optional<kit::ExportSource> LastExportSource(const TForm1& form) {
  const auto& design = form.LastDesign();
  if (!design) return std::nullopt;
  return PpfExportSource(*design);
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  qtview::RunExportAction(parent, kProgramName, LastExportSource(form));
}

}  // namespace ppfdesign
