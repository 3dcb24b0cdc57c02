// The whole impulse response behind a coefficient list, and its fixed-point
// form: what an export hands to the user's own tools.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/coeffile.h"
#include "common/errors.h"
#include "common/extended.h"

namespace kit {

using common::CoefEntry;
using common::CoefPhase;
using common::CoefficientRecord;
using common::f80;

// A command-line or dialog value of the export that cannot be used throws
// common::UsageError (the programs report it as a usage error); the message
// names the value and the rule it breaks.
using common::UsageError;

// A coefficient list that does not fit its order: an invalid_argument that
// carries its message.
class TapListError : public std::invalid_argument {
 public:
  explicit TapListError(common::Message message)
      : std::invalid_argument(common::RenderAsWritten(message)), message_(std::move(message)) {}
  const common::Message& message() const { return message_; }

 private:
  common::Message message_;
};

// h[0] ... h[L-1] in the order a convolution y[i] = sum h[m] x[i-m] uses,
// L = record.order + 1 (also for a Bracklow list without its two zero end
// taps, whose record carries the order reduced by 2). The taps are arranged
// as the simulator's built-in pair is: entry k is the tap that far *after*
// the centre (a larger delay) and keeps its sign; its mirror before the centre
// has the same sign for zero phase and the reversed sign for 90 degrees, so
// that a 90-degree filter beside a zero-phase one of the same length lags it
// by 90 degrees.
//   odd order (even L, the centre between taps L/2-1 and L/2; Tarnwell and
//     odd-order Quenmoor): entry k, at distance k + 1/2, is h[L/2 + k], its
//     mirror h[L/2 - 1 - k]; the list holds L/2 entries.
//   even order (odd L, centre tap c = order/2; Bracklow and even-order
//     Quenmoor): entry 0 is h[c], entry k is h[c + k], its mirror h[c - k];
//     the list holds c + 1 entries. A 90-degree centre must be zero.
// Structural zeros and zero values give +0 on both sides. Throws
// TapListError (a std::invalid_argument) when the entry count does not fit the order or a
// 90-degree centre tap is not zero.
std::vector<f80> FullTaps(const CoefficientRecord& record);

// Index of the first tap at or after the centre: L/2 for even L (the first
// tap after the centre), (L-1)/2 for odd L (the centre tap).
inline std::size_t CentreIndex(std::size_t length) { return length / 2; }

// "BITS" or "BITS:FRAC", decimal digits only. BITS 2 to 64, FRAC 0 to 126;
// without FRAC the quantiser picks it.
struct QuantizeSpec {
  int bits = 16;
  std::optional<int> frac;
};

// Throws UsageError for anything else ("", "16:", "1", "65", "16:127",
// "+16", " 16", "16:3:1").
QuantizeSpec ParseQuantizeSpec(std::string_view text);

struct QuantizedTaps {
  int bits = 0;
  int frac = 0;
  bool fracChosen = false;            // FRAC picked by the quantiser, not given
  std::vector<std::int64_t> taps;     // same length and order as the exact taps
  std::vector<std::size_t> saturated; // indices of taps held at the word's limit, ascending
};

// q[n] = round(h[n] * 2^FRAC), halves to the even neighbour, computed exactly
// in extended precision. Without a FRAC the largest of 0 ... 126 is taken at
// which every rounded tap lies within -2^(BITS-1) ... 2^(BITS-1)-1 (FRAC 0
// when none does; FRAC 126 when all taps are zero). The half from the centre
// on is quantised and mirrored by the phase's sign rule, so symmetry or
// antisymmetry is exact and zero taps stay 0. A tap beyond the word is held
// at its limit (for 90 degrees at +-(2^(BITS-1)-1), whose mirror still fits)
// and listed in `saturated` together with its mirror.
QuantizedTaps Quantize(std::span<const f80> taps, CoefPhase phase, const QuantizeSpec& spec);

// Several tap sets of one export (a pair) at one scale: without a FRAC,
// the smallest of the FRACs each set would take alone, so that every set
// fits the word; with one, each set at it. In the order of `sets`.
struct PhasedTaps {
  std::span<const f80> taps;
  CoefPhase phase;
};
std::vector<QuantizedTaps> QuantizeTogether(std::span<const PhasedTaps> sets, const QuantizeSpec& spec);

// The quantised taps as the filter they realise: q[n] * 2^-FRAC, exact.
std::vector<f80> ScaledBack(const QuantizedTaps& quantized);

}  // namespace kit
