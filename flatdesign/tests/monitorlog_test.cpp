/*
 * Checks the text of the design log at two levels. Formatting helpers are called directly and
 * compared with exact strings, so padding and exponent width count. The other tests drive a
 * TForm1: Create, fill the edit fields, click Button1, then read monitor.txt back, either whole
 * against a golden file or line by line at computed offsets.
 */
#include "flatdesign/monitorlog.h"
#include "flatdesign/monitorlog_internal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "flatdesign/mainform.h"
#include "common/testsupport.h"

namespace flatdesign {
namespace {

// The golden files beside this test (see data/README.md for how they were made).
std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FLATDESIGN_TEST_DATA) / name;
}


using common::testing::CrLfLines;
using common::testing::ReadFile;

TEST(MonitorLogText, CycleHeaderRippleLineAndDecibels) {
  EXPECT_EQ(CycleHeaderText(1), "cycle-    1");
  EXPECT_EQ(CycleHeaderText(12), "cycle-   12");
  // The number is right-aligned in five columns; six digits widen the text instead of being cut.
  EXPECT_EQ(CycleHeaderText(123456), "cycle-123456");
  EXPECT_EQ(ZeroDeviationText(3, 17, 50), "3 : 17 / count = 50");
  // The last figure is the quotient of the first two: 1.8e-3 / 6.3e-6 = 285.714286.
  EXPECT_EQ(RippleLineText(1.8e-3L, 6.3e-6L), "(ripple = 1.8000000E-0003 ~ 6.3000000E-0006//  285.714286)");
  // A zero divisor prints a dash in place of the quotient, whatever the first value.
  EXPECT_EQ(RippleLineText(0.25L, 0), "(ripple = 2.5000000E-0001 ~ 0.0000000E+0000// -)");
  EXPECT_EQ(RippleLineText(0, 0), "(ripple = 0.0000000E+0000 ~ 0.0000000E+0000// -)");
  EXPECT_EQ(DecibelFieldText(-40), " -40.00000");
  EXPECT_EQ(DecibelFieldText(0.0864278L), "   0.08643");
  EXPECT_EQ(DecibelFieldText(-std::numeric_limits<f80>::infinity()), "      -INF");
}

// The tests read monitor.txt by a relative name, hence the scratch directory.
class MonitorLogRun : public common::testing::InScratchDir {};

TEST_F(MonitorLogRun, SmallestDesignMatchesTheGoldenLog) {
  TForm1 form(Program::Tarnwell);
  form.Create();
  // A first run, so that the golden comparison also shows that the second
  // run replaces the log as a whole.
  form.Button1Click();
  form.Edit1->text = "3";
  form.Button1Click();
  EXPECT_EQ(ReadFile("monitor.txt"), ReadFile(DataFile("tarnwell_order3_monitor.txt")));
}

TEST_F(MonitorLogRun, ZeroAndNegativeListValues) {
  TForm1 form(Program::Bracklow);
  form.Create();
  form.Edit1->text = "8";
  form.Button1Click();
  const auto lines = CrLfLines(ReadFile("monitor.txt"));
  EXPECT_EQ(lines[0], "/w/");
  EXPECT_EQ(lines[1], "0   0.00000000000000E+0000");
  EXPECT_EQ(lines[6], "5   3.14159265358979E+0000");
  EXPECT_EQ(lines[14], "3  -3.09016994374947E-0001");  // cos(0.6 pi)
}

TEST_F(MonitorLogRun, LargestDesignListLengths) {
  TForm1 form(Program::Tarnwell);
  form.Create();
  form.Edit1->text = "499";
  form.Edit2->text = "0.49";
  form.Button1Click();
  ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
  const auto lines = CrLfLines(ReadFile("monitor.txt"));
  // Yields lines.size() when nothing matches, which the ASSERT_LT on dft relies on.
  auto indexOf = [&lines](const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i] == text) return i;
    }
    return lines.size();
  };
  const std::size_t w = indexOf("/w/"), cw = indexOf("/cw/"), a = indexOf("/a/"), r = indexOf("/r/");
  EXPECT_EQ(w, 0u);
  // Entries 0 to 501 fill lines w + 1 to w + 502; then come a blank line and the count, 502.
  EXPECT_EQ(lines[w + 503], "");
  EXPECT_EQ(lines[w + 504], "502");
  EXPECT_EQ(cw, w + 506);
  EXPECT_EQ(a, cw + 504);
  EXPECT_EQ(lines[a + 504].rfind("delta = ", 0), 0u);
  EXPECT_EQ(r, a + 507);
  EXPECT_EQ(lines[r + 502].rfind("501   ", 0), 0u);
  EXPECT_EQ(lines[r + 503], "cycle-    1");
  const std::size_t dft = indexOf("DFT process");
  ASSERT_LT(dft, lines.size());
  EXPECT_EQ(lines[dft - 2], "*** End ***");
  // Point 0 stands directly below the heading, so [500] is 501 lines down.
  EXPECT_EQ(lines[dft + 501].rfind("[500]", 0), 0u);
  EXPECT_EQ(lines[dft + 502], "");
  EXPECT_EQ(lines[dft + 503].rfind("ripple      =", 0), 0u);
  EXPECT_EQ(lines.size(), dft + 507);  // three figures and the final CR LF
  EXPECT_NE(lines[dft - 4].find("cycle-   46"), std::string::npos);
}

}  // namespace
}  // namespace flatdesign
