// Shape checks for typed numbers. They look at bytes only: a multi-byte
// character (a full-width digit, say) is several bytes none of which is a
// digit, a minus sign or a point, so it is always refused.
#pragma once

#include <string>

namespace common {

// True when the whole text is one of "0" .. "9".
bool IsDigitText(const std::string& text);

// One or more digits with at most one point, which stands neither first nor
// last; one leading '-' is set aside first unless unsignedOnly.
bool IsRealNumberText(const std::string& text, bool unsignedOnly);

// One or more digits; one leading '-' is set aside first unless unsignedOnly.
bool IsIntegerText(const std::string& text, bool unsignedOnly);

}  // namespace common
