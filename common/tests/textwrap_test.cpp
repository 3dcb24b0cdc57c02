/*
 * Checks line wrapping and width counting for text that mixes ASCII with Japanese. Widths are
 * display columns, not bytes or characters.
 */
#include "common/textwrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines break at blanks, and between wide characters where Japanese allows:
// never before a closing mark, never after an opening one.
TEST(WrapColumns, BreaksWhereTheLanguageAllows) {
  // In the comma row, five wide characters fill all 10 columns, but the comma would then start the
  // next line, so お moves down with it and the first line ends at 8. A word wider than the line
  // stays whole and overflows, and empty text gives no lines.
  const struct {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } rows[] = {
      {"blanks", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"exactly the width", "aaa bbb", 7, {"aaa bbb"}},
      {"blanks at a break go", "aaa   bbb", 4, {"aaa", "bbb"}},
      {"a word longer than the line", "abcdefghij kl", 4, {"abcdefghij", "kl"}},
      {"a line break kept", "a\nb c", 10, {"a", "b c"}},
      {"wide characters count two", "あいうえお", 6, {"あいう", "えお"}},
      {"no line starts with a comma", "あいうえお、かきくけこ", 10, {"あいうえ", "お、かきく", "けこ"}},
      {"no line starts with a closing bracket", "あいう）えお", 6, {"あい", "う）え", "お"}},
      {"no line ends with an opening bracket", "あい（うえ）", 6, {"あい", "（う", "え）"}},
      {"ASCII beside Japanese", "2^FRAC 倍した BITS ビット", 10, {"2^FRAC 倍", "した BITS", "ビット"}},
      {"empty", "", 10, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(common::WrapColumns(row.text, row.width), row.lines);
  }
}

TEST(DisplayColumns, CountsWideCharactersTwice) {
  EXPECT_EQ(common::DisplayColumns("abc"), 3);
  // Three wide characters and an ASCII colon: 3 * 2 + 1 = 7.
  EXPECT_EQ(common::DisplayColumns("使い方:"), 7);
  EXPECT_EQ(common::DisplayColumns("ｏｒｄｅｒ"), 10);  // full-width Latin
  EXPECT_EQ(common::DisplayColumns("～（）"), 6);
}

}  // namespace
