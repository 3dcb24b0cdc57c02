/*
 * Finds outputs of a run that would land on one file, and writes content to a file or to standard
 * output. SameFileRefusal resolves the paths with LandingPath and compares them in pairs,
 * returning a message instead of throwing one. WriteOutputFile sends "-" to PutStandardOutput,
 * which turns the errno from WriteStandardOutput into an InOutError, and other paths to
 * ReplaceFileContent.
 */
#include "common/outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/errors.h"
#include "common/messages.h"
#include "common/quoted.h"
#include "common/textfile.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// An existing file that is neither a regular file nor a folder.
bool WrittenInPlace(const std::string& landing) {
  struct stat st {};
  if (::stat(landing.c_str(), &st) != 0) return false;
  return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool SameExistingFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // Device and inode together identify a file, which catches hard links whose paths differ.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

std::string LandingPath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return path;
  // A chain of links, as the kernel follows it (at most 40).
  for (int hop = 0; hop < 40; ++hop) {
    fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) folder = p.parent_path().lexically_normal();
    const fs::path full = folder / p.filename();
    if (!fs::is_symlink(fs::symlink_status(full, ec))) return full.lexically_normal().string();
    const fs::path target = fs::read_symlink(full, ec);
    if (ec) return full.lexically_normal().string();
    // A relative target counts from the link's own folder, not from the working directory.
    p = target.is_absolute() ? target : folder / target;
  }
  return p.lexically_normal().string();
}

std::optional<Message> SameFileRefusal(const std::vector<PlannedOutput>& outputs) {
  std::vector<std::string> landings;
  for (const PlannedOutput& o : outputs) landings.push_back(LandingPath(o.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Testing one side is enough: whatever matches a device is that same device.
    if (WrittenInPlace(landings[i])) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (landings[i] != landings[j] && !SameExistingFile(landings[i], landings[j])) continue;
      return Message(msg::kSameFile, {MessageArg::Typed(outputs[j].path, '"'), outputs[j].what,
                                      MessageArg::Typed(outputs[i].path, '"'), outputs[i].what});
    }
  }
  return std::nullopt;
}

std::optional<int> WriteStandardOutput(std::string_view bytes) {
  // Cleared so that a leftover errno is not reported; EIO stands in when the library sets none.
  errno = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    return errno != 0 ? errno : EIO;
  // Buffered bytes may fail only at the flush, for example on a full disk.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return errno != 0 ? errno : EIO;
  return std::nullopt;
}

void PutStandardOutput(std::string_view bytes) {
  if (const auto error = WriteStandardOutput(bytes))
    throw InOutError(Message(msg::kCannotWriteStandardOutput, {std::string(std::strerror(*error))}));
}

void WriteOutputFile(const std::string& path, const std::string& content) {
  if (path == kStandardStream) return PutStandardOutput(content);
  ReplaceFileContent(path, content);
}

}  // namespace common
