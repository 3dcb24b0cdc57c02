#include "flatdesign/exportaction.h"

#include <QMessageBox>
#include <QWidget>
#include <stdexcept>

#include "common/qtview/version.h"

namespace flatdesign {

std::string ExportDesign(const TForm1& form, const common::ExportChoice& choice) {
  const std::optional<common::ExportSource> source = form.LastExportSource(common::ProjectVersion());
  if (!source) throw std::logic_error("No coefficients yet: design first.");
  if (common::NeedsQuantizer(choice.target.format) && !choice.quantize)
    throw common::ExportUsageError(
        "Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser's word length (e.g. 16).");
  common::ExportOptions options;
  options.quantize = choice.quantize;
  options.evaluation = form.evaluation;
  const common::PreparedExport prepared = common::PrepareExport(*source, options);
  common::WriteExport(prepared, choice.target);
  std::string text = "Exported: " + choice.target.path + "\n";
  for (const std::string& line : common::MeasuredSummary(prepared)) text += "\n" + line;
  return text;
}

void ExportFromWindow(const TForm1& form, QWidget* parent) {
  const auto box = [parent](const std::string& text) {
    QMessageBox message(QMessageBox::Information, "Export coefficients", QString::fromStdString(text),
                        QMessageBox::Ok, parent);
    if (parent) message.setFont(parent->font());
    message.setObjectName("exportSummary");
    message.exec();
  };
  if (!form.LastCompleted()) {
    box("No coefficients yet: design first.");
    return;
  }
  const auto choice = common::AskExport(
      parent,
      {common::ExportFormat::Txt, common::ExportFormat::Csv, common::ExportFormat::Json, common::ExportFormat::Header,
       common::ExportFormat::Coe, common::ExportFormat::Mif},
      form.IsBracklow() ? "bracklow" : "tarnwell");
  if (!choice) return;
  box(ExportDesign(form, *choice));
}

}  // namespace flatdesign
