// Reading a coefficient file back for the analysis window's comparison
// overlay: our exports (txt, csv, json), "k-su.efc", and plain text with one
// number per line. Whatever the file holds, the reader either returns taps it
// checked or throws CoefReadError with a message that says what is wrong and
// where; it never reads more than kMaxCoefficientFileBytes.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "kit/analysis.h"

namespace kit {

class CoefReadError : public common::MessageError {
 public:
  using common::MessageError::MessageError;
};

inline constexpr std::size_t kMaxCoefficientFileBytes = 16 << 20;
inline constexpr std::size_t kMaxCoefficientTaps = 65536;

struct CoefficientFile {
  std::string format;  // "k-su.efc", "json", "csv" or "text"
  std::vector<f80> taps;  // h[0..L-1], convolution order
  CoefPhase phase = CoefPhase::Zero;
  // A list of whole numbers of which some exceed 1 is a quantised export
  // (txt or csv of BITS-bit integers, tap * 2^FRAC): the taps are scaled back
  // by 2^-FRAC, FRAC the power of two nearest the peak gain of the integers,
  // as every design of these programs has a peak gain of 1.
  std::optional<int> fracGuessed;
};

// The taps of a file's text. The format is told by its content: "k-su.efc"
// by its "coefList :" header, JSON by a leading '{', our CSV by its "n,h"
// header, anything else as one number per line. Taps of a plain list must be
// mirrored (zero phase) or mirrored with the sign reversed (90 degrees).
CoefficientFile ParseCoefficientText(std::string_view text);

// Reads the file at `path` and parses it; messages start with the quoted
// file name.
CoefficientFile ReadCoefficientFile(const std::string& path);

// The refusal of a text longer than kMaxCoefficientFileBytes.
common::Message TooLarge();

}  // namespace kit
