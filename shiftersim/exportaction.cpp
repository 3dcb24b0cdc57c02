#include "shiftersim/exportaction.h"

#include "common/qtview/exportdialog.h"
#include "common/version.h"

namespace shiftersim {

std::vector<std::string> ExportPair(const common::ExportTarget& target,
                                    const std::optional<common::QuantizeSpec>& quantize) {
  PairExportOptions options;
  options.quantize = quantize;
  const PreparedPair pair = PreparePairExport(common::ProjectVersion(), options);
  WritePairExport(pair, target);
  return PairMeasuredSummary(pair);
}

void ExportFromWindow(QWidget* parent) {
  common::RunExportAction(
      parent,
      {common::ExportFormat::Txt, common::ExportFormat::Csv, common::ExportFormat::Json, common::ExportFormat::Header},
      kProgramName, [](const common::ExportChoice& choice) { return ExportPair(choice.target, choice.quantize); });
}

}  // namespace shiftersim
