/*
 * Builds the whole text of the coefficient file in memory, header lines first and then one line
 * per entry, and only then hands it on to replace the file.
 */
#include "common/coeffile.h"

#include "common/textfile.h"

namespace common {
namespace {

const char* PhaseWord(CoefPhase p) { return p == CoefPhase::Zero ? "zero" : "shift90"; }

const char* CharacterWord(CoefCharacter c) {
  switch (c) {
    case CoefCharacter::LPF: return "LPF";
    case CoefCharacter::HPF: return "HPF";
    case CoefCharacter::BPF: return "BPF";
    case CoefCharacter::PPF: return "PPF";
  }
  return "";
}

}  // namespace

std::string CoefficientFileText(const CoefficientRecord& record) {
  std::string out;
  const auto line = [&out](const std::string& text) { out += text + "\r\n"; };
  line("name : ");
  line("order : " + IntToStr(record.order));
  line(std::string("phase : ") + PhaseWord(record.phase));
  line(std::string("character : ") + CharacterWord(record.character));
  // Structural zeros are counted too, so the number matches the list lines below.
  line("coefNum : " + IntToStr(static_cast<long long>(record.entries.size())));
  line("coefType : real");
  line("coefList :");
  // 0.25 becomes a blank and 0.250000000000000000, 21 characters in all. FixedText keeps at most
  // 17 places before padding, so the 18th decimal is always 0.
  for (const CoefEntry& e : record.entries) {
    // A zero of either sign is written without a minus sign.
    line(e.structuralZero ? " 0" : FixedText(e.value == 0 ? 0.0L : e.value, 21, 18));
  }
  line("end;");
  line("");
  line("");
  return out;
}

void WriteCoefficientFile(const CoefficientRecord& record) {
  ReplaceFileContent(kCoefficientFileName, CoefficientFileText(record));
}

}  // namespace common
