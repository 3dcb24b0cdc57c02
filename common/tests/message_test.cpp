/*
 * Checks how a message becomes text: FillTemplate puts arguments into numbered places, Render
 * words a Message in a chosen language, and a ConvertError carries a Message whose as-written form
 * is its what(). Several inputs hold percent signs on purpose, since an argument already filled in
 * must not be taken for template text. ParseLanguage, which turns a code or locale name into a
 * Language, is tested last.
 */
#include "common/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/messages.h"
#include "common/numtext.h"
#include "common/quoted.h"

namespace {

using common::Language;
using common::Message;
using common::MessageArg;
namespace msg = common::msg;

TEST(FillTemplate, PutsEachArgumentInOnceAndNeverRereadsIt) {
  // The rows pin down the percent sign: %% gives one percent, while a number with no argument, as
  // %3 when one is given, and a percent with no digit after it stay as they are.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> args;
    std::string filled;
  } cases[] = {
      {"in order", "%1 and %2", {"a", "b"}, "a and b"},
      {"out of order", "%2 before %1", {"a", "b"}, "b before a"},
      {"twice", "%1/%1", {"x"}, "x/x"},
      {"an argument holding a placeholder", "%1 then %2", {"%2", "b"}, "%2 then b"},
      {"an argument holding a percent", "%1%", {"50"}, "50%"},
      {"percent percent", "100%% of %1", {"it"}, "100% of it"},
      {"no such argument", "%1 %3", {"a"}, "a %3"},
      {"a lone percent at the end", "%1 %", {"a"}, "a %"},
      {"multibyte around", "ファイル %1 に書き込めません", {"\"a\""}, "ファイル \"a\" に書き込めません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::FillTemplate(c.text, c.args), c.filled);
  }
}

TEST(Render, QuotesTypedTextsAndWordsNestedMessagesInTheSameLanguage) {
  // The path holds %2 while a real second argument exists, so a second pass over the filled text
  // would put the system error inside the file name. That error is a plain string and stays
  // English in the Japanese rendering.
  const Message m(msg::kCannotCreate, {MessageArg::Typed("nodir/a%2.txt", '"'), std::string("No such file or directory")});
  EXPECT_EQ(common::RenderAsWritten(m), "Cannot create file \"nodir/a%2.txt\": No such file or directory");
  EXPECT_EQ(common::Render(m, Language::English), "Cannot create file \"nodir/a%2.txt\": No such file or directory");
  EXPECT_EQ(common::Render(m, Language::Japanese), "ファイル \"nodir/a%2.txt\" を作成できません: No such file or directory");

  // A control character typed by the user is escaped, not sent raw.
  EXPECT_EQ(common::RenderAsWritten(Message(msg::kNotInteger, {MessageArg::Typed("1\x1b[2J")})),
            "'1\\e[2J' is not a valid integer value");

  // Three names need both list joins, the comma and the final "and"; a%1.h would come out changed
  // if the nested list were filled again with the outer message.
  const std::vector<std::string> files = {"monitor.txt", "k-su.efc", "a%1.h"};
  const Message late = common::WrittenAfter(m, files);
  EXPECT_EQ(common::RenderAsWritten(late),
            "Cannot create file \"nodir/a%2.txt\": No such file or directory; \"monitor.txt\", \"k-su.efc\" and "
            "\"a%1.h\" were written");
  EXPECT_EQ(common::Render(late, Language::Japanese),
            "ファイル \"nodir/a%2.txt\" を作成できません: No such file or directory（\"monitor.txt\"、\"k-su.efc\" と "
            "\"a%1.h\" は書き込み済みです）");
  EXPECT_EQ(common::WrittenNote(std::vector<std::string>{"k-su.efc"}), "; \"k-su.efc\" was written");
  EXPECT_EQ(common::WrittenNote(std::vector<std::string>{}), "");
}

TEST(Render, ErrorsCarryTheirMessageAndWhatIsItAsWritten) {
  try {
    common::StrToInt("%1x");
    FAIL() << "no ConvertError";
  } catch (const common::ConvertError& e) {
    // Compared by address: the error must refer to the kNotInteger object itself, not to a copy
    // with equal wording.
    EXPECT_EQ(&e.message().id(), &msg::kNotInteger);
    ASSERT_EQ(e.message().args().size(), 1u);
    // The argument keeps the raw input; the quotes appear only in the rendered text.
    EXPECT_EQ(e.message().args()[0].text(), "%1x");
    EXPECT_STREQ(e.what(), "'%1x' is not a valid integer value");
    EXPECT_EQ(common::Describe(e, Language::Japanese), "'%1x' は有効な整数値ではありません");
  }
  // An exception without a Message has nothing to translate, so even in Japanese its what() comes
  // back.
  const std::runtime_error plain("plain words");
  EXPECT_EQ(common::Describe(plain, Language::Japanese), "plain words");
}

TEST(ParseLanguage, TakesTheTwoCodesAndLocaleNamesOnly) {
  const struct {
    const char* text;
    // In these rows a code counts when the text ends there or goes on with _ or -: en_GB and en-US
    // are English, english is not. nullopt marks a text that names neither language.
    std::optional<Language> language;
  } cases[] = {
      {"ja", Language::Japanese}, {"ja_JP.UTF-8", Language::Japanese}, {"en", Language::English},
      {"en_GB", Language::English}, {"en-US", Language::English},    {"", std::nullopt},
      {"e", std::nullopt},          {"english", std::nullopt},       {"C.UTF-8", std::nullopt},
      {"de_DE", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::ParseLanguage(c.text), c.language);
  }
}

}  // namespace
