/*
 * Table-driven checks of the predicates that judge typed number text. Each row pairs a text with
 * the expected verdict, and SCOPED_TRACE names the text of a failing row. The second argument of
 * the integer and real checks forbids the minus sign when true. The predicates judge the form of
 * the whole text: blanks are not trimmed.
 */
#include "common/entry.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  bool expected;
};

const char kFullWidthDigits[] = "\xef\xbc\x91\xef\xbc\x92";  // "１２" in UTF-8

TEST(IsDigitText, OnlyOneDigitCharacter) {
  // The last row is a full-width one, a digit to a reader but three bytes in UTF-8, and is
  // refused.
  const Case cases[] = {{"7", true}, {"0", true}, {"9", true}, {"", false}, {"77", false},
                        {"a", false}, {"-", false}, {".", false}, {" ", false}, {"\xef\xbc\x91", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::IsDigitText(c.text), c.expected);
  }
}

TEST(IsIntegerText, SignAllowed) {
  // Leading zeros pass, a plus sign does not. The twenty-digit row passes although it exceeds 64
  // bits, so an accepted text may still be refused by StrToInt.
  const Case cases[] = {{"0", true},    {"007", true},   {"123", true},  {"-12", true},
                        {"", false},    {"-", false},    {"--1", false}, {"+1", false},
                        {"1.0", false}, {"1e3", false},  {" 1", false},  {"1 ", false},
                        {kFullWidthDigits, false},       {"99999999999999999999", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::IsIntegerText(c.text, false), c.expected);
  }
}

TEST(IsIntegerText, UnsignedOnly) {
  const Case cases[] = {{"-12", false}, {"-", false}, {"12", true}, {kFullWidthDigits, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::IsIntegerText(c.text, true), c.expected);
  }
}

TEST(IsRealNumberText, SignAllowed) {
  // The point needs a digit on both sides, so ".5" and "5." fail. Exponents are refused here
  // although StrToFloat converts "1e3".
  const Case cases[] = {{"3", true},     {"0.5", true},   {"2.25", true},  {"007.0", true}, {"-0.5", true},
                        {"", false},     {"-", false},    {".5", false},   {"5.", false},   {"-.5", false},
                        {"1.2.3", false}, {"1..2", false}, {"0,5", false},  {"+0.5", false}, {"1e-3", false},
                        {" 0.5", false}, {"0.5 ", false}, {".", false},    {"--0.5", false},
                        {kFullWidthDigits, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::IsRealNumberText(c.text, false), c.expected);
  }
}

TEST(IsRealNumberText, UnsignedOnly) {
  const Case cases[] = {{"-0.5", false}, {"0.5", true}, {"-", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::IsRealNumberText(c.text, true), c.expected);
  }
}

}  // namespace
