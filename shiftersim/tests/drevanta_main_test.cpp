// The built program in batch mode, as run from a shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testsupport.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

using common::testing::ReadFile;
using DrevantaBatch = common::testing::InScratchDir;

// Each case runs in a scratch folder of its own (CTest may run them at once).
Outcome Drevanta(const std::string& args) {
  const std::string out = "out.txt", err = "err.txt";
  const std::string cmd =
      std::string(DREVANTA_PATH) + " --batch " + args + " >" + out + " 2>" + err;
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

TEST_F(DrevantaBatch, WritesPictureAndTraces) {
  const Outcome r =
      Drevanta("--wave impulse --scroll 90 --picture main_test.png --traces main_test.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wave: impulse\nEdit3: 90\nScrollBar1: 90\n");
  EXPECT_EQ(ReadFile("main_test.png").substr(1, 3), "PNG");
  const std::string csv = ReadFile("main_test.csv");
  EXPECT_EQ(csv.rfind("i,input,u,v,m\n", 0), 0u);
  EXPECT_NE(csv.find("\n50,1,"), std::string::npos);
}

TEST_F(DrevantaBatch, BadAngleIsStatus2WithTheError) {
  const Outcome r = Drevanta("--phase abc --picture main_test_bad.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'abc' is not a valid integer value"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  // The picture still shows the cleared frame.
  EXPECT_TRUE(std::filesystem::exists("main_test_bad.png"));
}

TEST_F(DrevantaBatch, BadWaveIsStatus2) {
  const Outcome r = Drevanta("--wave saw");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("saw"), std::string::npos) << r.err;
}

}  // namespace
