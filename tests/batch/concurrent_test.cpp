// Designs run at once in one folder: each file is one run's whole file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/testsupport.h"
#include "tests/batch/process.h"

namespace {

namespace fs = std::filesystem;
using common::testing::ReadFile;

class Concurrent : public common::testing::InScratchDir {};

TEST_F(Concurrent, RunsInOneFolderNeverMixTheirFiles) {
  const std::string tarnwell = batchtest::ProgramPath("tarnwell");
  if (tarnwell.empty()) GTEST_SKIP() << "tarnwell is not built";
  const std::vector<std::string> orders = {"27", "45", "59", "61", "75", "83", "89", "93"};
  // Each order's files, from a run of its own.
  std::map<std::string, std::pair<std::string, std::string>> alone;
  for (const std::string& order : orders) {
    fs::create_directory(order);
    fs::current_path(order);
    const batchtest::Outcome r = batchtest::Run(tarnwell, {"--batch", "--order", order, "--fpass", "0.45"});
    ASSERT_EQ(r.status, 0) << order << ": " << r.err;
    alone[order] = {ReadFile("monitor.txt"), ReadFile("k-su.efc")};
    fs::current_path("..");
  }
  for (int round = 0; round < 3; ++round) {
    std::vector<batchtest::Child> children;
    for (const std::string& order : orders)
      children.push_back(batchtest::Start(tarnwell, {"--batch", "--order", order, "--fpass", "0.45"}));
    for (const auto& c : children) EXPECT_EQ(batchtest::Wait(c).status, 0);
    const std::string monitor = ReadFile("monitor.txt"), coef = ReadFile("k-su.efc");
    bool monitorWhole = false, coefWhole = false;
    for (const auto& [order, files] : alone) {
      monitorWhole = monitorWhole || monitor == files.first;
      coefWhole = coefWhole || coef == files.second;
    }
    EXPECT_TRUE(monitorWhole) << "round " << round << ": monitor.txt mixes runs";
    EXPECT_TRUE(coefWhole) << "round " << round << ": k-su.efc mixes runs";
    for (const auto& e : fs::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "monitor.txt" || name == "k-su.efc" || e.is_directory()) << "left behind: " << name;
    }
  }
}

}  // namespace
