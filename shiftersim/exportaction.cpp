/*
 * Passes the built-in pair, stamped with the project's version, to the shared export action.
 */
#include "shiftersim/exportaction.h"

#include "common/version.h"
#include "qtview/exportdialog.h"
#include "shiftersim/batch.h"

namespace shiftersim {

void ExportFromWindow(QWidget* parent) {
  qtview::RunExportAction(parent, kProgramName, PairExportSource(common::ProjectVersion()));
}

}  // namespace shiftersim
