#include "common/textfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/numtext.h"

namespace common {
namespace {

[[noreturn]] void Throw(const std::string& path, const char* what, int err) {
  throw InOutError("Cannot " + std::string(what) + " file \"" + path + "\": " + std::strerror(err));
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) Throw(path_, "create", errno);
}

TextFileWriter::~TextFileWriter() {
  if (file_) std::fclose(file_);
}

void TextFileWriter::Fail(const char* what) {
  const int err = errno ? errno : EIO;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  Throw(path_, what, err);
}

void TextFileWriter::Write(const std::string& text) {
  if (!file_) Throw(path_, "write", EBADF);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail("write");
}

void TextFileWriter::WriteLine(const std::string& line) { Write(line + "\r\n"); }

void TextFileWriter::Close() {
  if (!file_) return;
  errno = 0;
  const bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const int err = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok || !closed) Throw(path_, "write", err ? err : EIO);
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (folder / hidden).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) Throw(path, "create", errno);
  const auto failAndRemove = [&](int err) {
    ::close(fd);
    ::unlink(pattern.c_str());
    Throw(path, "write", err);
  };
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failAndRemove(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; a coefficient file is an ordinary one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(pattern.c_str());
    Throw(path, "write", err);
  }
  if (std::rename(pattern.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(pattern.c_str());
    Throw(path, "replace", err);
  }
}

}  // namespace common
