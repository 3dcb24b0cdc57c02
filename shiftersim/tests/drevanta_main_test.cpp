// The built program in batch mode, as run from a shell.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testsupport.h"

namespace {

// The status is the exit code, or -1 when the program did not exit normally, so a crash matches
// neither the 0 nor the 2 that the tests expect.
struct Outcome {
  int status;
  std::string out, err;
};

using common::testing::ReadFile;
using DrevantaBatch = common::testing::InScratchDir;

// Each case runs in a scratch folder of its own (CTest may run them at once).
Outcome Drevanta(const std::string& args) {
  // Separate files for the two streams let a test demand a message on one and silence on the
  // other.
  const std::string out = "out.txt", err = "err.txt";
  // The arguments reach the shell unquoted: spaces separate them, and a shell character in them
  // would take effect.
  const std::string cmd =
      std::string(DREVANTA_PATH) + " --batch " + args + " >" + out + " 2>" + err;
  // std::system returns a wait status rather than the exit code, hence the two macros.
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

TEST_F(DrevantaBatch, WritesPictureAndTraces) {
  const Outcome r =
      Drevanta("--wave impulse --scroll 90 --picture main_test.png --traces main_test.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wave: impulse\nEdit3: 90\nScrollBar1: 90\n");
  // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison begins
  // at index 1.
  EXPECT_EQ(ReadFile("main_test.png").substr(1, 3), "PNG");
  const std::string csv = ReadFile("main_test.csv");
  EXPECT_EQ(csv.rfind("i,input,u,v,m\n", 0), 0u);
  // The impulse is 1 at sample 50. The leading line break ties the match to the start of a row, so
  // that "150,1," would not count.
  EXPECT_NE(csv.find("\n50,1,"), std::string::npos);
}

// The labels right of the traces start at x = 730 on an 857-pixel picture;
// the longest, "90-degree shifted wave" (blue, rows 284 to 295), must end
// before the picture's right edge instead of being cut by it.
TEST_F(DrevantaBatch, LabelsEndInsideThePicture) {
  ASSERT_EQ(Drevanta("--picture labels.png").status, 0);
  const QImage picture(QString::fromLatin1("labels.png"));
  ASSERT_EQ(picture.width(), 857);
  const auto blueInColumn = [&](int x) {
    // Rows 284 to 295 hold this label alone among the blue items to the right of the traces. The
    // mask drops the alpha byte before the colour is compared.
    for (int y = 284; y < 296; ++y)
      if ((picture.pixel(x, y) & 0xffffffu) == 0x0000ffu) return true;
    return false;
  };
  // Proves that the label was drawn at all; without it the check of the last two columns, 855 and
  // 856, would also pass on an empty picture.
  EXPECT_TRUE(blueInColumn(731) || blueInColumn(732));
  for (int x = picture.width() - 2; x < picture.width(); ++x) EXPECT_FALSE(blueInColumn(x)) << "column " << x;
}

TEST_F(DrevantaBatch, BadAngleIsStatus2WithTheError) {
  const Outcome r = Drevanta("--phase abc --picture main_test_bad.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'abc' is not a valid integer value"), std::string::npos) << r.err;
  // After a failed run the state lines are not printed either.
  EXPECT_TRUE(r.out.empty());
  // The picture still shows the cleared frame.
  EXPECT_TRUE(std::filesystem::exists("main_test_bad.png"));
}

TEST_F(DrevantaBatch, BadWaveIsStatus2) {
  const Outcome r = Drevanta("--wave saw");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("saw"), std::string::npos) << r.err;
}

TEST_F(DrevantaBatch, ExportsThePairAndPrintsTheMeasuredFigures) {
  // Uses both spellings of an option, with a space and with an equals sign.
  const Outcome r = Drevanta("--export txt:pair.txt --export=json:pair.json --quantize 16 --traces t.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  // Its own three lines first, then the exports, as the other programs print them.
  EXPECT_EQ(r.out.rfind("wave: sweepSin\nEdit3: 0\nScrollBar1: 0\nexported: pair.txt\nexported: pair.json\n"
                        "measured over 0.02 ... 0.48 fs",
                        0),
            0u)
      << r.out;
  // The largest tap is 10427/16384. Times 2^15 it is 20854, which fits 16 signed bits (at most
  // 32767); times 2^16 it would be 41708, which does not.
  EXPECT_NE(r.out.find("zeroPhase, measured, 16 bits, FRAC 15 (largest that fits): deviation"), std::string::npos);
  EXPECT_NE(r.out.find("\nshift90, 0 taps saturated\n"), std::string::npos) << r.out;
  // The outer taps are 47/16384 and -47/16384, times 2^15 94 and -94. The next are -20/16384 in
  // both filters, hence -40 twice.
  EXPECT_EQ(ReadFile("pair.txt").rfind("94 -94\n-40 -40\n", 0), 0u);
  EXPECT_NE(ReadFile("pair.json").find("\"frac\": 15"), std::string::npos);
}

TEST_F(DrevantaBatch, ExportRefusalsAreStatus2AndWriteNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"--export coe:p.coe --quantize 16", "coe and mif files hold one filter"},
      {"--export mif:p.mif --quantize 16", "coe and mif files hold one filter"},
      {"--export xml:p.xml", "FORMAT txt, csv, json, h, coe or mif"},
      {"--export txt:p.txt --quantize 65", "65"},
      {"--export h:p.h --export-name int", "keyword"},
      {"--quantize 16", "give --export FORMAT:FILE too"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    // Every case also asks for traces: that t.csv is absent shows the refusal comes before the run
    // writes anything.
    const Outcome r = Drevanta(std::string(args) + " --traces t.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("t.csv"));
    EXPECT_FALSE(std::filesystem::exists("p.txt") || std::filesystem::exists("p.h"));
  }
}

TEST_F(DrevantaBatch, UnwritableExportIsStatus2AndSaysWhatWasWritten) {
  // The last export points into a folder that does not exist, so it fails after two files are
  // already on disk, and the error has to name both.
  const Outcome r = Drevanta("--traces t.csv --export txt:p.txt --export csv:no/such/dir/p.csv");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("; \"t.csv\" and \"p.txt\" were written"), std::string::npos) << r.err;
  // The run itself succeeded, so its report is printed although the status is 2.
  EXPECT_NE(r.out.find("wave: sweepSin\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists("t.csv"));
  EXPECT_TRUE(std::filesystem::exists("p.txt"));
}

}  // namespace
