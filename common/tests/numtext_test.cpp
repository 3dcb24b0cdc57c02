/*
 * Fixes the exact text and rounding of the conversions between numbers and strings. Expectations
 * compare whole strings, so blanks, exponent width and trailing zeros all count. StrToInt and
 * StrToFloat must refuse bad text with ConvertError, while FloatToStr, FixedText and
 * ScientificText each have their own layout. One test switches the numeric locale of the whole
 * process and puts it back for those that follow.
 */
#include "common/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

using common::f80;

TEST(StrToInt, ConvertsAndRefuses) {
  EXPECT_EQ(common::StrToInt("39"), 39);
  EXPECT_EQ(common::StrToInt("-5"), -5);
  EXPECT_EQ(common::StrToInt("007"), 7);
  EXPECT_EQ(common::StrToInt("2147483647"), 2147483647);
  // Spelled as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(common::StrToInt("-2147483648"), -2147483647 - 1);
  // The list exceeds both limits by one and holds texts with a valid start, such as "12a" and "1
  // ", of which no prefix may be converted.
  for (const char* bad : {"", "-", "abc", "1.5", "12a", "2147483648", "-2147483649", "99999999999999999999", "1 "}) {
    SCOPED_TRACE(bad);
    try {
      common::StrToInt(bad);
      ADD_FAILURE() << "converted";
    } catch (const common::ConvertError& e) {
      // The message must quote the refused text in single quotes, which for the empty text means
      // ''.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos) << e.what();
    }
  }
}

TEST(StrToFloat, ConvertsCorrectlyRoundedAndRefuses) {
  EXPECT_EQ(common::StrToFloat("0.45"), 0.45L);
  EXPECT_EQ(common::StrToFloat("-0.1"), -0.1L);
  EXPECT_EQ(common::StrToFloat("1e3"), 1000.0L);
  EXPECT_EQ(common::StrToFloat("7.000"), 7.0L);
  // The C library's strtold would accept "0x10", "inf" and "nan", so a conversion resting on it
  // has to exclude them itself. "1e99999" is well formed but beyond the range of a long double.
  for (const char* bad : {"", "abc", ".", "1e", "1.2.3", "0x10", "inf", "nan", "1e99999", "0,5"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(common::StrToFloat(bad), common::ConvertError);
  }
}

// A locale with a decimal comma, compiled for the test when the machine has
// none installed.
bool UseCommaLocale() {
  // setlocale both tests for the locale and switches to it, so after a true result the comma is
  // already in force.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return true;
  const std::string dir = ::testing::TempDir() + "numtext_locales";
  const std::string cmd = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                          "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  // glibc looks for compiled locales under LOCPATH, so this must precede the second setlocale. The
  // variable stays set for the rest of the process.
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(Conversions, IgnoreTheProcessLocale) {
  if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  // Makes sure the comma is really active, since the checks below would prove nothing under a
  // decimal point.
  ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
  EXPECT_EQ(common::StrToFloat("0.5"), 0.5L);
  EXPECT_THROW(common::StrToFloat("0,5"), common::ConvertError);
  EXPECT_EQ(common::FloatToStr(0.5L), "0.5");
  EXPECT_EQ(common::FloatToStr(1.5e-10L), "1.5E-10");
  EXPECT_EQ(common::FixedText(0.5L, 21, 18), " 0.500000000000000000");
  EXPECT_EQ(common::ScientificText(1.5L, 23), " 1.50000000000000E+0000");
  // The setting is process-wide, and later tests in the same run would inherit the comma.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(FloatToStr, GeneralFormat) {
  // At most 15 significant digits, without trailing zeros: 1/3 gives fifteen threes. The exponent
  // form begins below 0.00001 and at 1E15, so 0.0000099 becomes 9.9E-6 while the fifteen-digit
  // 123456789012345 stays plain. The last row lies a hair under 0.45 and rounds back to it.
  const struct {
    f80 value;
    const char* text;
  } cases[] = {
      {0.45L, "0.45"}, {0.381L, "0.381"}, {0.0L, "0"}, {-0.0L, "0"}, {95, "95"}, {-5, "-5"},
      {0.05L, "0.05"}, {1.0L / 3, "0.333333333333333"}, {2.0L / 3, "0.666666666666667"},
      {0.00001L, "0.00001"}, {0.0000123L, "0.0000123"}, {0.0000099L, "9.9E-6"}, {0.000001L, "1E-6"}, {1.5e-10L, "1.5E-10"},
      {123456789012345.0L, "123456789012345"}, {1e15L, "1E15"}, {2.5e20L, "2.5E20"},
      {0.1905L, "0.1905"}, {0.1235L, "0.1235"}, {-0.25L, "-0.25"}, {0.119L, "0.119"},
      {0.45L * 0.99999999999999999L, "0.45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::FloatToStr(c.value), c.text);
  }
}

TEST(FixedText, TwoStageRounding) {
  // Fractions are first rounded to 17 places and then to the places asked for.
  // 0.123444999999999999 becomes 0.12344500000000000 and then 0.12345, where a single rounding
  // would give 0.12344. The width only pads on the left: 1.5 with width 8 gets four blanks, and a
  // width of 0 lets the text take the room it needs.
  const struct {
    f80 value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {0.5L, 21, 18, " 0.500000000000000000"},
      {-0.25L, 21, 18, "-0.250000000000000000"},
      {0.0L, 21, 18, " 0.000000000000000000"},
      {1.0L / 3, 21, 18, " 0.333333333333333330"},
      {2.0L / 3, 21, 18, " 0.666666666666666670"},
      {-2.0L / 3, 21, 18, "-0.666666666666666670"},
      {4e-18L, 21, 18, " 0.000000000000000000"},
      {1e-17L, 21, 18, " 0.000000000000000010"},
      {2.0L / 3, 0, 5, "0.66667"},       // from 0.66666666666666667, half up
      {0.123444999999999999L, 0, 5, "0.12345"},  // 17 places give ...45000, then half up
      {9.9999999999999999999L, 0, 3, "10.000"},
      {1.5L, 8, 2, "    1.50"},
      {123.456L, 0, 3, "123.456"},
      {12345.5L, 0, 0, "12346"},
      {1e20L, 0, 2, "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::FixedText(c.value, c.width, c.decimals), c.text);
  }
}

TEST(ScientificText, WidthGivesDigits) {
  // The sign column, the point and the six characters of the exponent take 8 of the width, and the
  // rest are digits: 23 leaves 15, and 12 leaves 4, as in 1.230.
  EXPECT_EQ(common::ScientificText(1.5L, 23), " 1.50000000000000E+0000");
  EXPECT_EQ(common::ScientificText(-1.5L, 23), "-1.50000000000000E+0000");
  EXPECT_EQ(common::ScientificText(0.0L, 23), " 0.00000000000000E+0000");
  EXPECT_EQ(common::ScientificText(-0.0L, 23), " 0.00000000000000E+0000");
  EXPECT_EQ(common::ScientificText(3.2143e-4L, 23), " 3.21430000000000E-0004");
  EXPECT_EQ(common::ScientificText(1.0L / 3, 23), " 3.33333333333333E-0001");
  EXPECT_EQ(common::ScientificText(123.0L, 12), " 1.230E+0002");
  EXPECT_EQ(common::ScientificText(2.0L / 3, 5), " 6.7E-0001");  // at least 2 digits
  // 18 digits make 26 characters, so 14 blanks are added before the sign column.
  EXPECT_EQ(common::ScientificText(1.0L / 3, 40).size(), 40u);      // at most 18 digits, then blanks
  EXPECT_EQ(common::ScientificText(1.0L / 3, 40), "               3.33333333333333333E-0001");
}

TEST(Rounding, HalvesToEven) {
  // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2. 1e30, far beyond 64 bits, gives
  // 2^62 with the sign kept instead of overflowing.
  const struct {
    f80 value;
    long long rounded;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {0.49999999999999999L, 0}, {2.6L, 3}, {-2.6L, -3}, {1e30L, 1LL << 62}, {-1e30L, -(1LL << 62)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(common::Round(c.value), c.rounded);
  }
  // Floor goes towards minus infinity, where cutting off the fraction would give 0.
  EXPECT_EQ(common::Floor(-0.5L), -1);
  EXPECT_EQ(common::Ceil(0.38100000001L), 1);
  EXPECT_EQ(common::IntToStr(-42), "-42");
}

}  // namespace
