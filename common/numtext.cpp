/*
 * Converts text to numbers and numbers to text. The parsers check the syntax character by
 * character before a value is returned, and throw ConvertError with the text as typed. The
 * formatters get rounded decimal digits from std::to_chars, mostly through ToDecimal, and place
 * sign, point, zeros and exponent themselves. Infinities, NaN and, where needed, zero are handled
 * before that, since ToDecimal takes finite non-zero values.
 */
#include "common/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "common/quoted.h"

namespace common {
namespace {

// Round saturates here, well inside long long, so neither its cast nor its final increment can
// overflow.
constexpr long long kRoundLimit = 1LL << 62;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits and exponent of |value| (finite, non-zero) rounded to
// `significant` digits: value ~ 0.d1d2... x 10^(exponent + 1).
struct Decimal {
  std::string digits;
  int exponent = 0;  // of the first digit
};

// Scientific format puts one digit before the point, so the precision is one less than the digits
// wanted. to_chars carries into the exponent itself: 9.996 at 3 digits prints as 1.00e+01, giving
// digits "100" and exponent 1.
Decimal ToDecimal(f80 magnitude, int significant) {
  char buf[128];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
  std::string s(buf, res.ptr);
  Decimal d;
  const auto e = s.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (IsDigit(s[i])) d.digits += s[i];
  d.exponent = std::atoi(s.c_str() + e + 1);
  return d;
}

// Adds one unit in the last place of a digit string; returns the carry.
bool IncrementDigits(std::string& digits) {
  // Nines turn to 0 and the carry moves left: "199" becomes "200". "999" becomes "000" and returns
  // true, and the caller must put the leading 1 in front.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t first = i;
  long long value = 0;
  bool inRange = true;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 keeps the next multiplication from overflowing while the
    // loop still reads the remaining digits, so "99999999999x" is reported as no integer and not
    // as out of range.
    if (value > 2147483648LL) inRange = false, value = 2147483648LL;
  }
  if (i == first || i != text.size()) throw ConvertError(Message(msg::kNotInteger, {MessageArg::Typed(text)}));
  if (negative) value = -value;
  if (!inRange || value > 2147483647LL)
    throw ConvertError(Message(msg::kIntegerRange, {MessageArg::Typed(text)}));
  return static_cast<std::int32_t>(value);
}

f80 StrToFloat(const std::string& text) {
  const auto fail = [&text]() { return ConvertError(Message(msg::kNotReal, {MessageArg::Typed(text)})); };
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string body = text.substr(b, e - b);
  std::size_t i = 0;
  if (i < body.size() && (body[i] == '-' || body[i] == '+')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++mantissaDigits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && IsDigit(body[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) throw fail();
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '-' || body[i] == '+')) ++i;
    const std::size_t expFirst = i;
    while (i < body.size() && IsDigit(body[i])) ++i;
    if (i == expFirst) throw fail();
  }
  if (i != body.size()) throw fail();
  // strtold_l alone would also accept "inf", "nan" and hexadecimal, which the scan has ruled out.
  // Too large a value comes back infinite and is refused below; too small a one shrinks towards
  // zero and is accepted.
  const f80 value = strtold_l(body.c_str(), nullptr, CLocale());
  if (!std::isfinite(value)) throw ConvertError(Message(msg::kRealRange, {MessageArg::Typed(text)}));
  return value;
}

std::string FloatToStr(f80 value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  Decimal d = ToDecimal(std::fabs(value), 15);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // The exponent is that of the rounded digits, so 999999999999999.9 has become 1 with exponent 15
  // and prints as "1E15". In the fixed range, 0.00125 ("125", -3) gives "0." + "00" + "125", 1500
  // ("15", 3) gets two zeros, and 1234.5 is split after four digits.
  if (d.exponent >= -5 && d.exponent < 15) {
    if (d.exponent < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (n <= d.exponent + 1) {
      out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
             d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
  }
  out += d.digits.substr(0, 1);
  if (n > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  return out + "E" + std::to_string(d.exponent);
}

std::string ReadBackText(f80 value) {
  if (std::isfinite(value)) return FloatToStr(value);
  if (std::isnan(value)) return "undefined";
  const std::string largest = FloatToStr(std::numeric_limits<f80>::max());
  return value > 0 ? ">" + largest : "<-" + largest;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FixedText(f80 value, int width, int decimals) {
  const f80 magnitude = std::fabs(value);
  std::string intPart, fracPart;
  char buf[6000];
  if (!std::isfinite(value)) return PadLeft(FloatToStr(value), width);
  if (magnitude < 10) {
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 17);
    std::string s(buf, res.ptr);
    const auto point = s.find('.');
    intPart = s.substr(0, point);
    fracPart = s.substr(point + 1);
  } else {
    const Decimal d = ToDecimal(magnitude, 18);
    const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
    // The 18 digits may not reach the point: 1E20 needs 21 integer digits, so three zeros follow.
    if (intDigits >= d.digits.size()) {
      intPart = d.digits + std::string(intDigits - d.digits.size(), '0');
    } else {
      intPart = d.digits.substr(0, intDigits);
      fracPart = d.digits.substr(intDigits);
    }
  }
  const std::size_t want = static_cast<std::size_t>(std::max(decimals, 0));
  if (fracPart.size() <= want) {
    fracPart.append(want - fracPart.size(), '0');
  } else {
    // Only the first dropped digit decides, and the magnitude is what is rounded: -2.5 without
    // decimals gives "-3".
    const bool up = fracPart[want] >= '5';
    fracPart.resize(want);
    if (up) {
      // Joined so that a carry can cross the point: 9.996 with two decimals makes "999", then
      // "000" with a carry, then "1000", split again into "10" and "00".
      std::string all = intPart + fracPart;
      if (IncrementDigits(all)) all.insert(all.begin(), '1');
      intPart = all.substr(0, all.size() - want);
      fracPart = all.substr(all.size() - want);
    }
  }
  std::string out = value < 0 ? "-" : "";
  out += intPart;
  if (want > 0) out += "." + fracPart;
  return PadLeft(out, width);
}

std::string ScientificText(f80 value, int width) {
  // Sign, point, E, exponent sign and four exponent digits take the other 8 characters: width 23
  // leaves 15 digits.
  const int n = std::clamp(width - 8, 2, 18);
  if (!std::isfinite(value)) return PadLeft(FloatToStr(value), width);
  std::string out = value < 0 ? "-" : " ";
  int exponent = 0;
  if (value == 0) {
    out += "0." + std::string(static_cast<std::size_t>(n - 1), '0');
  } else {
    const Decimal d = ToDecimal(std::fabs(value), n);
    out += d.digits.substr(0, 1) + "." + d.digits.substr(1);
    exponent = d.exponent;
  }
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 4) e.insert(0, 4 - e.size(), '0');
  out += std::string("E") + (exponent < 0 ? "-" : "+") + e;
  return PadLeft(out, width);
}

long long Round(f80 value) {
  if (std::isnan(value)) return -kRoundLimit;
  if (value >= static_cast<f80>(kRoundLimit)) return kRoundLimit;
  if (value <= -static_cast<f80>(kRoundLimit)) return -kRoundLimit;
  const f80 lower = std::floor(value);
  const f80 rest = value - lower;  // exact below 2^63
  long long result = static_cast<long long>(lower);
  // Measured from the floor, -2.5 gives lower -3 and rest 0.5; -3 is odd, so the result is -2. The
  // parity test compares with 0 because an odd negative leaves -1.
  if (rest > 0.5L || (rest == 0.5L && (result % 2 != 0))) ++result;
  return result;
}

f80 Floor(f80 value) { return std::floor(value); }
f80 Ceil(f80 value) { return std::ceil(value); }

}  // namespace common
