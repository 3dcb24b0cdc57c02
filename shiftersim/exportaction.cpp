#include "shiftersim/exportaction.h"

#include "qtview/exportdialog.h"
#include "common/version.h"

namespace shiftersim {

std::vector<std::string> ExportPair(const kit::ExportTarget& target,
                                    const std::optional<kit::QuantizeSpec>& quantize) {
  PairExportOptions options;
  options.quantize = quantize;
  const PreparedPair pair = PreparePairExport(common::ProjectVersion(), options);
  WritePairExport(pair, target);
  return PairMeasuredSummary(pair);
}

void ExportFromWindow(QWidget* parent) {
  qtview::RunExportAction(
      parent,
      {kit::ExportFormat::Txt, kit::ExportFormat::Csv, kit::ExportFormat::Json, kit::ExportFormat::Header},
      kProgramName, [](const qtview::ExportChoice& choice) { return ExportPair(choice.target, choice.quantize); });
}

}  // namespace shiftersim
