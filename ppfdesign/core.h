// One PPF design as a plain call: a check of the typed inputs, then the
// design from the checked request to the accepted table. Neither touches a
// form, a canvas or a file, and neither keeps state between calls (the fast
// evaluation's table of cosines is built once, thread-safely, and only read
// after), so a worker thread may run the design while another thread draws
// an earlier result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "common/message.h"
#include "ppfdesign/peakscan.h"
#include "ppfdesign/ppfcoef.h"

namespace ppfdesign {

// The program's command name: its window, batch messages and exports say it.
inline constexpr const char* kProgramName = "quenmoor";

// Every message a run can show, refusals first, then the two warnings.
enum class PpfMessage {
  kShape,            // a field is not an unsigned whole or plain real number
  kOrderZero,        // order 0: no outermost tap to scale the window by
  kSampleZero,       // fsample 0: no centre frequency
  kOrderRange,       // order above 2000
  kCentreRange,      // fc outside 0 .. 0.5
  kZeroAtDc,         // a 90-degree type at fc 0
  kZeroAtHalf,       // zero-phase odd or 90-degree even order at fc 0.5
  kAlpha,            // I0(alpha) overflows
  kNotFinite,        // some coefficient or gain is not a finite number
  kPeakHigh,         // peak above 1.1 with fc above 0.25
  kPeakLow,          // peak above 1.1 with fc up to 0.25
  kDeviation,        // peak gain - 1 above 0.00001
  kSlightDeviation,  // peak gain - 1 above 0.000002
};

// The catalogue entry of a message (ppfdesign/messages.h), and its Japanese
// sentence exactly as the window shows it.
const common::MessageId& MessageOf(PpfMessage message);
std::string MessageText(PpfMessage message);

// The four fields as typed; the defaults are those of the window.
struct PpfTexts {
  std::string order = "60";
  std::string fcenter = "0.25";
  std::string fsample = "1";
  std::string alpha = "7.000";
};

// An input that passed every check: the texts and the phase type as given,
// and the values they stand for.
struct PpfRequest {
  PpfTexts texts;
  bool shift90 = false;
  int order = 0;        // 1 .. 2000
  f80 fcenter = 0;      // in the unit of fsample
  f80 fsample = 0;      // > 0
  f80 alpha = 0;        // Kaiser parameter, I0(alpha) finite
  f80 fc = 0;           // fcenter / fsample, in fs units, 0 .. 0.5
  PpfShape shape;
};

struct PpfCheck {
  std::optional<PpfRequest> request;  // when every check passed
  std::optional<PpfMessage> refusal;  // otherwise: the first failed check
  // The "fcenter(fs)" read-back, FloatToStr(fc): present once fc exists,
  // refused or not.
  std::optional<std::string> fcText;
};

// The checks of one run in their priority: shape of all four fields, order
// 0, fsample 0, order range, fc range, the forced zeros at 0 and 0.5 fs, and
// an alpha whose Bessel series overflows. A text that passes the shape check
// but does not convert throws common::ConvertError, as the platform's
// conversion does.
PpfCheck CheckPpfInputs(const PpfTexts& texts, bool shift90);

// A peak gain above this refuses the design.
inline constexpr f80 kPeakLimit = 1.1L;

enum class Deviation { None, Slight, Large };
// From d = peak gain - 1: above 0.00001 Large, above 0.000002 Slight.
Deviation DeviationOf(f80 peakGain);

struct PpfWarning {
  Deviation which = Deviation::None;
  PpfMessage message = PpfMessage::kDeviation;
};

struct PpfDesign {
  PpfRequest request;
  // Entries 0 .. coefNum - 1 of request.shape. Accepted: the values written
  // to "k-su.efc" and drawn, peak on the scan grid exactly 1. Refused by the
  // peak: the values with a gain of 1 at fc.
  PpfTable table{};
  std::optional<PeakResult> peak;    // once the table was scanned
  std::optional<f80> designedCentre; // DesignedCentre(peak->index), fs units
  bool accepted = false;
  std::optional<PpfMessage> refusal;   // when not accepted
  std::optional<PpfWarning> warning;   // at most one, only when accepted

  // "k-su.efc" of an accepted design: order as typed, phase, "PPF" and the
  // table's entries centre outward. The record points into `entries`.
  std::vector<common::CoefEntry> entries;
  common::CoefficientRecord Record() const;
};

// Builds the table, scans its peak, and accepts or refuses it.
PpfDesign DesignPpf(const PpfRequest& request, common::Evaluation how = {});

}  // namespace ppfdesign
