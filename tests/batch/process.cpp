/*
 * Runs the programs under test as child processes and collects how they ended and what they
 * printed. A test gets a path from ProgramPath, may pass it through ProgramForNobody for a copy
 * another user can run, then hands it to Start, which forks and returns at once. The Child it
 * returns carries the process id and the two capture paths, and Wait turns these into an Outcome,
 * deleting the captures. So each started child is waited for once, and a test can signal it in
 * between.
 */
#include "tests/batch/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/testsupport.h"

namespace batchtest {

// BATCHTEST_BIN wins over the built-in paths and is joined without a check that the program
// exists: with /opt/bin, "bracklow" gives /opt/bin/bracklow. Without it, an empty result means the
// program was not part of the build, which callers use to skip.
std::string ProgramPath(const std::string& name) {
  if (const char* bin = std::getenv("BATCHTEST_BIN")) return std::string(bin) + "/" + name;
#ifdef TARNWELL_PATH
  if (name == "tarnwell") return TARNWELL_PATH;
#endif
#ifdef BRACKLOW_PATH
  if (name == "bracklow") return BRACKLOW_PATH;
#endif
#ifdef QUENMOOR_PATH
  if (name == "quenmoor") return QUENMOOR_PATH;
#endif
#ifdef DREVANTA_PATH
  if (name == "drevanta") return DREVANTA_PATH;
#endif
  return "";
}


namespace {

// The copies, removed when the tests end.
class NobodyCopies {
 public:
  ~NobodyCopies() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  // The folder is made on first use and each program is copied once, so later calls return the
  // same copy. An empty string reports failure.
  std::string Of(const std::string& program) {
    namespace fs = std::filesystem;
    if (dir_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "batchtest-bin-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) return "";
      dir_ = pattern;
      // mkdtemp makes the folder for its owner alone; another user needs read and execute
      // permission to reach the copy.
      fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    }
    const fs::path copy = fs::path(dir_) / fs::path(program).filename();
    std::error_code ec;
    if (!fs::exists(copy) && !fs::copy_file(program, copy, ec)) return "";
    return copy.string();
  }

 private:
  std::string dir_;
};

}  // namespace

// A forked child tries the switch of user, because the test process could not take its own back.
// Its exit code tells which step failed, and that becomes the text in why.
std::string ProgramForNobody(const std::string& program, std::string& why) {
  static NobodyCopies copies;
  const std::string copy = copies.Of(program);
  if (copy.empty()) {
    why = "cannot copy " + program + " under the temporary folder";
    return "";
  }
  const std::string here = std::filesystem::current_path().string();
  const int pid = ::fork();
  if (pid == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    if (::chdir(here.c_str()) != 0) ::_exit(2);
    ::_exit(::access(copy.c_str(), X_OK) == 0 ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0) return copy;
  why = code == 1   ? "cannot become the user nobody"
        : code == 2 ? "the user nobody cannot enter the working folder " + here
                    : "the user nobody cannot run " + copy + " (a folder on its way is closed to it)";
  return "";
}

Child Start(const std::string& program, const std::vector<std::string>& args, bool asNobody, const Streams& streams) {
  // The captures live outside the working folder, whose listing is checked.
  static int serial = 0;
  // Process id and serial keep captures apart: the second start in process 4312 writes
  // batchtest-4312-2.out and .err.
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("batchtest-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                               .string();
  Child c{-1, stem + ".out", stem + ".err"};
  const int out = ::open(streams.output.empty() ? c.outPath.c_str() : streams.output.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const int in = ::open(streams.input.empty() ? "/dev/null" : streams.input.c_str(), O_RDONLY | O_CLOEXEC);
  const int err = ::open(c.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // argv points into these strings, so the vector must not change before execv.
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Without root the switch is skipped and the program runs as the current user. The streams are
    // already open, so the new user needs no rights to their files.
    if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A test started in the background inherits ignored interrupts.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  ::close(err);
  return c;
}

Outcome Wait(const Child& child) {
  Outcome o;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // WNOHANG makes waitpid return 0 while the child runs, which lets the loop enforce the 120
  // second limit.
  while (::waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  o.exited = WIFEXITED(status);
  // An exit gives its code, a signal its number: a child ended by SIGTERM has exited false and
  // status 15, one killed at the deadline status 9.
  o.status = o.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  o.out = common::testing::ReadFile(child.outPath);
  o.err = common::testing::ReadFile(child.errPath);
  std::filesystem::remove(child.outPath);
  std::filesystem::remove(child.errPath);
  return o;
}

}  // namespace batchtest
