#include "flatdesign/exportaction.h"

#include <iterator>

#include "common/version.h"

namespace flatdesign {

std::vector<std::string> ExportDesign(const TForm1& form, const common::ExportChoice& choice) {
  common::ExportOptions options;
  options.quantize = choice.quantize;
  options.evaluation = form.evaluation;
  const common::PreparedExport prepared = common::PrepareExport(*form.LastExportSource(common::ProjectVersion()), options);
  common::WriteExport(prepared, choice.target);
  return common::MeasuredSummary(prepared);
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  if (!form.LastCompleted()) {
    common::ShowExportBox(parent, "No coefficients yet: design first.");
    return;
  }
  common::RunExportAction(
      parent,
      {std::begin(common::kEveryExportFormat), std::end(common::kEveryExportFormat)},
      form.IsBracklow() ? "bracklow" : "tarnwell", [&form](const common::ExportChoice& choice) {
        return ExportDesign(form, choice);
      });
}

}  // namespace flatdesign
