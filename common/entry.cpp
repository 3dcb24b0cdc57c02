/*
 * Judges typed numbers by their characters alone: a permitted minus sign is set aside, the rest is
 * scanned, and no value is computed, so range is not checked.
 */
#include "common/entry.h"

#include <algorithm>

namespace common {
namespace {

// Sets aside one leading minus sign when signs are allowed.
std::string WithoutSign(const std::string& text, bool unsignedOnly) {
  // Only one sign goes, so "--5" keeps a minus and is refused by the scan.
  if (!unsignedOnly && !text.empty() && text[0] == '-') return text.substr(1);
  return text;
}

bool IsDigitChar(char c) { return IsDigitText(std::string(1, c)); }

}  // namespace

bool IsDigitText(const std::string& text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

bool IsRealNumberText(const std::string& text, bool unsignedOnly) {
  const std::string copy = WithoutSign(text, unsignedOnly);
  // Catches "" and a lone "-", and makes front() and back() below valid.
  if (copy.empty()) return false;
  bool result = std::all_of(copy.begin(), copy.end(), [](char c) { return IsDigitChar(c) || c == '.'; });
  if (result && std::count(copy.begin(), copy.end(), '.') > 1) result = false;
  if (copy.front() == '.' || copy.back() == '.') result = false;
  return result;
}

bool IsIntegerText(const std::string& text, bool unsignedOnly) {
  const std::string copy = WithoutSign(text, unsignedOnly);
  // all_of is true for an empty range, hence the separate test.
  return !copy.empty() && std::all_of(copy.begin(), copy.end(), IsDigitChar);
}

}  // namespace common
