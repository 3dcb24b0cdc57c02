#include "common/textfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "common/errors.h"
#include "common/testsupport.h"

namespace {

namespace fs = std::filesystem;
using common::testing::ReadFile;

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

mode_t ModeOf(const fs::path& p) {
  struct stat st;
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// Names in a folder other than the given ones: temporary files left behind.
std::vector<std::string> Strays(const fs::path& dir, std::vector<std::string> expected) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) out.push_back(name);
  }
  return out;
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const common::InOutError& e) {
    return e.what();
  }
  return "";
}

class Replace : public common::testing::InScratchDir {};

TEST_F(Replace, KeepsTheModeOfTheReplacedFile) {
  Put("k-su.efc", "old");
  ::chmod("k-su.efc", 0640);
  common::ReplaceFileContent("k-su.efc", "new");
  EXPECT_EQ(ReadFile("k-su.efc"), "new");
  EXPECT_EQ(ModeOf("k-su.efc"), 0640u);
  EXPECT_TRUE(Strays(".", {"k-su.efc"}).empty());
  EXPECT_EQ(common::WrittenFiles().back(), "k-su.efc");
}

// A read-only file is refused as a truncate would refuse it, unless the
// process may write it anyway (root), which then keeps its mode.
TEST_F(Replace, ReadOnlyFileIsRefusedUnlessWritableAnyway) {
  Put("k-su.efc", "old");
  ::chmod("k-su.efc", 0444);
  if (::geteuid() == 0) {
    common::ReplaceFileContent("k-su.efc", "new");
    EXPECT_EQ(ReadFile("k-su.efc"), "new");
    EXPECT_EQ(ModeOf("k-su.efc"), 0444u);
    // And the refusal itself, by a process without that right.
    ASSERT_EQ(::chown(".", 65534, 65534), 0);
    ASSERT_EQ(::chown("k-su.efc", 65534, 65534), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      auto f = common::TryReplaceFileContent("k-su.efc", "third");
      ::_exit(f && f->error == EACCES && std::string(f->step) == "create" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile("k-su.efc"), "new");
  } else {
    EXPECT_EQ(ErrorOf([] { common::ReplaceFileContent("k-su.efc", "new"); }),
              "Cannot create file \"k-su.efc\": Permission denied");
    EXPECT_EQ(ReadFile("k-su.efc"), "old");
  }
  EXPECT_TRUE(Strays(".", {"k-su.efc"}).empty());
}

TEST_F(Replace, WritesThroughSymbolicLinksInTheTargetsFolder) {
  fs::create_directory("store");
  Put("store/real.efc", "old");
  ::chmod("store/real.efc", 0600);
  fs::create_symlink("store/real.efc", "hop");
  fs::create_symlink("hop", "k-su.efc");
  common::ReplaceFileContent("k-su.efc", "new");
  EXPECT_TRUE(fs::is_symlink("k-su.efc"));
  EXPECT_EQ(ReadFile("store/real.efc"), "new");
  EXPECT_EQ(ModeOf("store/real.efc"), 0600u);
  EXPECT_TRUE(Strays(".", {"store", "hop", "k-su.efc"}).empty());
  EXPECT_TRUE(Strays("store", {"real.efc"}).empty());

  // A dangling link creates its target, as a truncate through it would.
  fs::create_symlink("store/fresh.txt", "dangling");
  common::ReplaceFileContent("dangling", "made");
  EXPECT_TRUE(fs::is_symlink("dangling"));
  EXPECT_EQ(ReadFile("store/fresh.txt"), "made");
}

TEST_F(Replace, FailuresNameTheStepAndLeaveNothing) {
  fs::create_directory("k-su.efc");
  EXPECT_EQ(ErrorOf([] { common::ReplaceFileContent("k-su.efc", "x"); }),
            "Cannot create file \"k-su.efc\": Is a directory");
  EXPECT_EQ(ErrorOf([] { common::ReplaceFileContent("nodir/k-su.efc", "x"); }),
            "Cannot create file \"nodir/k-su.efc\": No such file or directory");
  // A device cannot be swapped by a rename: it is written, and checked.
  EXPECT_EQ(ErrorOf([] { common::ReplaceFileContent("/dev/full", "x"); }),
            "Cannot write file \"/dev/full\": No space left on device");
  EXPECT_EQ(ErrorOf([] { common::ReplaceFileContent("/dev/null", "x"); }), "");
  EXPECT_TRUE(Strays(".", {"k-su.efc"}).empty());
}

// The temporary name stays a valid name however long the target's is.
TEST_F(Replace, TheLongestNamesCanBeReplaced) {
  const std::string name(255, 'n');
  Put(name, "old");
  common::ReplaceFileContent(name, "new");
  EXPECT_EQ(ReadFile(name), "new");
  EXPECT_TRUE(Strays(".", {name}).empty());
}

// A small file system of its own; only root may mount one.
class FullDisk : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    fs::create_directory("disk");
    if (::mount("tmpfs", "disk", "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount tmpfs here";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount("disk");
    InScratchDir::TearDown();
  }
  bool mounted_ = false;
};

TEST_F(FullDisk, ReplaceLeavesThePreviousFileWhole) {
  Put("disk/k-su.efc", "old");
  const std::string big(200 * 1024, 'x');
  EXPECT_EQ(ErrorOf([&] { common::ReplaceFileContent("disk/k-su.efc", big); }),
            "Cannot write file \"disk/k-su.efc\": No space left on device");
  EXPECT_EQ(ReadFile("disk/k-su.efc"), "old");
  EXPECT_TRUE(Strays("disk", {"k-su.efc"}).empty());
}

// A log whose own writing failed is not whole: the previous one stays.
TEST_F(FullDisk, LogThatCannotBeWrittenLeavesThePreviousFile) {
  Put("disk/monitor.txt", "old");
  const std::string line(1000, 'y');
  std::string error;
  try {
    common::TextFileWriter log("disk/monitor.txt");
    for (int written = 0; written < 1000; ++written) log.WriteLine(line);
    log.Close();
  } catch (const common::InOutError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "Cannot write file \"disk/monitor.txt\": No space left on device");
  EXPECT_EQ(ReadFile("disk/monitor.txt"), "old");
  EXPECT_TRUE(Strays("disk", {"monitor.txt"}).empty());
  const auto files = common::WrittenFiles();
  EXPECT_EQ(std::count(files.begin(), files.end(), "disk/monitor.txt"), 0);
}

class Log : public common::testing::InScratchDir {};

TEST_F(Log, AppearsWhenClosedOrDestroyedWithTheModeKept) {
  Put("monitor.txt", "previous run");
  ::chmod("monitor.txt", 0604);
  {
    common::TextFileWriter log("monitor.txt");
    log.WriteLine("/w/");
    EXPECT_EQ(ReadFile("monitor.txt"), "previous run");  // nothing half-written shows
  }  // a run that stopped early without closing keeps its lines
  EXPECT_EQ(ReadFile("monitor.txt"), "/w/\r\n");
  EXPECT_EQ(ModeOf("monitor.txt"), 0604u);
  EXPECT_TRUE(Strays(".", {"monitor.txt"}).empty());
}

TEST_F(Log, RefusedAsATruncateWouldBe) {
  fs::create_directory("monitor.txt");
  EXPECT_EQ(ErrorOf([] { common::TextFileWriter log("monitor.txt"); }),
            "Cannot create file \"monitor.txt\": Is a directory");
  EXPECT_EQ(ErrorOf([] { common::TextFileWriter log("nodir/monitor.txt"); }),
            "Cannot create file \"nodir/monitor.txt\": No such file or directory");
  EXPECT_TRUE(Strays(".", {"monitor.txt"}).empty());
}

// Writers running at once on one name: each result is one writer's whole
// file (the last to finish wins), never a mixture.
TEST_F(Log, ConcurrentWritersNeverMix) {
  constexpr int kWriters = 12, kLines = 300;
  const auto expected = [](int w) {
    std::string s;
    for (int i = 0; i < kLines; ++i) s += "writer " + std::to_string(w) + " line " + std::to_string(i) + "\r\n";
    return s;
  };
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
      threads.emplace_back([w] {
        common::TextFileWriter log("monitor.txt");
        for (int i = 0; i < kLines; ++i) {
          log.WriteLine("writer " + std::to_string(w) + " line " + std::to_string(i));
          if (i % 50 == 0) std::this_thread::yield();
        }
        log.Close();
      });
    }
    for (auto& t : threads) t.join();
    const std::string got = ReadFile("monitor.txt");
    bool whole = false;
    for (int w = 0; w < kWriters; ++w) whole = whole || got == expected(w);
    EXPECT_TRUE(whole) << "round " << round << ": " << got.size() << " bytes, mixed";
    EXPECT_TRUE(Strays(".", {"monitor.txt"}).empty());
  }
}

}  // namespace

// The folder lock: one holder at a time, the lock file gone once released,
// and a holder of another folder never in the way.
class Lock : public common::testing::InScratchDir {};

TEST_F(Lock, OneHolderAtATimeAndNothingLeftBehind) {
  std::optional<common::FolderLock> first = common::FolderLock::TryTake(std::chrono::milliseconds(0));
  ASSERT_TRUE(first && first->Held());
  EXPECT_TRUE(fs::exists(common::kFolderLockName));
  EXPECT_FALSE(common::FolderLock::TryTake(std::chrono::milliseconds(100)));
  fs::create_directory("other");
  fs::current_path("other");
  EXPECT_TRUE(common::FolderLock::TryTake(std::chrono::milliseconds(0)));
  fs::current_path("..");
  first->Release();
  EXPECT_FALSE(fs::exists(common::kFolderLockName));
  common::FolderLock second = common::FolderLock::Take(nullptr);
  EXPECT_TRUE(second.Held());
  second.Release();
  EXPECT_TRUE(Strays(".", {"other"}).empty());
}

// A lock file that is no plain file is refused with the reason, never
// followed or waited on; nothing is created beside it.
TEST_F(Lock, ALockFileThatIsNoPlainFileIsRefused) {
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"symbolic link", [] { fs::create_symlink("elsewhere", common::kFolderLockName); }},
      {"dangling link into this folder", [] { fs::create_symlink("x", common::kFolderLockName); }},
      {"folder", [] { fs::create_directory(common::kFolderLockName); }},
      {"FIFO", [] { ASSERT_EQ(::mkfifo(common::kFolderLockName, 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    try {
      common::FolderLock::TryTake(std::chrono::milliseconds(0));
      ADD_FAILURE() << "locked";
    } catch (const common::InOutError& e) {
      EXPECT_STREQ(e.what(), "Cannot lock the folder: \".firpair.lock\" is a symbolic link or no plain file; remove it");
    }
    EXPECT_THROW(common::FolderLock::TakeIn("."), common::InOutError);
    EXPECT_TRUE(Strays(".", {common::kFolderLockName}).empty());
    fs::remove(common::kFolderLockName);
  }
}

// In a folder the process may not write (here a read-only file system) no
// lock file can be made: the folder itself is locked, one holder at a time.
TEST_F(Lock, AFolderThatCannotBeWrittenIsLockedAsItself) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a read-only tmpfs needs root";
  fs::create_directory("ro");
  if (::mount("tmpfs", "ro", "tmpfs", MS_RDONLY, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  fs::current_path("ro");
  {
    std::optional<common::FolderLock> first = common::FolderLock::TryTake(std::chrono::milliseconds(0));
    ASSERT_TRUE(first && first->Held());
    EXPECT_FALSE(common::FolderLock::TryTake(std::chrono::milliseconds(100)));
    first->Release();
    EXPECT_TRUE(common::FolderLock::TryTake(std::chrono::milliseconds(0)));
  }
  fs::current_path("..");
  ::umount("ro");
}

// The temporaries a killed writer left (its own pattern, no lock on them)
// go at the next write of the same file; one a live writer holds stays, and
// so do names of another pattern.
TEST_F(Lock, StaleTemporariesOfTheSameFileAreRemoved) {
  const std::vector<std::string> stale = {".monitor.txt.0123456789ab", ".monitor.txt.ffffffffffff"};
  const std::vector<std::string> kept = {".monitor.txt.0123456789AB", ".monitor.txt.0123456789a", ".k-su.efc.0123456789ab",
                                         "monitor.txt.0123456789ab", ".monitor.txt.live00000000"};
  for (const std::string& name : stale) std::ofstream(name) << "left by a killed run";
  for (const std::string& name : kept) std::ofstream(name) << "not ours";
  // A live writer's temporary: locked by another open file (as another
  // process's would be).
  const std::string live = ".monitor.txt.00000000beef";
  std::ofstream(live) << "being written";
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  common::ReplaceFileContent("monitor.txt", "new\r\n");
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::exists(live)) << "a held temporary was removed";
  ::close(held);
  common::TextFileWriter log("monitor.txt");
  log.WriteLine("again");
  log.Close();
  EXPECT_FALSE(fs::exists(live)) << "a temporary no longer held stays";
  EXPECT_EQ(ReadFile("monitor.txt"), "again\r\n");
}
