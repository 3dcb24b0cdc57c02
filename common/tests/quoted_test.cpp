/*
 * Pins down the exact text that typed strings, file names and extended-precision numbers take
 * inside messages. Whole results are compared, so a change in escaping, in the 64-character cut or
 * in the wording of a note fails here. The conversion test checks that errors thrown by the number
 * parsers quote their input in the same way.
 */
#include "common/quoted.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/numtext.h"

namespace {

TEST(QuotedForMessage, EscapesWhatATerminalWouldActOnAndCutsLongTexts) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"abc", "'abc'"},
      {"", "''"},
      {" 4.5 ", "' 4.5 '"},
      {"１２", "'１２'"},                              // full-width digits are printable
      {"C:\\temp", "'C:\\temp'"},                      // a backslash stays as typed
      {"\x1b[2J\x1b[31mX", "'\\e[2J\\e[31mX'"},
      {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
      {std::string("x\0y", 3), "'x\\x00y'"},
      {"\x7f", "'\\x7F'"},
      {"\xc2\x9b" "31m", "'\\u{9B}31m'"},              // C1 CSI in UTF-8
      {"\xe2\x80\xae" "evil", "'\\u{202E}evil'"},      // right-to-left override
      {"\xff\xfe", "'\\xFF\\xFE'"},                    // not UTF-8
      {"\xc3", "'\\xC3'"},                             // cut-off sequence
      {"\xc0\xaf", "'\\xC0\\xAF'"},                    // overlong form
      {std::string(64, '9'), "'" + std::string(64, '9') + "'"},
      {std::string(65, '9'), "'" + std::string(64, '9') + "…'"},
      {std::string(100000, '7'), "'" + std::string(64, '7') + "…'"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::QuotedForMessage(c.text), c.shown) << c.text.size();
  // Characters, not bytes, are counted.
  std::string wide;
  // Each of these characters takes three bytes, so 70 of them are 210 bytes and the cut after 64
  // falls at byte 192.
  for (int i = 0; i < 70; ++i) wide += "あ";
  EXPECT_EQ(common::QuotedForMessage(wide, '"'), "\"" + wide.substr(0, 64 * 3) + "…\"");
}

TEST(QuotedForMessage, FileNamesOnTheirOwnLineAreQuotedOnlyWhenEscaped) {
  EXPECT_EQ(common::ShownFileName("a b/c.txt"), "a b/c.txt");
  EXPECT_EQ(common::ShownFileName(""), "");
  EXPECT_EQ(common::ShownFileName("\x1b[2Ja.txt"), "\"\\e[2Ja.txt\"");
  // Shortening brings the quotes back too, even though no character here needs an escape.
  EXPECT_EQ(common::ShownFileName(std::string(65, 'x')), "\"" + std::string(64, 'x') + "…\"");
}

TEST(QuotedForMessage, WrittenNoteNamesEachFileQuoted) {
  // An empty list gives no text at all, not even the separator, so the note can be appended to a
  // message unconditionally.
  EXPECT_EQ(common::WrittenNote(std::vector<std::string>{}), "");
  EXPECT_EQ(common::WrittenNote(std::vector<std::string>{"k-su.efc"}), "; \"k-su.efc\" was written");
  EXPECT_EQ(common::WrittenNote(std::vector<std::string>{"monitor.txt", "k-su.efc", "a\nb"}),
            "; \"monitor.txt\", \"k-su.efc\" and \"a\\nb\" were written");
  EXPECT_EQ(common::NotWrittenNote(std::vector<std::string>{}), "");
  EXPECT_EQ(common::NotWrittenNote(std::vector<std::string>{"p.png"}), "; \"p.png\" was not written");
  EXPECT_EQ(common::NotWrittenNote(std::vector<std::string>{"p.png", "m\x1b.svg"}),
            "; \"p.png\" and \"m\\e.svg\" were not written");
}

TEST(QuotedForMessage, ConversionMessagesShowTheTextEscaped) {
  // Returns an empty string when nothing is thrown, so a conversion that wrongly succeeds fails
  // the comparison.
  const auto messageOf = [](auto convert, const std::string& text) {
    try {
      convert(text);
    } catch (const common::ConvertError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const auto toInt = [](const std::string& t) { common::StrToInt(t); };
  const auto toFloat = [](const std::string& t) { common::StrToFloat(t); };
  EXPECT_EQ(messageOf(toInt, "abc"), "'abc' is not a valid integer value");
  EXPECT_EQ(messageOf(toInt, "\x1b[2J"), "'\\e[2J' is not a valid integer value");
  // The range is added only for well-formed numbers that do not fit; "abc" above gets the plain
  // message.
  EXPECT_EQ(messageOf(toInt, std::string(100000, '9')),
            "'" + std::string(64, '9') + "…' is not a valid integer value (outside -2147483648 to 2147483647)");
  EXPECT_EQ(messageOf(toFloat, "1e4933"), "'1e4933' is not a valid floating point value (out of range)");
  EXPECT_EQ(messageOf(toFloat, "0.5\n"), "'0.5\\n' is not a valid floating point value");
}

TEST(ReadBackText, FiniteAsFloatToStrOverflowAsItsBound) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(common::ReadBackText(0.45L), "0.45");
  // Subnormal in the 80-bit format, whose smallest normal value is about 3.4E-4932, but still not
  // zero.
  EXPECT_EQ(common::ReadBackText(1e-4940L), common::FloatToStr(1e-4940L));
  EXPECT_EQ(common::ReadBackText(std::numeric_limits<long double>::max()), "1.18973149535723E4932");
  // Infinity is shown as lying beyond the largest finite value, and the comparison sign turns
  // round for the negative one.
  EXPECT_EQ(common::ReadBackText(inf), ">1.18973149535723E4932");
  EXPECT_EQ(common::ReadBackText(-inf), "<-1.18973149535723E4932");
  EXPECT_EQ(common::ReadBackText(std::numeric_limits<long double>::quiet_NaN()), "undefined");
  // The overflow a huge passband edge over a tiny sampling frequency gives.
  const long double fpassFs = common::StrToFloat("1e4000") / common::StrToFloat("1e-4000");
  // Both operands are finite, but the quotient would be 1e8000 and overflows to infinity.
  EXPECT_EQ(common::ReadBackText(fpassFs).find("INF"), std::string::npos);
}

}  // namespace
