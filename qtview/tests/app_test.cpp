/*
 * Runs a small one-form program inside the test process and compares its exit status, output and
 * error text with what is expected. EchoSpec joins the form to a batch step and a report, and
 * RunEcho feeds it a command line. A number goes from --value into Edit1, is doubled there by
 * Button1Click and is printed from there by the report. The tables expect status 0 for a finished
 * run, 1 for input the form refuses, and 2 for bad arguments, unreadable numbers and failed
 * picture writes.
 */
#include "qtview/app.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>

#include "common/numtext.h"
#include "common/testsupport.h"
#include "common/textwrap.h"
#include "qtview/options.h"
#include "qtview/testing.h"
#include "common/textfile.h"

namespace {

using namespace common::ui;

// Edit1 is both input and result, so whatever it holds when the handler ends is what the report
// prints.
class EchoForm : public Form {
 public:
  EchoForm() {
    Edit1 = Add<Edit>("Edit1", {0, 0, 50, 20});
    Edit1->text = "5";
    Image1 = Add<Image>("Image1", {0, 0, 20, 10});
    // runBatch checks this flag, so the hook has to run before the batch step.
    onCreate = [this] { created = true; };
  }
  // Refuses negative numbers with a message, doubles the others.
  int Button1Click() {
    // Conversion comes first: for "x" the run ends with status 2 and prints nothing, not even the
    // old text.
    const int v = common::StrToInt(Edit1->text);
    if (v < 0) {
      // Returning before Edit1 is rewritten keeps the refused number in it: -3 gives status 1,
      // "-3" on the output and this message on the error stream.
      ShowMessage("正の数として下さい。");
      return 1;
    }
    Edit1->text = common::IntToStr(2 * v);
    // One red dot inside the 20 x 10 image gives the picture test a pixel to look for.
    Image1->canvas.SetPixel(3, 4, common::kRed);
    return 0;
  }
  Edit* Edit1;
  Image* Image1;
  bool created = false;
};

qtview::ProgramSpec EchoSpec() {
  qtview::ProgramSpec spec;
  spec.name = "echo";
  spec.summary = "Doubles a number.";
  // --value and --keep take a value, while --loud is a flag and is refused when written as
  // --loud=yes.
  spec.options = {{"--value", "TEXT", "the number"}, {"--loud", "", "a flag"}, {"--keep", "FILE", "a file to write"}};
  spec.example = "echo --batch --value 4";
  spec.createForm = [] { return std::make_unique<EchoForm>(); };
  spec.runBatch = [](Form& f, const common::ParsedArgs& args) {
    // The cast holds because createForm above makes an EchoForm.
    auto& form = static_cast<EchoForm&>(f);
    EXPECT_TRUE(form.created);
    // Without --value the constructor's "5" stays, which is why a bare --batch prints 10.
    if (auto v = args.Get("--value")) form.Edit1->text = *v;
    const int status = form.Button1Click();
    // Written after the click and whatever its status, so the file holds the doubled number:
    // --value 4 leaves 8 in it.
    if (auto keep = args.Get("--keep")) common::ReplaceFileContent(*keep, form.Edit1->text);
    return status;
  };
  // A refused number is reported too, since the form still holds it.
  spec.report = [](Form& f, std::ostream& out) { out << static_cast<EchoForm&>(f).Edit1->text << "\n"; };
  return spec;
}

using Result = qtview::testing::ProgramRun;

// Each call builds a new spec, so one run's setup cannot leak into the next.
Result RunEcho(std::vector<std::string> args) { return qtview::testing::RunInProcess(EchoSpec(), std::move(args)); }

// Each in a folder of its own: a batch run holds its working folder.
using Batch = common::testing::InScratchDir;

TEST_F(Batch, ExitStatusAndStreams) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, errPart;
  } cases[] = {
      {{"--batch"}, 0, "10\n", ""},
      {{"--batch", "--value", "21"}, 0, "42\n", ""},
      {{"--batch", "--value=7", "--loud"}, 0, "14\n", ""},
      {{"--batch", "--value", "-3"}, 1, "-3\n", "正の数として下さい。"},
      {{"--batch", "--value", "x"}, 2, "", "'x' is not a valid integer value"},
      {{"--batch", "--colour", "red"}, 2, "", "unknown option '--colour'"},
      {{"--batch", "--value"}, 2, "", "needs a value"},
      {{"--batch", "--loud=yes"}, 2, "", "takes no value"},
      {{"--bogus"}, 2, "", "unknown option '--bogus'"},
      {{"--batch", "--\x1b[2J"}, 2, "", "echo: unknown option '--\\e[2J'\nTry 'echo --help'.\n"},
      {{"--batch", "--bogus%2"}, 2, "", "echo: unknown option '--bogus%2'\n"},
      {{"--batch", "--", "--value", "3"}, 2, "", "unexpected argument '--value'"},
      {{"--value", "3"}, 2, "", "option '--value' works only with --batch"},
      {{"--batch", "--value", std::string(5000, '1')}, 2, "", "'" + std::string(64, '1') + "…' is not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = RunEcho(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    // A part of the error text is enough here; the tests further down compare whole messages.
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
}

TEST_F(Batch, HelpListsTheOptions) {
  const Result r = RunEcho({"--help"});
  EXPECT_EQ(r.status, 0);
  // --batch, --picture and --version are not in EchoSpec's table, so the help has to add the
  // options shared by programs.
  for (const char* part : {"--batch", "--value TEXT", "--loud", "--picture FILE.png", "--version", "echo --batch --value 4"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// --help and --version stand alone (--lang aside); the version line names
// the Qt the program runs on.
TEST_F(Batch, HelpAndVersionStandAlone) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--lang", "en", "--version"}}) {
    SCOPED_TRACE(args.size());
    const Result r = RunEcho(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The pattern must match the whole output, so an extra line would fail; the next check ties
    // the Qt number to the library loaded at run time.
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(echo [0-9]+\.[0-9]+\.[0-9]+ \(Qt [0-9.]+\)\n)"))) << r.out;
    EXPECT_NE(r.out.find(std::string("(Qt ") + qVersion() + ")"), std::string::npos) << r.out;
  }
  // An unknown option is reported ahead of the stand-alone rule: --version --bogus complains about
  // --bogus. The message quotes the option as typed, -h and not --help.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--batch", "--value", "3", "--version"}, "echo: option '--version' takes no other option than --lang\n"},
      {{"--version", "--bogus"}, "echo: unknown option '--bogus'\n"},
      {{"--help", "--desktop"}, "echo: option '--help' takes no other option than --lang\n"},
      {{"-h", "--version"}, "echo: option '-h' takes no other option than --lang\n"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.args.back());
    const Result r = RunEcho(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, row.err + "Try 'echo --help'.\n");
  }
}

// The help is made from the table: every row, each line within 80 columns.
TEST_F(Batch, HelpIsWrappedAt80Columns) {
  const Result r = RunEcho({"--help"});
  ASSERT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  // Display columns are measured, not bytes, because one UTF-8 character can take several bytes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(common::DisplayColumns(line), 80) << line;
  // Looks for the name and value together, as in "--value TEXT", and for the bare name of a flag.
  for (const common::Option& option : qtview::ProgramOptions(EchoSpec()))
    EXPECT_NE(r.out.find(option.name + (option.TakesValue() ? " " + option.valueName : "")), std::string::npos)
        << option.name;
}

TEST_F(Batch, PictureIsSavedAsPng) {
  // The process id keeps test processes running at the same time from sharing one picture.
  const auto path = std::filesystem::temp_directory_path() / ("app_test_" + std::to_string(::getpid()) + ".png");
  const Result r = RunEcho({"--batch", "--picture", path.string()});
  EXPECT_EQ(r.status, 0);
  QImage png(QString::fromStdString(path.string()));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(20, 10));
  // The mask drops the alpha byte. The handler's dot at (3, 4) is red and the untouched corner is
  // white.
  EXPECT_EQ(png.pixel(3, 4) & 0xffffff, 0xff0000u);
  EXPECT_EQ(png.pixel(0, 0) & 0xffffff, 0xffffffu);
  std::filesystem::remove(path);
  const Result bad = RunEcho({"--batch", "--picture", "/no-such-folder/x.png"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("/no-such-folder/x.png"), std::string::npos);
}

// The encoder succeeding says nothing about the disk: every step of the write
// is checked. A failure after the run's files were written says so, and the
// read-back texts of the run are printed as usual.
TEST_F(Batch, PictureFailuresAreReportedAfterTheReadBack) {
  // On Linux /dev/full can be opened but refuses writes with "no space left", so the failure comes
  // after a successful open.
  const Result full = RunEcho({"--batch", "--picture", "/dev/full"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.out, "10\n");
  EXPECT_EQ(full.err, "echo: error: Cannot write picture file \"/dev/full\" (No space left on device)\n");

  const auto kept = std::filesystem::temp_directory_path() / ("app_test_keep_" + std::to_string(::getpid()));
  // The click turns 4 into 8 and --keep writes it before the picture fails on the absent folder,
  // so the error also has to name the file already written.
  const Result late = RunEcho({"--batch", "--value", "4", "--keep", kept.string(), "--picture", "nodir/x.png"});
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.out, "8\n");
  EXPECT_EQ(late.err, "echo: error: Cannot write picture file \"nodir/x.png\" (No such file or directory); \"" +
                          kept.string() + "\" was written\n");
  std::filesystem::remove(kept);

  // A refused input is still a refusal; the picture failure makes it status 2.
  const Result refused = RunEcho({"--batch", "--value", "-1", "--picture", "nodir/x.png"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "-1\n");
}

}  // namespace
