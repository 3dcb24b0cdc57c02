// The coefficient file "k-su.efc" handed on by every completed design.
#pragma once

#include <span>
#include <string>

#include "common/numtext.h"

namespace common {

enum class CoefPhase { Zero, Shift90 };            // "zero", "shift90"
enum class CoefCharacter { LPF, HPF, BPF, PPF };

// One entry of the coefficient list: a value, or a zero by construction
// (written as " 0" rather than as a formatted number).
struct CoefEntry {
  f80 value = 0;
  bool structuralZero = false;
};

struct CoefficientRecord {
  int order = 0;
  CoefPhase phase = CoefPhase::Zero;
  CoefCharacter character = CoefCharacter::LPF;
  // First entry = the tap nearest the centre, last = the outermost tap.
  std::span<const CoefEntry> entries;
};

inline constexpr const char* kCoefficientFileName = "k-su.efc";

// The whole file text, CRLF line ends included.
std::string CoefficientFileText(const CoefficientRecord& record);

// Writes CoefficientFileText to "k-su.efc" in the working directory, replacing
// any previous file only once the new one is complete (InOutError otherwise).
void WriteCoefficientFile(const CoefficientRecord& record);

}  // namespace common
