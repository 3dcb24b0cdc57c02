// The files one run writes must be distinct: two outputs that lead to the
// same file would overwrite each other (or the design's own files), and the
// last write would win without a word.
#pragma once

#include <optional>

#include "common/message.h"
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The file name that stands for standard output (--export, --picture,
// --analysis, --traces) and for standard input (--compare), as Unix tools
// read it.
inline constexpr char kStandardStream[] = "-";

// Writes `bytes` to standard output and flushes it: the errno of a failure,
// nothing when all went out.
std::optional<int> WriteStandardOutput(std::string_view bytes);
// The same, throwing InOutError with the system's reason.
void PutStandardOutput(std::string_view bytes);
// `content` as the whole file `path` (ReplaceFileContent), or on standard
// output when `path` is "-".
void WriteOutputFile(const std::string& path, const std::string& content);

// A file the run will write and what names it ("--export", "--picture", or
// the design's own file).
struct PlannedOutput {
  std::string path;  // as given, relative to the working directory or absolute
  MessageArg what;  // what names it: an option, or a message ("the design's own file")
};

// Where a write to `path` lands: the absolute path with every symbolic link
// resolved, the folders' and the file's own (a link that leads nowhere yet
// is followed to the file it would create).
std::string LandingPath(const std::string& path);

// The refusal of the first two outputs that land on one file (the same
// landing path, or two names of one existing file), nothing when all are
// distinct. Devices and pipes are left out: they are written in place, and
// "/dev/null" may take every output of a run.
std::optional<Message> SameFileRefusal(const std::vector<PlannedOutput>& outputs);

}  // namespace common
