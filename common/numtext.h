// Text <-> number conversions shared by all programs.
//
// Every conversion here is locale-independent: the decimal separator is always
// '.', whatever the process locale says (Qt sets the locale from the
// environment at start-up, so nothing here may go through printf/strtod).
#pragma once

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "common/extended.h"

namespace common {

// Text to 32-bit signed integer: optional leading blanks, an optional sign,
// then decimal digits only. Throws ConvertError naming the text otherwise, or
// when the value is outside the 32-bit range.
std::int32_t StrToInt(const std::string& text);

// Text to extended real: optional leading/trailing blanks, an optional sign,
// digits with at most one point (at least one digit), an optional exponent
// (e/E, optional sign, digits). Correctly rounded to the nearest extended
// value. Throws ConvertError naming the text when it does not convert or is
// out of the extended range.
f80 StrToFloat(const std::string& text);

// General format: at most 15 significant digits, shortest text without
// trailing zeros, fixed notation for magnitudes from 0.00001 up to below
// 10^15, scientific otherwise ("1E-6", "1.5E-10", "2.5E20": mantissa, 'E',
// '-' only when negative, exponent without padding). Zero is "0" (never "-0").
// NaN and infinities give "NAN", "INF" and "-INF".
std::string FloatToStr(f80 value);

// A computed value shown back to the user, which may have overflowed: finite
// values as FloatToStr; an infinity as the bound it passed, ">" and the text
// of the largest finite value (">1.18973149535723E4932", "<-1.18973..."),
// and a NaN as "undefined". Never "INF" or "NAN".
std::string ReadBackText(f80 value);

std::string IntToStr(long long value);

// Fixed text with `decimals` digits after the point, right-aligned to `width`
// (never cut). Two-stage rounding: the magnitude is first taken to 17 places
// after the point (to 18 significant digits when it is 10 or more), rounded to
// nearest; the requested number of decimals is then obtained by rounding that
// digit string half up (or padding it with zeros). A minus sign only when the
// value is negative (a zero of either sign has none).
std::string FixedText(f80 value, int width, int decimals);

// Scientific text: n = width - 8 significant digits, held to 2..18; blanks up
// to width, '-' or a blank, d.ddd, 'E', sign, four exponent digits.
// FixedText-style: ScientificText(1.5, 23) == " 1.50000000000000E+0000".
std::string ScientificText(f80 value, int width);

// Round to nearest, halves to the even neighbour.
long long Round(f80 value);
// Floor and ceiling, kept in extended so that no range is lost.
f80 Floor(f80 value);
f80 Ceil(f80 value);

}  // namespace common
