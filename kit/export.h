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
#include "kit/wordlength.h"

namespace kit {

using common::CoefficientRecord;
using common::Evaluation;
using common::f80;

enum class ExportFormat { Txt, Csv, Json, Header, Coe, Mif };

// Every format, in the order the export dialog lists them.
inline constexpr ExportFormat kEveryExportFormat[] = {ExportFormat::Txt,    ExportFormat::Csv, ExportFormat::Json,
                                                      ExportFormat::Header, ExportFormat::Coe, ExportFormat::Mif};

// The json document's "formatVersion". A reader keys on it, so it goes up
// whenever a key is removed or changes meaning (2: passRippleDb became the
// ripple peak to peak); a key added beside the others leaves it as it is.
inline constexpr int kJsonFormatVersion = 2;

struct ExportTarget {
  ExportFormat format = ExportFormat::Txt;
  std::string path;  // as given: relative to the working directory
  bool standardOutput = false;  // "-" of a command line: written to standard output
};

// "FORMAT:FILE" with FORMAT one of txt, csv, json, h, coe, mif and FILE not
// empty (it may hold further colons). Throws UsageError.
ExportTarget ParseExportTarget(std::string_view text);

// coe and mif hold integers only: they need the quantiser.
bool NeedsQuantizer(ExportFormat format);

// The name of the header's array: a C identifier that is no keyword of C or
// C++ and not reserved (no leading underscore). Throws UsageError.
void CheckExportName(std::string_view name);

// One filter of an export. A design exports one set; drevanta's pair two,
// whose names become the suffixes of the header's arrays and the keys of the
// json taps ("zeroPhase", "shift90").
struct TapSet {
  std::string name;          // empty for the single set of a design
  std::string column = "h";  // its column in csv and the letter the header's comment uses ("u")
  CoefficientRecord record;  // entries need to live only during PrepareExport
};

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
  // What a figure means where its name could mislead, by the figure's key
  // ({"stopGain": "the level of ..."}); written beside the figures.
  nlohmann::ordered_json notes = nlohmann::ordered_json::object();
  std::vector<TapSet> sets;  // one, or the named sets of a pair
  // The band over which the gain should be 1 (fs units); none for designs
  // measured by their peak only.
  std::optional<Passband> passband;
  // The passband is only where the gain is measured, not one the design
  // declares: the figures speak of the "deviation" over that band.
  bool measuredBand = false;
  // For several sets, the header's opening: what they are ("the built-in
  // phase shifter pair of drevanta") and how they relate ("v lags u by 90
  // degrees").
  std::string title;
  std::string relation;
};

// A source of one set holding `record`.
std::vector<TapSet> SingleSet(const CoefficientRecord& record);

struct ExportOptions {
  std::string name;  // array name of the header; empty: the program's name
  std::optional<QuantizeSpec> quantize;
  Evaluation evaluation;
};

// How the integers are chosen beyond ExportOptions::quantize.
struct WordLengthOptions {
  // In place of a word length: the smallest (FRAC the largest that fits)
  // whose taps keep every set's passband deviation within this.
  std::optional<f80> minBits;
  // Search integer taps better than rounding (OptimiseTaps) for each set.
  bool optimise = false;
  SearchLimits search;
};

// What optimising one set gained over rounding.
struct OptimisedSet {
  f80 roundedDeviation = 0, deviation = 0;  // measured
  long moves = 0;
  std::string stopped;  // SearchEndText
};

// The word length --min-bits found, with the worst deviation of the sets at
// it and at one bit fewer (none at 2 bits).
struct WordLengthFound {
  f80 target = 0;
  int bits = 0;
  f80 deviation = 0;
  std::optional<f80> smaller;
  std::vector<int> optimisedAt;  // the word lengths the search was tried at, ascending
};

// --min-bits whose target even 64-bit taps miss: `best` is the smallest
// deviation any word length reached.
class TargetNotMet : public common::MessageError {
 public:
  using common::MessageError::MessageError;
};

// One set ready to be written.
struct PreparedSet {
  std::string name, column;
  CoefPhase phase = CoefPhase::Zero;
  std::vector<f80> taps;  // FullTaps(record)
  MeasuredGain measured;
  std::optional<QuantizedTaps> quantized;
  std::optional<MeasuredGain> quantizedMeasured;  // of ScaledBack(*quantized)
  std::optional<OptimisedSet> optimised;          // with ExportOptions::optimise
};

// Everything the files are written from.
struct PreparedExport {
  ExportSource source;  // without the records' entries
  std::string name;
  std::vector<PreparedSet> sets;
  std::optional<WordLengthFound> minBits;
};

// Mirrors each list, measures the gain, quantises and measures again.
// Without a FRAC every set takes the smallest of the FRACs that fit each, so
// that the sets stay on one scale. Throws UsageError for a bad name or
// --min-bits and --optimise without a passband, std::invalid_argument for a
// list that does not fit its order, TargetNotMet when no word length meets
// --min-bits.
PreparedExport PrepareExport(const ExportSource& source, const ExportOptions& options,
                             const WordLengthOptions& wordLength = {});

// The word length of one filter given by its taps alone (the analysis
// window's field, the Python module): PrepareExport of a set holding the
// half from the centre on (exact zeros stay zeros), with `quantize` or
// --min-bits and --optimise.
PreparedExport PrepareWordLength(std::span<const f80> taps, CoefPhase phase, const Passband& band,
                                 const std::optional<QuantizeSpec>& quantize, const WordLengthOptions& wordLength,
                                 const Evaluation& evaluation = {});

// The formats an export of `setCount` sets can be written as: all six for
// one set; coe and mif hold one filter, so not for more.
std::vector<ExportFormat> ExportFormats(std::size_t setCount);

// The file text (lines end with LF). Throws UsageError for coe or mif
// without quantised taps or with several sets.
std::string ExportText(const PreparedExport& prepared, ExportFormat format);

// Writes ExportText to target.path through a temporary file and a rename
// (InOutError when that fails).
void WriteExport(const PreparedExport& prepared, const ExportTarget& target);

// The measured figures in a few lines for the batch output and the window's
// summary: exact taps, then quantised ones with the growth of the deviation
// and the saturated taps; for several sets the band, then each set's lines.
std::vector<std::string> MeasuredSummary(const PreparedExport& prepared);

// The export options of one run as typed: every --export, --quantize and
// --export-name (or the export dialog's choice).
struct ExportArgs {
  std::vector<std::string> targets;     // "FORMAT:FILE", in order
  std::optional<std::string> quantize;  // "BITS" or "BITS:FRAC"
  std::optional<std::string> name;      // the header's array name
  // A command line's "-" names standard output (a dialog's does not).
  bool dashIsStandardOutput = false;
};

// --min-bits and --optimise as typed.
struct WordLengthArgs {
  std::optional<std::string> minBits;  // "D", the target passband deviation
  bool optimise = false;
};

// The arguments checked and parsed, before anything runs.
struct ExportPlan {
  std::vector<ExportTarget> targets;  // none: nothing to export
  ExportOptions options;
  WordLengthOptions wordLength;
};

// Throws UsageError, in this order, for --quantize or --export-name
// without any --export, a bad word length, a bad target, a format the sets
// cannot be written as or coe and mif without a word length, and a bad name.
// The messages quote what was typed through common::QuotedForMessage.
// `program` and `setCount` say what the export holds (coe and mif refuse
// more than one set).
// `passband` says whether the program's designs have a passband to measure a
// deviation over (--min-bits and --optimise need one).
ExportPlan PlanExports(const ExportArgs& args, const std::string& program, std::size_t setCount = 1,
                       bool passband = true, const WordLengthArgs& wordLength = {});

// Prepares the source once and writes every target of the plan in order,
// appending "exported: FILE" to `lines` for each file written, then the
// measured figures. A file that cannot be written throws common::LateError:
// its reason, then which files of the run were written (`writtenBefore`, the
// run's own files, and the exports before it), as common::WrittenNote says.
// Returns what was written from, for a caller that shows the figures its own
// way (the window's table); nothing when the plan has no target.
std::optional<PreparedExport> RunExports(const ExportPlan& plan, const ExportSource& source, std::vector<std::string> writtenBefore,
                std::vector<std::string>& lines);

// Text forms shared by the formats: 17 significant digits (a double read
// back gives the same double), 21 (an extended value read back gives the
// same value); shortest-exponent general notation, '.' whatever the locale.
std::string DoubleText(double value);
std::string ExtendedText(f80 value);

}  // namespace kit
