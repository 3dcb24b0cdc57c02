#include "shiftersim/exportaction.h"

#include <QMessageBox>
#include <QWidget>

#include "common/qtview/exportdialog.h"
#include "common/qtview/version.h"

namespace shiftersim {

std::string ProgramVersion() {
  // "drevanta 1.0.0 (Qt 6.4.2)": the Qt part says where it runs, not what wrote the file.
  const std::string text = common::VersionText(kProgramName);
  const std::size_t start = text.find(' ') + 1;
  return text.substr(start, text.find(' ', start) - start);
}

std::string ExportPair(const common::ExportTarget& target, const std::optional<common::QuantizeSpec>& quantize) {
  PairExportOptions options;
  options.quantize = quantize;
  const PreparedPair pair = PreparePairExport(ProgramVersion(), options);
  WritePairExport(pair, target);
  std::string text = "Exported: " + target.path + "\n";
  for (const std::string& line : PairMeasuredSummary(pair)) text += "\n" + line;
  return text;
}

void ExportFromWindow(QWidget* parent) {
  const auto choice = common::AskExport(
      parent, {common::ExportFormat::Txt, common::ExportFormat::Csv, common::ExportFormat::Json,
               common::ExportFormat::Header},
      kProgramName);
  if (!choice) return;
  const std::string summary = ExportPair(choice->target, choice->quantize);
  QMessageBox box(QMessageBox::Information, "Export coefficients", QString::fromStdString(summary), QMessageBox::Ok,
                  parent);
  if (parent) box.setFont(parent->font());
  box.setObjectName("exportSummary");
  box.exec();
}

}  // namespace shiftersim
