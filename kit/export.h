// Full-length taps in the formats other tools load: txt, csv, json, a C
// header, and the integer forms of FPGA tools (Xilinx .coe, Intel .mif).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "kit/gainmeasure.h"
#include "kit/taps.h"

namespace kit {

using common::CoefficientRecord;
using common::Evaluation;
using common::f80;

enum class ExportFormat { Txt, Csv, Json, Header, Coe, Mif };

// Every format, in the order the export dialog lists them.
inline constexpr ExportFormat kEveryExportFormat[] = {ExportFormat::Txt,    ExportFormat::Csv, ExportFormat::Json,
                                                      ExportFormat::Header, ExportFormat::Coe, ExportFormat::Mif};

struct ExportTarget {
  ExportFormat format = ExportFormat::Txt;
  std::string path;  // as given: relative to the working directory
};

// "FORMAT:FILE" with FORMAT one of txt, csv, json, h, coe, mif and FILE not
// empty (it may hold further colons). Throws ExportUsageError.
ExportTarget ParseExportTarget(std::string_view text);

// coe and mif hold integers only: they need the quantiser.
bool NeedsQuantizer(ExportFormat format);

// The name of the header's array: a C identifier that is no keyword of C or
// C++ and not reserved (no leading underscore). Throws ExportUsageError.
void CheckExportName(std::string_view name);

// What the program tells about its design; the library adds the taps and
// the measured figures.
struct ExportSource {
  std::string program;   // "tarnwell"
  std::string version;
  // The texts as typed and the selections, e.g. {"order": "39", ...}.
  nlohmann::ordered_json inputs = nlohmann::ordered_json::object();
  // Order, edges in fs units, fsample, type.
  nlohmann::ordered_json normalised = nlohmann::ordered_json::object();
  // What the design reports (ripple, stopGain, ... or designedCentre, warnings).
  nlohmann::ordered_json figures = nlohmann::ordered_json::object();
  CoefficientRecord record;  // the list written to "k-su.efc"
  // The band over which the gain should be 1 (fs units); none for designs
  // measured by their peak only.
  std::optional<Passband> passband;
};

struct ExportOptions {
  std::string name;  // array name of the header; empty: the program's name
  std::optional<QuantizeSpec> quantize;
  Evaluation evaluation;
};

// Everything the files are written from.
struct PreparedExport {
  ExportSource source;
  std::string name;
  std::vector<f80> taps;  // FullTaps(source.record)
  MeasuredGain measured;
  std::optional<QuantizedTaps> quantized;
  std::optional<MeasuredGain> quantizedMeasured;  // of ScaledBack(*quantized)
};

// Mirrors the list, measures the gain, quantises and measures again. The
// record's entries need to live only during the call. Throws ExportUsageError
// for a bad name, std::invalid_argument for a list that does not fit its order.
PreparedExport PrepareExport(const ExportSource& source, const ExportOptions& options);

// The file text (lines end with LF). Throws ExportUsageError for coe or mif
// without quantised taps.
std::string ExportText(const PreparedExport& prepared, ExportFormat format);

// Writes ExportText to target.path through a temporary file and a rename
// (InOutError when that fails).
void WriteExport(const PreparedExport& prepared, const ExportTarget& target);

// The measured figures in a few lines for the batch output and the window's
// summary: exact taps, then quantised ones with the growth of the deviation
// and the saturated taps.
std::vector<std::string> MeasuredSummary(const PreparedExport& prepared);

// Text forms shared by the formats: 17 significant digits (a double read
// back gives the same double), 21 (an extended value read back gives the
// same value); shortest-exponent general notation, '.' whatever the locale.
std::string DoubleText(double value);
std::string ExtendedText(f80 value);

}  // namespace kit
