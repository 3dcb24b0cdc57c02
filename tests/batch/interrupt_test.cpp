// An interrupted design leaves the earlier files whole and no temporary file.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/testsupport.h"
#include "tests/batch/process.h"

namespace {

namespace fs = std::filesystem;
using common::testing::ReadFile;

class Interrupted : public common::testing::InScratchDir, public ::testing::WithParamInterface<int> {};

// Anything in the folder besides the two earlier files.
std::vector<std::string> Others() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name != "k-su.efc" && name != "monitor.txt") out.push_back(name);
  }
  return out;
}

TEST_P(Interrupted, LeavesTheEarlierFilesWholeAndNoTemporaryFile) {
  const std::string bracklow = batchtest::ProgramPath("bracklow");
  if (bracklow.empty()) GTEST_SKIP() << "bracklow is not built";
  const std::string previous = "an earlier run\r\n";
  std::ofstream("k-su.efc", std::ios::binary) << previous;
  std::ofstream("monitor.txt", std::ios::binary) << previous;
  // A design of a few seconds: hundreds of exchange cycles.
  const batchtest::Child child = batchtest::Start(
      bracklow, {"--batch", "--order", "1000", "--fpass1", "0.0000000000000000001"});
  // Wait until the design is under way: its log is being written.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Others().empty() && ReadFile("monitor.txt") == previous && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(child.pid, GetParam());
  const batchtest::Outcome r = batchtest::Wait(child);
  ASSERT_FALSE(r.exited) << "the design ended before the signal came: " << r.out;
  EXPECT_EQ(r.status, GetParam());
  EXPECT_TRUE(ReadFile("k-su.efc") == previous) << "k-su.efc was changed";
  EXPECT_TRUE(ReadFile("monitor.txt") == previous) << "monitor.txt was changed";
  EXPECT_TRUE(Others().empty()) << Others().front();
}

// A run killed outright cleans nothing up: its temporary log and the lock file
// stay. The next run in the folder removes the temporary (no live process
// holds it) and takes the stale lock file over.
TEST_F(Interrupted, AKilledRunsLeftoversGoWithTheNextRun) {
  const std::string bracklow = batchtest::ProgramPath("bracklow");
  if (bracklow.empty()) GTEST_SKIP() << "bracklow is not built";
  const batchtest::Child child = batchtest::Start(
      bracklow, {"--batch", "--order", "1000", "--fpass1", "0.0000000000000000001"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const auto temporary = [] {
    for (const std::string& name : Others())
      if (name.rfind(".monitor.txt.", 0) == 0) return true;
    return false;
  };
  while (!temporary() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(child.pid, SIGKILL);
  const batchtest::Outcome killed = batchtest::Wait(child);
  ASSERT_FALSE(killed.exited) << "the design ended before the signal came: " << killed.out;
  ASSERT_TRUE(temporary()) << "no temporary log to leave behind";
  const batchtest::Outcome next = batchtest::Run(bracklow, {"--batch"});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_TRUE(Others().empty()) << Others().front();
  EXPECT_TRUE(fs::exists("monitor.txt") && fs::exists("k-su.efc"));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
