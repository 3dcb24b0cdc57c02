// The design as a plain call: no form, no canvas, no toolkit.
#include "flatdesign/core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "flatdesign/mainform.h"
#include "flatdesign/monitorlog.h"

namespace flatdesign {
namespace {

using common::RenderAsWritten;
using common::testing::ReadFile;

// The tests keep the table const, so Build has to run here, before the table is handed out.
LimitTable BuiltLimits() {
  LimitTable limits;
  limits.Build();
  return limits;
}

// The edge is typed as 0.9 at a sampling rate of 2, so a value that was not divided by fsample
// shows up at once: 0.9 / 2 = 0.45.
TEST(CheckFlatDesign, AcceptedRequestsCarryTheTypedAndTheNormalisedValues) {
  const LimitTable limits = BuiltLimits();
  // Read-backs as the window shows them for the defaults of each program.
  const CheckResult tarnwell = CheckFlatDesign({Program::Tarnwell, "39", "0.9", "2", false, true}, limits);
  ASSERT_TRUE(tarnwell.request && tarnwell.readBack);
  EXPECT_FALSE(tarnwell.refusal);
  EXPECT_EQ(tarnwell.readBack->fpassFs, "0.45");
  EXPECT_EQ(tarnwell.readBack->orderHint, "order < 95");
  EXPECT_EQ(tarnwell.readBack->passbandHint, "0.5 > fpass > 0.381(fs)");
  const DesignRequest& t = *tarnwell.request;
  EXPECT_EQ(t.inputs.fpass, "0.9");
  EXPECT_EQ(t.variant, Variant::TarnwellZero);
  EXPECT_EQ(t.order, 39);
  // designN follows a different rule in each program: order + 1 here (39 gives 40), order / 2 for
  // Bracklow below (36 gives 18).
  EXPECT_EQ(t.designN, 40);
  EXPECT_EQ(t.fpass, 0.9L);
  EXPECT_EQ(t.fsample, 2.0L);
  EXPECT_EQ(t.fpassFs, 0.9L / 2);
  // Half of the normalised edge, 0.45 / 2 = 0.225. The comparison is exact, so the expected value
  // is written as the same divisions on extended constants.
  EXPECT_EQ(t.halfWidth, 0.9L / 2 / 2);
  EXPECT_FALSE(t.deleteSideEndCoef);  // Tarnwell has no check box

  const CheckResult bracklow = CheckFlatDesign({Program::Bracklow, "36", "0.05", "1", false, true}, limits);
  ASSERT_TRUE(bracklow.request && bracklow.readBack);
  EXPECT_EQ(bracklow.readBack->orderHint, "order < 96");
  EXPECT_EQ(bracklow.readBack->passbandHint, "0 < fpass < 0.1235(fs)");
  EXPECT_EQ(bracklow.request->variant, Variant::Bracklow);
  EXPECT_EQ(bracklow.request->designN, 18);
  // Bracklow's width is measured from a quarter of the sampling rate down to the edge, about 0.25
  // - 0.05 = 0.2, and not as half the edge.
  EXPECT_EQ(bracklow.request->halfWidth, 0.25L - 0.05L);
  EXPECT_TRUE(bracklow.request->deleteSideEndCoef);
}

TEST(CheckFlatDesign, RefusalsKeepTheReadBackOfAGoodFsampleOnly) {
  const LimitTable limits = BuiltLimits();
  // An even order is refused, but fsample converts, so the edge is still read back in units of fs.
  const CheckResult order = CheckFlatDesign({Program::Tarnwell, "40", "0.45", "1", false, false}, limits);
  EXPECT_FALSE(order.request);
  ASSERT_TRUE(order.refusal);
  EXPECT_EQ(RenderAsWritten(*order.refusal), "ｏｒｄｅｒの値は奇数として下さい。");
  EXPECT_EQ(order.refusal->id().Code(), "order-form");
  ASSERT_TRUE(order.readBack);
  EXPECT_EQ(order.readBack->fpassFs, "0.45");

  const CheckResult fsample = CheckFlatDesign({Program::Bracklow, "36", "0.05", "abc", false, true}, limits);
  EXPECT_FALSE(fsample.request);
  // Without a usable fsample the edge cannot be normalised, so there is nothing to read back.
  EXPECT_FALSE(fsample.readBack);
  ASSERT_TRUE(fsample.refusal);
  EXPECT_EQ(RenderAsWritten(*fsample.refusal), "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。");

  // Order 39 and edge 0.45 each exceed the limit that the other one sets in the 90 degree case, 5
  // and 0.119, and the message offers both ways out.
  const CheckResult beyond = CheckFlatDesign({Program::Tarnwell, "39", "0.45", "1", true, false}, limits);
  ASSERT_TRUE(beyond.refusal);
  EXPECT_EQ(RenderAsWritten(*beyond.refusal),
            "設計収束範囲オーバー　：　ｏｒｄｅｒを5以下にするか、ｆｐａｓｓ（ｆｓ）を0.119以下にして下さい");
  EXPECT_EQ(beyond.refusal->id().Code(), "convergence-range");
  // The pieces are data: the order limit, the edge's name, the bound.
  ASSERT_EQ(beyond.refusal->args().size(), 3u);
  EXPECT_EQ(beyond.refusal->args()[0].text(), "5");
  EXPECT_EQ(beyond.refusal->args()[2].text(), "0.119");
}

// Stops the run once `stopAfter` cycles are done, and keeps what a progress
// display would show.
struct Progress : DesignObserver {
  // Zero lets the run go to its end.
  int stopAfter = 0;
  std::vector<int> cycles;
  std::vector<f80> spreads;
  // A count and not a flag, so that the tests can require exactly one Finished call per run.
  int finished = 0;
  DesignOutcome outcome = DesignOutcome::Completed;
  void CycleHeader(int cycle) override { cycles.push_back(cycle); }
  void RippleLine(f80 maxDeviation, f80 minDeviation) override { spreads.push_back(maxDeviation - minDeviation); }
  void Finished(DesignOutcome o) override {
    ++finished;
    outcome = o;
  }
  // A cycle counts from its header, so with stopAfter = 3 the answer turns true once the third
  // header has been heard.
  bool StopRequested() override { return stopAfter > 0 && static_cast<int>(cycles.size()) >= stopAfter; }
};

// The runs write monitor.txt and k-su.efc under fixed relative names, so they need a directory of
// their own.
class CoreRun : public common::testing::InScratchDir {};

// The form's click serves as the reference: its files and texts are kept, then the same inputs run
// through the plain call and both must agree byte for byte.
TEST_F(CoreRun, CompletedRunGivesTheRecordTheWindowWrites) {
  const LimitTable limits = BuiltLimits();
  for (const Program program : {Program::Tarnwell, Program::Bracklow}) {
    SCOPED_TRACE(static_cast<int>(program));
    TForm1 form(program);
    form.Create();
    form.Button1Click();
    ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
    const std::string windowLog = ReadFile("monitor.txt"), windowCoef = ReadFile("k-su.efc");
    // Both files must go before the second run. Otherwise the log comparison could read the
    // window's file, and the check that no coefficient file appears would fail.
    std::filesystem::remove("monitor.txt");
    std::filesystem::remove("k-su.efc");

    const CheckResult check = CheckFlatDesign(form.Inputs(), limits);
    ASSERT_TRUE(check.request);
    Progress progress;
    FlatDesignResult result;
    {
      // The block ends the log's lifetime before monitor.txt is read back below.
      MonitorLog log;
      ObserverList observers({&log, &progress});
      result = RunFlatDesign(*check.request, common::Evaluation::Plain(), observers);
    }
    EXPECT_EQ(result.outcome, DesignOutcome::Completed);
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(ReadFile("monitor.txt"), windowLog);
    EXPECT_FALSE(std::filesystem::exists("k-su.efc"));  // the caller's to write
    EXPECT_EQ(common::CoefficientFileText(result.Record()), windowCoef);
    EXPECT_EQ(result.stopGainText, form.Edit5->text);
    EXPECT_EQ(form.Memo1->lines[static_cast<std::size_t>(form.CycleCountLine())],
              "(rep = " + std::to_string(result.cycles) + ")");
    ASSERT_EQ(static_cast<int>(progress.cycles.size()), result.cycles);
    // Cycles are numbered from 1 without gaps, so entry 0 holds 1.
    for (int i = 0; i < result.cycles; ++i) EXPECT_EQ(progress.cycles[static_cast<std::size_t>(i)], i + 1);
    // The coefficients run from index 0 to designN inclusive: 41 of them for designN = 40.
    EXPECT_EQ(result.cosineCoef.size(), static_cast<std::size_t>(result.designN + 1));
  }
}

TEST_F(CoreRun, StopAfterCycleNCancelsWithTheLogSoFarAndNoCoefficientFile) {
  const LimitTable limits = BuiltLimits();
  // The largest Tarnwell design runs 46 cycles; stop it after 3.
  const CheckResult check = CheckFlatDesign({Program::Tarnwell, "499", "0.49", "1", false, false}, limits);
  ASSERT_TRUE(check.request);
  Progress progress;
  progress.stopAfter = 3;
  FlatDesignResult result;
  {
    MonitorLog log;
    ObserverList observers({&log, &progress});
    result = RunFlatDesign(*check.request, {}, observers);
  }
  EXPECT_EQ(result.outcome, DesignOutcome::Cancelled);
  EXPECT_EQ(progress.outcome, DesignOutcome::Cancelled);
  EXPECT_EQ(progress.finished, 1);
  EXPECT_EQ(result.cycles, 3);
  // A cancelled run reports its cycles but yields no coefficients to write.
  EXPECT_TRUE(result.entries.empty());
  ASSERT_EQ(progress.spreads.size(), 3u);
  for (const f80 spread : progress.spreads) EXPECT_GT(spread, 0);
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));

  const std::string log = ReadFile("monitor.txt");
  EXPECT_NE(log.find("cycle-    3\r\n"), std::string::npos);
  EXPECT_EQ(log.find("cycle-    4"), std::string::npos);
  // A completed run logs this heading before its coefficients, so its absence shows that the run
  // stopped ahead of the transform.
  EXPECT_EQ(log.find("DFT process"), std::string::npos);
  // The closing text is 16 characters and two line ends of 2 each, 20 in all. A log shorter than
  // that would make substr throw.
  EXPECT_EQ(log.substr(log.size() - 20), "*** Continue ***\r\n\r\n");

  // What was written is the start of the complete run's log, byte for byte.
  std::filesystem::remove("monitor.txt");
  {
    MonitorLog full;
    RunFlatDesign(*check.request, {}, full);
  }
  // The complete log is cut to the cancelled one's length, so a single differing byte in the first
  // three cycles fails the test.
  EXPECT_EQ(ReadFile("monitor.txt").substr(0, log.size()), log);
}

}  // namespace
}  // namespace flatdesign
