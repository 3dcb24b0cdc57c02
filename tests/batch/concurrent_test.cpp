// Designs run at once in one folder: each file is one run's whole file, and
// the files of the folder are one run's.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <sys/stat.h>

#include "common/testsupport.h"
#include "common/textfile.h"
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
    // Each run holds the folder from its first write to its last: the two
    // files are the same run's.
    const std::string monitor = ReadFile("monitor.txt"), coef = ReadFile("k-su.efc");
    std::string monitorOf, coefOf;
    for (const auto& [order, files] : alone) {
      if (monitor == files.first) monitorOf = order;
      if (coef == files.second) coefOf = order;
    }
    EXPECT_NE(monitorOf, "") << "round " << round << ": monitor.txt mixes runs";
    EXPECT_NE(coefOf, "") << "round " << round << ": k-su.efc mixes runs";
    EXPECT_EQ(monitorOf, coefOf) << "round " << round << ": the files come from different runs";
    for (const auto& e : fs::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "monitor.txt" || name == "k-su.efc" || e.is_directory()) << "left behind: " << name;
    }
  }
}

// A run waits, writing nothing, while another holds the folder, and says so.
TEST_F(Concurrent, ARunWaitsWhileAnotherHoldsTheFolder) {
  const std::string tarnwell = batchtest::ProgramPath("tarnwell");
  if (tarnwell.empty()) GTEST_SKIP() << "tarnwell is not built";
  const std::string previous = "an earlier run\r\n";
  std::ofstream("k-su.efc", std::ios::binary) << previous;
  std::ofstream("monitor.txt", std::ios::binary) << previous;
  common::FolderLock held = common::FolderLock::Take(nullptr);
  ASSERT_TRUE(held.Held());
  const batchtest::Child child = batchtest::Start(tarnwell, {"--batch"});
  const std::string note = "tarnwell: waiting for another run in this folder to finish (\".firpair.lock\")";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReadFile(child.errPath).find(note) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time enough to write, were it not held back
  EXPECT_TRUE(ReadFile("monitor.txt") == previous && ReadFile("k-su.efc") == previous) << "written while held";
  held.Release();
  const batchtest::Outcome r = batchtest::Wait(child);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, note + "\n");
  EXPECT_NE(ReadFile("monitor.txt"), previous);
  EXPECT_NE(ReadFile("k-su.efc"), previous);
  EXPECT_FALSE(fs::exists(common::kFolderLockName)) << "the lock file stays behind";
}

// A lock that cannot be held is never run past: runs at once in a folder
// whose lock file is a symbolic link or a FIFO each refuse, and none writes.
TEST_F(Concurrent, RunsThatCannotHoldTheFolderAllRefuseAndWriteNothing) {
  const std::string tarnwell = batchtest::ProgramPath("tarnwell");
  if (tarnwell.empty()) GTEST_SKIP() << "tarnwell is not built";
  const std::string previous = "an earlier run\r\n";
  for (const char* kind : {"symbolic link", "FIFO"}) {
    SCOPED_TRACE(kind);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    std::ofstream("k-su.efc", std::ios::binary) << previous;
    std::ofstream("monitor.txt", std::ios::binary) << previous;
    if (std::string(kind) == "FIFO") {
      ASSERT_EQ(::mkfifo(common::kFolderLockName, 0600), 0);
    } else {
      fs::create_symlink("elsewhere", common::kFolderLockName);
    }
    std::vector<batchtest::Child> children;
    for (const std::string order : {"27", "45", "59", "61", "75", "83", "89", "93"})
      children.push_back(batchtest::Start(tarnwell, {"--batch", "--order", order, "--picture", "p" + order + ".png"}));
    for (const auto& c : children) {
      const batchtest::Outcome r = batchtest::Wait(c);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find("Cannot lock the folder: \".firpair.lock\""), std::string::npos) << r.err;
    }
    EXPECT_TRUE(ReadFile("monitor.txt") == previous && ReadFile("k-su.efc") == previous) << "written unlocked";
    std::vector<std::string> present;
    for (const auto& e : fs::directory_iterator(".")) present.push_back(e.path().filename().string());
    EXPECT_EQ(present.size(), 3u) << "something was written beside the files and the lock";
  }
}

}  // namespace
