// The fast evaluation (threads and exact shortcuts, in the engine, the
// transform and both plots) against the plain single-threaded formulas:
// every byte of both files and every pixel must be the same.
#include "flatdesign/mainform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flatdesign/mainform.h"
#include "common/testsupport.h"

namespace flatdesign {
namespace {

using common::testing::ReadFile;

struct Outcome {
  std::string monitor;
  std::string coefficients;
  std::vector<std::uint32_t> picture;
  std::vector<std::string> memo;
  std::string edit5;
};

struct Design {
  Program program;
  const char* order;
  const char* fpass;
  bool shift90;
  bool keepSideEnd;
};

Outcome RunDesignWith(const Design& d, common::Evaluation mode) {
  TForm1 form(d.program);
  form.Create();
  form.evaluation = mode;
  form.Edit1->text = d.order;
  form.Edit2->text = d.fpass;
  if (form.RadioGroup1) form.RadioGroup1->itemIndex = d.shift90 ? 1 : 0;
  if (form.CheckBox1) form.CheckBox1->checked = !d.keepSideEnd;
  form.Button1Click();
  EXPECT_EQ(form.lastOutcome, ClickOutcome::Completed);
  const common::Canvas& c = form.Image1->canvas;
  return {ReadFile("monitor.txt"), ReadFile("k-su.efc"),
          std::vector<std::uint32_t>(c.Bits(), c.Bits() + c.Width() * c.Height()), form.Memo1->lines,
          form.Edit5->text};
}

class SpeedIdentity : public common::testing::InScratchDir {};

TEST_F(SpeedIdentity, FastAndPlainPathsGiveTheSameFilesAndPixels) {
  // Small designs keep the plain path quick; order 65 (64 searched nodes)
  // is the smallest whose node searches are spread over threads.
  const Design designs[] = {
      {Program::Tarnwell, "3", "0.45", false, false},
      {Program::Tarnwell, "39", "0.45", false, false},
      {Program::Tarnwell, "39", "0.05", true, false},
      {Program::Tarnwell, "65", "0.44", false, false},
      {Program::Bracklow, "36", "0.05", false, true},
      {Program::Bracklow, "8", "0.05", false, false},
  };

  for (const Design& d : designs) {
    SCOPED_TRACE(std::string(d.order) + " / " + d.fpass);
    const Outcome plain = RunDesignWith(d, common::Evaluation::Plain());
    for (const common::Evaluation mode : {common::Evaluation{true, 0}, common::Evaluation{true, 3}}) {
      SCOPED_TRACE(mode.threads);
      const Outcome fast = RunDesignWith(d, mode);
      EXPECT_EQ(fast.monitor, plain.monitor);
      EXPECT_EQ(fast.coefficients, plain.coefficients);
      EXPECT_EQ(fast.memo, plain.memo);
      EXPECT_EQ(fast.edit5, plain.edit5);
      ASSERT_EQ(fast.picture.size(), plain.picture.size());
      const auto diff = std::mismatch(fast.picture.begin(), fast.picture.end(), plain.picture.begin());
      EXPECT_TRUE(diff.first == fast.picture.end())
          << "first differing pixel at index " << (diff.first - fast.picture.begin());
    }
  }
}

}  // namespace
}  // namespace flatdesign
