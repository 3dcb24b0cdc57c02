/*
 * Runs batch designs through a form that no window shows and compares the exit value, the report
 * text and the files left behind. Each test creates the form, sets only the fields it needs in a
 * BatchInput, and lets RunBatch fill in and run the design; WriteBatchReport then reads the same
 * form. The files have relative names, so the fixture works in a scratch directory.
 */
#include "flatdesign/batch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

#include "common/testsupport.h"

namespace flatdesign {
namespace {

using common::testing::CrLfLines;
using common::testing::ReadFile;

class BatchRun : public common::testing::InScratchDir {};

TEST_F(BatchRun, DefaultsAndReport) {
  TForm1 form(Program::Tarnwell);
  form.Create();
  EXPECT_EQ(RunBatch(form, {}), 0);
  std::ostringstream out;
  WriteBatchReport(form, out);
  EXPECT_EQ(out.str(), "0.45\norder < 95\n0.5 > fpass > 0.381(fs)\n(rep = 6)\n-69.858dB\n");
  EXPECT_TRUE(std::filesystem::exists("monitor.txt"));
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
}

TEST_F(BatchRun, Shift90SelectsTheItemWithoutMirroringTheEdge) {
  TForm1 form(Program::Tarnwell);
  form.Create();
  BatchInput s;
  s.shift90 = true;
  // The default edge 0.45 is kept as typed, not turned into 0.5 - 0.45 = 0.05, so order 39 is
  // refused.
  EXPECT_EQ(RunBatch(form, s), 1);
  EXPECT_EQ(form.Edit2->text, "0.45");
  ASSERT_EQ(form.Messages().size(), 1u);
  EXPECT_EQ(form.Messages()[0].rfind("設計収束範囲オーバー", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));

  s.fpass = "0.05";
  form.ClearMessages();
  EXPECT_EQ(RunBatch(form, s), 0);
  EXPECT_EQ(CrLfLines(ReadFile("k-su.efc"))[2], "phase : shift90");
}

TEST_F(BatchRun, BracklowOptionsAndReport) {
  TForm1 form(Program::Bracklow);
  form.Create();
  BatchInput s;
  s.order = "40";
  s.fpass = "500";
  s.fsample = "10000";
  s.keepSideEndCoef = true;
  EXPECT_EQ(RunBatch(form, s), 0);
  EXPECT_FALSE(form.CheckBox1->checked);
  const auto lines = CrLfLines(ReadFile("k-su.efc"));
  EXPECT_EQ(lines[1], "order : 40");
  // The side end stays, so order 40 gives 40 / 2 + 1 = 21 entries.
  EXPECT_EQ(lines[4], "coefNum : 21");
  std::ostringstream out;
  WriteBatchReport(form, out);
  EXPECT_EQ(out.str().substr(0, 5), "0.05\n");
  EXPECT_NE(out.str().find("\n(rep = "), std::string::npos);
}

TEST_F(BatchRun, RefusalReturnsOne) {
  TForm1 form(Program::Bracklow);
  form.Create();
  BatchInput s;
  // 38 is not a multiple of 4.
  s.order = "38";
  EXPECT_EQ(RunBatch(form, s), 1);
  std::ostringstream out;
  WriteBatchReport(form, out);
  // Edit4 and the hints were still written; no cycle count, no stop gain.
  EXPECT_EQ(out.str(), "0.05\norder < 96\n0 < fpass < 0.11824(fs)\n\n-\n");
}

}  // namespace
}  // namespace flatdesign
