// Drevanta without a window: the options act on the created form as a user
// would, in a fixed order (angle text, wave selection, scroll bar).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "common/message.h"
#include "kit/export.h"
#include "shiftersim/mainform.h"

namespace shiftersim {

struct BatchInput {
  std::optional<std::string> wave;    // an item's name or its index
  std::optional<std::string> phase;   // typed into Edit3 as it is
  std::optional<std::string> scroll;  // the scroll bar position, -180 to 180
  std::optional<std::string> traces;  // CSV file for the last redraw's steps
};

// The waves' names in the order of their indexes: "impulse, square, ...".
std::string WaveNameList();

// Why a --wave value (an item's name or its index) or a --scroll value (a
// whole number within the scroll bar's range) cannot be used; nothing when
// it can. The command line checks both before anything runs.
std::optional<common::Message> WaveRefusal(const std::string& text);
std::optional<common::Message> ScrollRefusal(const std::string& text);

// Runs the request on a created form. A bad wave or scroll value throws
// common::UsageError, an angle text that is not a whole number
// common::ConvertError; a traces file that cannot be written throws
// common::InOutError.
void RunBatch(TForm1& form, const BatchInput& input);

// The last redraw's steps as CSV: a header, then i, the input sample, u, v
// and m, each real with 21 significant digits (enough to give back the
// extended value).
std::string TracesCsv(const TForm1& form);

// The pair declares no passband; within this band both filters are close to
// a gain of 1, and the deviation from 1 over it is what quantising costs.
inline constexpr kit::Passband kMeasuredBand{0.02L, 0.48L};

// The built-in pair as the export library takes it: two sets, u
// ("zeroPhase") and v ("shift90"), measured over kMeasuredBand. One file
// holds both, so that the pair stays a pair (coe and mif, one filter each,
// are refused).
kit::ExportSource PairExportSource(const std::string& version);

// The exact taps as text, "u v" per line as in the txt export.
std::string PairCoefficientsText();

// The read-back state: the selected wave, Edit3 and the scroll bar position.
void ReportState(const TForm1& form, std::ostream& out);

}  // namespace shiftersim
