#include "flatdesign/exportaction.h"

#include <iterator>

#include "common/version.h"

namespace flatdesign {

std::vector<std::string> ExportDesign(const TForm1& form, const qtview::ExportChoice& choice) {
  kit::ExportOptions options;
  options.quantize = choice.quantize;
  options.evaluation = form.evaluation;
  const kit::PreparedExport prepared = kit::PrepareExport(*form.LastExportSource(common::ProjectVersion()), options);
  kit::WriteExport(prepared, choice.target);
  return kit::MeasuredSummary(prepared);
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  if (!form.LastCompleted()) {
    qtview::ShowExportBox(parent, "No coefficients yet: design first.");
    return;
  }
  qtview::RunExportAction(
      parent,
      {std::begin(kit::kEveryExportFormat), std::end(kit::kEveryExportFormat)},
      form.IsBracklow() ? "bracklow" : "tarnwell", [&form](const qtview::ExportChoice& choice) {
        return ExportDesign(form, choice);
      });
}

}  // namespace flatdesign
