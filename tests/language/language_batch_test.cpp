// Batch runs in English: the programs' refusals and read-backs with
// --lang en (and FIRPAIR_LANG=en), unchanged without a language, and the
// composed messages of the designers translated piece by piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/message.h"
#include "common/messages.h"
#include "common/testsupport.h"
#include "flatdesign/messages.h"
#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/language.h"
#include "common/textwrap.h"
#include "qtview/options.h"
#include "qtview/testing.h"
#include "shiftersim/program.h"

namespace {

using qtview::testing::RunInProcess;

// Makes a new specification at each call. Any name other than the first three gives drevanta, so a
// misspelt name in a test runs that program instead of failing here.
qtview::ProgramSpec Spec(const std::string& name) {
  if (name == "tarnwell") return flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  if (name == "bracklow") return flatdesign::DesignerProgram(flatdesign::Program::Bracklow);
  if (name == "quenmoor") return ppfdesign::QuenmoorSpec();
  return shiftersim::DrevantaProgram();
}

class LanguageBatch : public common::testing::InScratchDir {
 protected:
  // The runs take place inside the test process and see its environment. A FIRPAIR_LANG set in the
  // developer's shell would change the runs that give no --lang, so it is removed before each
  // test.
  void SetUp() override {
    InScratchDir::SetUp();
    qtview::testing::App();
    ::unsetenv("FIRPAIR_LANG");
  }
  // The environment and the installed language belong to the whole process. Both are put back
  // here, or a test that chose English would change the outcome of those after it.
  void TearDown() override {
    ::unsetenv("FIRPAIR_LANG");
    qtview::InstallLanguage(qtview::Language::Japanese);
    InScratchDir::TearDown();
  }
};

struct Refusal {
  std::string program;
  // What follows --batch; the test itself puts the language option in between.
  std::vector<std::string> args;
  // Both texts are written without the line end, which the test adds when it compares.
  std::string japanese;  // what the run says without --lang
  std::string english;   // with --lang en
};

// --help is made from the option table: every option in both languages,
// each line within 80 columns (a wide character counts two), no line of the
// Japanese starting with a closing mark, and no English left in the
// Japanese option texts.
TEST_F(LanguageBatch, HelpListsEveryOptionWithin80ColumnsInBothLanguages) {
  for (const char* program : {"tarnwell", "bracklow", "quenmoor", "drevanta"}) {
    for (const char* language : {"ja", "en"}) {
      SCOPED_TRACE(std::string(program) + " --lang " + language);
      const auto run = RunInProcess(Spec(program), {"--help", "--lang", language});
      // Stops the whole test, so after a failed run the remaining programs and languages are not
      // tried.
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      std::istringstream lines(run.out);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(common::DisplayColumns(line), 80) << line;
        // Indentation is skipped, so an indented continuation line is checked at its first visible
        // character. On an empty line this is npos, and so is the search for a mark that is
        // absent; without the guard below the two would compare equal and the blank line would
        // fail.
        const auto first = line.find_first_not_of(' ');
        for (const char* mark : {"、", "。", "）"})
          if (first != std::string::npos) {
            EXPECT_NE(line.find(mark), first) << line;
          }
      }
      // The expected start of an entry is two spaces, the short name with a comma if there is one,
      // then the long name. The list comes from the program's own options, so a new option is
      // covered without a change here.
      for (const common::Option& option : qtview::ProgramOptions(Spec(program)))
        EXPECT_NE(run.out.find("  " + (option.shortName.empty() ? "" : option.shortName + ", ") + option.name),
                  std::string::npos)
            << option.name;
      if (std::string(language) == "ja") {
        EXPECT_NE(run.out.find("オプション:"), std::string::npos);
        // A simple probe for option texts left in English: the article with its space should not
        // occur anywhere in the Japanese help.
        EXPECT_EQ(run.out.find("the "), std::string::npos) << run.out;
      }
    }
  }
}

// Each row is run three times, without a language, with en and with ja. The first run is the
// reference for the other two, for the standard output as well as the refusal.
TEST_F(LanguageBatch, RefusalsSpeakEnglishWithLangEnAndStayAsTheyWereWithout) {
  // The convergence rows get their limits from the program, such as 13 and 0.381 for --fpass 0.2.
  // The catalogue test gives the same numbers by hand, so a changed limit shows up only here.
  const std::vector<Refusal> rows = {
      {"tarnwell", {"--order", "40"}, "ｏｒｄｅｒの値は奇数として下さい。", "Order must be odd."},
      {"tarnwell", {"--order", "501"}, "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。",
       "Order must be an integer from 3 to 499."},
      {"tarnwell", {"--fpass", "0"}, "ｆｐａｓｓの値は正の実数（０を除く）として下さい。",
       "fpass must be a positive number."},
      {"tarnwell", {"--fsample", "0"}, "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。",
       "fsample must be a positive number."},
      {"tarnwell", {"--fpass", "0.5"},
       "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。",
       "Adjust fpass or fsample so that 0 < fpass(fs) < 0.5."},
      {"tarnwell", {"--fpass", "0.2"},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを13以下にするか、ｆｐａｓｓ（ｆｓ）を0.381以上にして下さい",
       "Outside the convergence range: make order at most 13, or fpass(fs) at least 0.381."},
      {"tarnwell", {"--order", "5", "--fpass", "0.005"},
       "設計収束範囲オーバー　：　ｆｐａｓｓ（ｆｓ）を0.043以上にして下さい",
       "Outside the convergence range: make fpass(fs) at least 0.043."},
      {"tarnwell", {"--shift90"},
       "設計収束範囲オーバー　：　ｏｒｄｅｒを5以下にするか、ｆｐａｓｓ（ｆｓ）を0.119以下にして下さい",
       "Outside the convergence range: make order at most 5, or fpass(fs) at most 0.119."},
      {"bracklow", {"--order", "38"}, "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。",
       "Order must be a multiple of 4 from 8 to 1000."},
      {"bracklow", {"--fpass1", "0.3"},
       "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。",
       "Adjust fpass1 or fsample so that fpass1(fs) is at most 0.25."},
      {"quenmoor", {"--order", "x"}, "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。",
       "Order must be a positive integer, and fcenter, fsample and alpha positive numbers."},
      {"quenmoor", {"--order", "0"}, "orderを1以上にして下さい。", "Order must be 1 or more."},
      {"quenmoor", {"--order", "2001"}, "orderを2000以下にして下さい。", "Order must be 2000 or less."},
      {"quenmoor", {"--fcenter", "0.6"}, "fcenter(fs単位)を0～0.5の範囲として下さい。",
       "fcenter(fs) must be from 0 to 0.5."},
  };
  for (const Refusal& row : rows) {
    std::string line = row.program;
    for (const std::string& a : row.args) line += " " + a;
    // Names the row in each failure as the command line without --batch and the language.
    SCOPED_TRACE(line);
    std::vector<std::string> args = {"--batch"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const auto plain = RunInProcess(Spec(row.program), args);
    // A refused value ends with status 1; the usage errors in the tests below end with 2.
    EXPECT_EQ(plain.status, 1);
    // Compared as a whole, so any further line on standard error fails too.
    EXPECT_EQ(plain.err, row.japanese + "\n");
    // Inserted right after --batch, which makes the list --batch, --lang, en and then the row's
    // own arguments. The language is therefore at index 2, where the third run replaces it;
    // another insertion before it would break that.
    args.insert(args.begin() + 1, {"--lang", "en"});
    const auto english = RunInProcess(Spec(row.program), args);
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.err, row.english + "\n");
    // The read-backs are the same numbers either way.
    EXPECT_EQ(english.out, plain.out);
    // Japanese asked for is Japanese as it always was.
    args[2] = "ja";
    const auto japanese = RunInProcess(Spec(row.program), args);
    EXPECT_EQ(japanese.status, 1);
    EXPECT_EQ(japanese.err, plain.err);
    EXPECT_EQ(japanese.out, plain.out);
  }
}

// The variable is set once and stays set for all three runs; TearDown removes it.
TEST_F(LanguageBatch, TheEnvironmentChoosesEnglishAndABadLanguageIsAUsageError) {
  ::setenv("FIRPAIR_LANG", "en_GB.UTF-8", 1);
  // No --lang here, so the environment decides. Its value is a full locale name, which has to work
  // as well as a plain en.
  const auto run = RunInProcess(Spec("tarnwell"), {"--batch", "--order", "40"});
  EXPECT_EQ(run.err, "Order must be odd.\n");
  // --lang wins over the environment.
  const auto ja = RunInProcess(Spec("tarnwell"), {"--batch", "--lang=ja", "--order", "40"});
  // Also covers the form with an equals sign, where the other tests give the language as a
  // separate argument.
  EXPECT_EQ(ja.err, "ｏｒｄｅｒの値は奇数として下さい。\n");
  // An unknown language ends the run with a usage error; it does not fall back to the language of
  // the environment, which is still English here.
  const auto bad = RunInProcess(Spec("tarnwell"), {"--batch", "--lang", "fr"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "tarnwell: --lang \"fr\": give ja or en\nTry 'tarnwell --help'.\n");
}

TEST_F(LanguageBatch, AConversionErrorIsTranslatedAroundTheQuotedText) {
  const auto run = RunInProcess(Spec("drevanta"), {"--batch", "--lang", "ja", "--phase", "abc"});
  EXPECT_EQ(run.status, 2);
  // The expected text is rendered from the catalogue, so this checks which message the program
  // uses and that the typed text is in it, not the wording itself.
  const common::Message notInteger(common::msg::kNotInteger, {common::MessageArg::Typed("abc")});
  // Searched for rather than compared, because the program may write more around the message.
  EXPECT_NE(run.err.find(common::Render(notInteger, common::Language::Japanese)), std::string::npos) << run.err;
  // Without a language the message has to appear in its declared wording.
  const auto plain = RunInProcess(Spec("drevanta"), {"--batch", "--phase", "abc"});
  EXPECT_NE(plain.err.find(common::RenderAsWritten(notInteger)), std::string::npos) << plain.err;
}

// The status bar's texts, in both languages.
TEST_F(LanguageBatch, TheStatusTextsAreWordedInTheWindowsLanguage) {
  namespace f = flatdesign::msg;
  // The figures are passed as finished strings, so the language changes the words around them but
  // not the way the numbers are written.
  const common::Message progress(f::kCycle, {"7", "1.5e-09"});
  const common::Message figures(f::kFigures, {"0.000321433", "-69.8582", "0.00279148", "6"});
  EXPECT_EQ(common::Render(progress, common::Language::English), "cycle 7, deviation spread 1.5e-09");
  EXPECT_EQ(common::Render(progress, common::Language::Japanese), "サイクル 7、偏差の幅 1.5e-09");
  EXPECT_EQ(common::Render(figures, common::Language::Japanese),
            "リップル 0.000321433、内部応答の阻止域ゲイン -69.8582 dB、通過域リップル 0.00279148 dB、6 サイクル");
  // The same words reach the window through the one renderer.
  qtview::InstallLanguage(qtview::Language::English);
  // MessageText is given no language; the one installed last decides.
  EXPECT_EQ(qtview::MessageText(figures).toStdString(),
            "ripple 0.000321433, stop gain of the internal response -69.8582 dB, pass ripple 0.00279148 dB, 6 cycles");
  // The message was made before this switch and still comes out in Japanese: the language is
  // chosen when the text is rendered, not when the message is built.
  qtview::InstallLanguage(qtview::Language::Japanese);
  EXPECT_EQ(qtview::MessageText(progress).toStdString(), "サイクル 7、偏差の幅 1.5e-09");
}

}  // namespace
