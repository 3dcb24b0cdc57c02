/*
 * Runs batch mode on fresh forms and checks status, messages and report for a plain, a warned and
 * a refused design, in a scratch directory because accepted runs write a file.
 */
#include "ppfdesign/batch.h"

#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "ppfdesign/tests/run_cases.h"

namespace ppfdesign {
namespace {

using namespace ppfdesign::runcases;
using RunTest = common::testing::InScratchDir;

TEST_F(RunTest, BatchRunStatusAndReport) {
  TForm1 form;
  EXPECT_EQ(RunBatch(form, BatchInput{}), 0);
  EXPECT_EQ(BatchReport(form), "fcenter(fs) : 0.25\ndesigned fcenter(fs) : 0.25\n");

  TForm1 warned;
  // A warning does not make the run fail: the status stays 0.
  EXPECT_EQ(RunBatch(warned, BatchInput{std::nullopt, "0.02", std::nullopt, std::nullopt, false}), 0);
  EXPECT_EQ(warned.Messages(), std::vector<std::string>{kDeviation});
  EXPECT_EQ(BatchReport(warned), "fcenter(fs) : 0.02\ndesigned fcenter(fs) : 0.0193\n");

  TForm1 refused;
  // The sine type has gain 0 at f = 0, so no scaling could bring it to 1 there.
  EXPECT_EQ(RunBatch(refused, BatchInput{"60", "0", "1", "7", true}), 1);
  EXPECT_EQ(refused.RadioGroup1->itemIndex, 1);
  EXPECT_EQ(refused.Messages(), std::vector<std::string>{kZeroAtDc});
}

}  // namespace
}  // namespace ppfdesign
