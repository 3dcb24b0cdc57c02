/*
 * Hands the form's last design to the shared export dialog, with the project version recorded in
 * the source and the form's evaluation passed along.
 */
#include "flatdesign/exportaction.h"

#include "common/version.h"
#include "qtview/exportdialog.h"

namespace flatdesign {

std::optional<kit::ExportSource> LastExportSource(const TForm1& form) {
  return form.LastExportSource(common::ProjectVersion());
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  qtview::RunExportAction(parent, ProgramName(form.program()), LastExportSource(form),
                          form.evaluation);
}

}  // namespace flatdesign
