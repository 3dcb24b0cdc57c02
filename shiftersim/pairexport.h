// The built-in pair in the formats other tools load. One file holds both
// filters, so that the pair stays a pair: u, the zero-phase filter, and v,
// the 90-degree one, which lags u by 90 degrees.
//
//   txt   70 lines "u v" (two columns: numpy.loadtxt gives a 70 x 2 array)
//   csv   header "n,u,v", then one line per tap
//   json  "taps" and "quantized.taps" as {"zeroPhase": [...], "shift90": [...]}
//   h     NAME_zeroPhase[NAME_LENGTH] and NAME_shift90[NAME_LENGTH]
// coe and mif describe one filter per file and are refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/evaluation.h"
#include "kit/export.h"
#include "kit/gainmeasure.h"
#include "kit/taps.h"
#include "shiftersim/core.h"

namespace shiftersim {

// The pair declares no passband; within this band both filters are close to
// a gain of 1, and the deviation from 1 over it is what quantising costs.
inline constexpr kit::Passband kMeasuredBand{0.02L, 0.48L};

struct PairExportOptions {
  std::string name;  // the header's array prefix; empty: "drevanta"
  std::optional<kit::QuantizeSpec> quantize;
  common::Evaluation evaluation;
};

struct PreparedPair {
  std::string name;
  kit::PreparedExport zeroPhase;
  kit::PreparedExport shift90;
};

// Throws kit::ExportUsageError for coe and mif.
void CheckPairFormat(kit::ExportFormat format);

// Both filters mirrored from their halves, measured over kMeasuredBand and,
// when asked, quantised. Without a FRAC both take the smaller of the two
// FRACs that fit, so that u and v stay on one scale and can be mixed as
// they come. Throws kit::ExportUsageError for a bad name.
PreparedPair PreparePairExport(const std::string& version, const PairExportOptions& options);

// Throws kit::ExportUsageError for coe and mif.
std::string PairExportText(const PreparedPair& pair, kit::ExportFormat format);

// Through a temporary file and a rename (common::InOutError when that fails).
void WritePairExport(const PreparedPair& pair, const kit::ExportTarget& target);

// The measured figures of both filters, a few lines each.
std::vector<std::string> PairMeasuredSummary(const PreparedPair& pair);

// The exact taps as text, "u v" per line as in the txt export.
std::string PairCoefficientsText();

}  // namespace shiftersim
