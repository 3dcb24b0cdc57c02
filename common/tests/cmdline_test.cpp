/*
 * Feeds whole argument lists to ParseCommandLine and compares either the printed fault or the
 * values read. Table supplies options of differing scopes and value rules, and the tests share it.
 * The first test runs one command line per row; the others check that reading goes on after a
 * fault and that a fault can be rendered in both languages.
 */
#include "common/cmdline.h"

#include <gtest/gtest.h>

#include "common/messages.h"

#include <string>
#include <vector>

namespace {

using common::Option;

// Scopes decide what may stand together: --order, with the default scope, is refused without
// --batch; --help and --version accept only --lang beside them; --desktop goes without --batch.
// The expected texts depend on valueName and choices, as in "needs a value TEXT" and "give fast or
// exchange".
std::vector<Option> Table() {
  return {
      {.name = "--batch", .scope = Option::Scope::Start},
      {.name = "--order", .valueName = "TEXT"},
      {.name = "--flag"},
      {.name = "--export", .valueName = "FORMAT:FILE"},
      {.name = "--engine", .valueName = "fast|exchange", .complete = Option::Complete::Choices,
       .choices = {"fast", "exchange"}},
      {.name = "--level", .valueName = "N",
       .check = [](const std::string& v) -> std::optional<common::Message> {
         // No message means the value is taken. Otherwise the returned text follows the option and
         // its quoted value: --level=3 prints --level "3": give 1 or 2.
         if (v == "1" || v == "2") return std::nullopt;
         return common::Message(common::msg::kVerbatim, {"give 1 or 2"});
       }},
      {.name = "--lang", .valueName = "ja|en", .scope = Option::Scope::Any, .complete = Option::Complete::Choices,
       .choices = {"ja", "en"}},
      {.name = "--desktop", .scope = Option::Scope::Start},
      {.name = "--help", .scope = Option::Scope::Alone, .shortName = "-h"},
      {.name = "--version", .scope = Option::Scope::Alone},
  };
}

// Each command line: the fault it is refused with (as printed), or none and
// what was read.
TEST(ParseCommandLine, EachLineGivesItsOptionsOrItsFirstFault) {
  // Rows with an error leave read empty, so for them the text alone is checked. Options are looked
  // up by long name: -h is read back as --help, while a fault repeats the spelling typed, '-h'.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: taken
    std::vector<std::pair<std::string, std::string>> read = {};
  } rows[] = {
      {"nothing", {}, ""},
      {"value apart", {"--batch", "--order", "39"}, "", {{"--order", "39"}}},
      {"value after =", {"--batch", "--order=39"}, "", {{"--order", "39"}}},
      {"empty value", {"--batch", "--order="}, "", {{"--order", ""}}},
      {"a value that looks like an option", {"--batch", "--order", "--flag"}, "", {{"--order", "--flag"}}},
      {"dash as a value", {"--batch", "--export", "json:-"}, "", {{"--export", "json:-"}}},
      {"last of a repeated value wins", {"--batch", "--order", "3", "--order", "5"}, "", {{"--order", "5"}}},
      {"flag", {"--batch", "--flag"}, "", {{"--flag", ""}}},
      {"choice", {"--batch", "--engine", "fast"}, "", {{"--engine", "fast"}}},
      {"-- alone ends the line", {"--batch", "--"}, ""},
      {"help with a language", {"--lang", "en", "-h"}, "", {{"--help", ""}, {"--lang", "en"}}},
      {"window options", {"--desktop", "--lang", "ja"}, "", {{"--desktop", ""}}},
      {"unknown option", {"--batch", "--bogus%2"}, "unknown option '--bogus%2'"},
      {"unknown option with a value", {"--batch", "--bogus=1"}, "unknown option '--bogus=1'"},
      {"control characters escaped", {"--batch", "--x\x1b[2J"}, "unknown option '--x\\e[2J'"},
      {"unknown short option", {"--batch", "-x"}, "unknown option '-x'"},
      {"a word", {"--batch", "order"}, "unexpected argument 'order': the program takes options only"},
      {"a lone dash", {"--batch", "-"}, "unexpected argument '-': the program takes options only"},
      {"an option after --", {"--batch", "--", "--flag"},
       "unexpected argument '--flag': the program takes options only"},
      {"flag with a value", {"--batch", "--flag=yes"}, "option '--flag' takes no value"},
      {"missing value", {"--batch", "--order"}, "option '--order' needs a value TEXT"},
      {"bad choice", {"--batch", "--engine", "slow"}, "--engine \"slow\": give fast or exchange"},
      {"bad checked value", {"--batch", "--level=3"}, "--level \"3\": give 1 or 2"},
      {"bad value quoted escaped", {"--batch", "--level", "\n"}, "--level \"\\n\": give 1 or 2"},
      {"the first fault wins", {"--batch", "--bogus", "--engine", "slow"}, "unknown option '--bogus'"},
      {"a batch option without --batch", {"--order", "39"}, "option '--order' works only with --batch"},
      {"version with another option", {"--version", "--batch"}, "option '--version' takes no other option than --lang"},
      {"help and version", {"--help", "--version"}, "option '--help' takes no other option than --lang"},
      {"short help and a flag", {"--batch", "-h"}, "option '-h' takes no other option than --lang"},
  };
  const std::vector<Option> table = Table();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const common::ParsedCommandLine parsed = common::ParseCommandLine(table, row.args);
    if (row.error.empty()) {
      // The text after << is evaluated only when the check fails, that is, when error holds a
      // value to dereference.
      EXPECT_FALSE(parsed.error.has_value()) << parsed.error->what();
    } else {
      // ASSERT ends the whole test and leaves later rows unrun, because the next line dereferences
      // error.
      ASSERT_TRUE(parsed.error.has_value());
      EXPECT_EQ(std::string(parsed.error->what()), row.error);
    }
    for (const auto& [name, value] : row.read) EXPECT_EQ(parsed.args.Get(name), value) << name;
  }
}

TEST(ParseCommandLine, KeepsEveryValueOfARepeatedOptionAndReadsPastAFault) {
  // The unknown option stands between the two exports and --lang comes last, so a parser that
  // stopped at the fault would miss csv:b and en. The two exports also mix both ways of giving a
  // value, apart and after =.
  const std::vector<std::string> args = {"--batch", "--export", "txt:a", "--bogus", "--export=csv:b", "--lang", "en"};
  // The temporary table is gone after this statement, yet parsed is read below, so the result must
  // not point into the table.
  const common::ParsedCommandLine parsed = common::ParseCommandLine(Table(), args);
  ASSERT_TRUE(parsed.error.has_value());
  EXPECT_EQ(parsed.args.GetAll("--export"), (std::vector<std::string>{"txt:a", "csv:b"}));
  // The language of the message is known though the line was refused.
  EXPECT_EQ(parsed.args.Get("--lang"), "en");
}

// A fault is a message: worded in either language in one pass, what was
// typed quoted as it was typed ("%2" is no placeholder there).
TEST(ParseCommandLine, FaultsAreMessagesWithTheTypedTextAsItIs) {
  const struct {
    std::vector<std::string> args;
    std::string english, japanese;
  } rows[] = {
      {{"--batch", "--bogus%2"}, "unknown option '--bogus%2'", "不明なオプション '--bogus%2' です"},
      {{"--batch", "--engine=%1"}, "--engine \"%1\": give fast or exchange",
       "--engine \"%1\": fast または exchange を指定して下さい"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.english);
    const common::ParsedCommandLine parsed = common::ParseCommandLine(Table(), row.args);
    ASSERT_TRUE(parsed.error.has_value());
    // The same message object is rendered once per language. In the second row the typed %1 must
    // survive both renderings instead of being filled in as a placeholder.
    EXPECT_EQ(common::Render(parsed.error->message(), common::Language::English), row.english);
    EXPECT_EQ(common::Render(parsed.error->message(), common::Language::Japanese), row.japanese);
  }
}

}  // namespace
