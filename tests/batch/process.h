// Running a built program as a child process, in the working folder.
#pragma once

#include <string>
#include <vector>

namespace batchtest {

// The built program of that name ("" when it is not built);
// BATCHTEST_BIN=FOLDER runs the tests against the programs of another build.
std::string ProgramPath(const std::string& name);

struct Outcome {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // exit status, or the signal number
  std::string out, err;
};

struct Child {
  int pid = -1;
  std::string outPath, errPath;
};

// Where a child's standard streams lead: standard output to a file of its
// own (read into Outcome::out) unless `output` names another ("/dev/full");
// standard input from `input` when given.
struct Streams {
  std::string output;
  std::string input;
};

// Starts `program args...`; as the unprivileged user "nobody" when asked and
// the test runs as root.
Child Start(const std::string& program, const std::vector<std::string>& args, bool asNobody = false,
            const Streams& streams = {});
// Waits (killing it after 120 s) and collects what it wrote.
Outcome Wait(const Child& child);
inline Outcome Run(const std::string& program, const std::vector<std::string>& args, bool asNobody = false,
                   const Streams& streams = {}) {
  return Wait(Start(program, args, asNobody, streams));
}

// The user id that Start(..., true) runs as.
inline constexpr int kNobody = 65534;

// The program as that user can start it from the working folder: a copy in a
// folder of its own under the temporary folder (the build may lie where the
// user cannot enter). "" with the reason in `why` when the user still cannot
// reach the copy or the working folder. Called as root only.
std::string ProgramForNobody(const std::string& program, std::string& why);

}  // namespace batchtest
