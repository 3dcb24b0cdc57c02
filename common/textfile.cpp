#include "common/textfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/errors.h"
#include "common/quoted.h"

namespace common {
namespace {

// `step` is "create", "write" or "replace" (WriteFailure::step).
[[noreturn]] void Throw(const std::string& path, const char* step, int err) {
  const std::string_view s = step;
  const MessageId& id = s == "create" ? msg::kCannotCreate : s == "replace" ? msg::kCannotReplace : msg::kCannotWrite;
  throw InOutError(Message(id, {MessageArg::Typed(path, '"'), std::string(std::strerror(err))}));
}

// ---- files written, for the batch runner's messages

std::mutex writtenMutex;
std::vector<std::string> written;

void NoteWritten(const std::string& path) {
  std::lock_guard<std::mutex> lock(writtenMutex);
  for (const std::string& p : written)
    if (p == path) return;
  written.push_back(path);
}

// ---- temporary files to remove when the process is interrupted
//
// The handler may only touch what is async-signal-safe: a fixed table of
// paths, each slot published through an atomic state.

constexpr int kSlots = 16;
constexpr int kFree = 0, kFilling = 1, kReady = 2;
std::atomic<int> slotState[kSlots];
char slotPath[kSlots][PATH_MAX];
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndRaise(int sig) {
  for (int i = 0; i < kSlots; ++i)
    if (slotState[i].load() == kReady) ::unlink(slotPath[i]);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

int Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slotState[i].compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slotPath[i], path.c_str(), path.size() + 1);
      slotState[i].store(kReady);
      return i;
    }
  }
  return -1;  // more writes at once than slots: such a file may stay behind
}

void Unregister(int slot) {
  if (slot >= 0) slotState[slot].store(kFree);
}

// ---- where a name leads, and whether it may be replaced

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

struct Target {
  std::string path;    // the file to replace (links followed)
  bool exists = false;
  bool regular = false;
  struct stat st {};
};

// Follows symbolic links as opening the name would. A dangling link leads to
// the name it points at, which is then created.
std::optional<WriteFailure> Resolve(const std::string& path, Target& t) {
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return WriteFailure{"create", errno};
      t.path = p;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) {
      t.path = p;
      t.exists = true;
      t.regular = S_ISREG(st.st_mode);
      t.st = st;
      if (S_ISDIR(st.st_mode)) return WriteFailure{"create", EISDIR};
      // The permission a truncating open would need, judged with the
      // effective ids: root may replace a read-only file, as it could write it.
      if (::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) != 0) return WriteFailure{"create", errno};
      return std::nullopt;
    }
    if (hops >= 40) return WriteFailure{"create", ELOOP};
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n < 0) return WriteFailure{"create", errno};
    const std::string link(buf, static_cast<std::size_t>(n));
    p = link.front() == '/' ? link : Folder(p) + "/" + link;
  }
}

std::optional<WriteFailure> WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return WriteFailure{"write", errno};
    }
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// The mode (and for root the owner) the file will have once in place.
void TakeOver(int fd, const Target& t) {
  if (t.exists) {
    ::fchmod(fd, t.st.st_mode & 07777);
    if (::geteuid() == 0 && (t.st.st_uid != ::geteuid() || t.st.st_gid != ::getegid()))
      if (::fchown(fd, t.st.st_uid, t.st.st_gid) != 0) {
        // Best effort: a file system without owners keeps root's.
      }
  } else {
    // The temporary file is made private; these are ordinary files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
}

// Flushes to the disk; a file system that cannot (EINVAL) has nothing to do.
std::optional<WriteFailure> SyncAndClose(int fd) {
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  const int syncErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced) return WriteFailure{"write", syncErr};
  if (!closed) return WriteFailure{"write", errno};
  return std::nullopt;
}

// Temporary files are named "." + the target's name (cut to 200 bytes) +
// "." + 12 lowercase hex digits, and each is held under an exclusive flock(2)
// from its creation until it is renamed or removed. One whose lock can be
// taken belongs to no live writer: a run killed outright (SIGKILL, a power
// cut) left it, and the next write of the same target removes it.
constexpr std::size_t kNameKept = 200, kSuffixDigits = 12;

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != 1 + name.size() + 1 + kSuffixDigits || entry[0] != '.' ||
      entry.substr(1, name.size()) != name || entry[1 + name.size()] != '.')
    return false;
  for (char c : entry.substr(entry.size() - kSuffixDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Removes the temporaries of `name` in `folder` that no live process holds:
// regular files of this user whose lock is free, still under the name that
// was locked (a writer renames its file only while it holds the lock).
void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    ::close(dir);
    return;
  }
  while (const dirent* e = ::readdir(listing)) {
    if (!IsTemporaryOf(e->d_name, name)) continue;
    const int fd = ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlinkat(dir, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(listing);
}

// A temporary file beside the target, locked (`lock`, closed by PutInPlace
// or Discard). Its name is registered for interrupt cleanup before the file
// exists and released only after it is gone or renamed, so that a signal (in
// whichever thread it lands) never finds a temporary file it does not know.
std::optional<WriteFailure> MakeTemporary(const Target& t, std::string& temp, int& fd, int& slot, int& lock) {
  static std::atomic<unsigned long long> serial{0};
  static const unsigned long long seed = std::random_device{}();
  const auto slash = t.path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : t.path.substr(0, slash + 1);
  // Kept well inside the longest name a folder entry may have.
  const std::string name = (slash == std::string::npos ? t.path : t.path.substr(slash + 1)).substr(0, kNameKept);
  RemoveStaleTemporaries(folder, name);
  for (int attempt = 0;; ++attempt) {
    std::mt19937_64 mix(seed ^ (static_cast<unsigned long long>(::getpid()) << 32) ^ serial.fetch_add(1));
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx", static_cast<unsigned long long>(mix() >> 16));
    temp = folder + "." + name + suffix;
    slot = Register(temp);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // Locked through a descriptor of its own, kept until the file is in
      // place: closing the writer's descriptor must not free it. Another
      // run's sweep may have taken the new file for a stale one in the
      // moment before the lock: then it is gone, and another name is taken.
      lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      struct stat held {}, named {};
      if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0 && ::fstat(lock, &held) == 0 &&
          ::lstat(temp.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return std::nullopt;
      const int err = lock < 0 ? errno : 0;
      if (lock >= 0) ::close(lock);
      ::close(fd);
      lock = fd = -1;
      Unregister(slot);
      if (err) return WriteFailure{"create", err};
      if (attempt >= 100) return WriteFailure{"create", EEXIST};
      continue;
    }
    const int err = errno;
    Unregister(slot);
    if (err != EEXIST || attempt >= 100) return WriteFailure{"create", err};
  }
}

std::optional<WriteFailure> PutInPlace(const std::string& temp, int slot, int& lock, const std::string& target) {
  const bool renamed = std::rename(temp.c_str(), target.c_str()) == 0;
  const int err = errno;
  if (!renamed) ::unlink(temp.c_str());
  Unregister(slot);
  if (lock >= 0) ::close(lock);
  lock = -1;
  if (!renamed) return WriteFailure{"replace", err};
  return std::nullopt;
}

void Discard(const std::string& temp, int slot, int& lock) {
  ::unlink(temp.c_str());
  Unregister(slot);
  if (lock >= 0) ::close(lock);
  lock = -1;
}

}  // namespace

// ---- TextFileWriter

TextFileWriter::TextFileWriter(const std::string& path) : path_(path) {
  Target t;
  if (auto f = Resolve(path, t)) Throw(path_, f->step, f->error);
  target_ = t.path;
  int fd = -1;
  if (t.exists && !t.regular) {
    fd = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Throw(path_, "create", errno);
  } else {
    if (auto f = MakeTemporary(t, temp_, fd, slot_, tempLock_)) Throw(path_, f->step, f->error);
    TakeOver(fd, t);
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int err = errno;
    ::close(fd);
    if (!temp_.empty()) Discard(temp_, slot_, tempLock_);
    Throw(path_, "create", err);
  }
}

TextFileWriter::~TextFileWriter() { Finish(); }

int TextFileWriter::Finish() {
  if (!file_) return 0;
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  int err = flushed ? 0 : (errno ? errno : EIO);
  const int fd = ::dup(::fileno(file_));
  if (fd >= 0) {
    if (auto f = SyncAndClose(fd); f && !err) err = f->error;
  }
  if (std::fclose(file_) != 0 && !err) err = errno ? errno : EIO;
  file_ = nullptr;
  if (!temp_.empty()) {
    // A file whose own writing failed (a full disk) is not whole: the
    // previous one stays. One that was written whole is put in place even
    // when the run stopped early: the lines so far are the trace.
    if (err || failed_) {
      Discard(temp_, slot_, tempLock_);
    } else if (auto f = PutInPlace(temp_, slot_, tempLock_, target_)) {
      err = f->error;
    }
    temp_.clear();
  }
  if (!err && !failed_) NoteWritten(path_);
  return err;
}

void TextFileWriter::Fail(const char* what) {
  const int err = errno ? errno : EIO;
  failed_ = true;
  Finish();
  Throw(path_, what, err);
}

void TextFileWriter::Write(const std::string& text) {
  if (!file_) Throw(path_, "write", EBADF);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail("write");
}

void TextFileWriter::WriteLine(const std::string& line) { Write(line + "\r\n"); }

void TextFileWriter::Close() {
  if (const int err = Finish()) Throw(path_, "write", err);
}

// ---- whole-file replace

std::optional<WriteFailure> TryReplaceFileContent(const std::string& path, const std::string& content) {
  Target t;
  if (auto f = Resolve(path, t)) return f;
  if (t.exists && !t.regular) {
    const int fd = ::open(t.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return WriteFailure{"create", errno};
    if (auto f = WriteAll(fd, content)) {
      ::close(fd);
      return f;
    }
    if (::close(fd) != 0) return WriteFailure{"write", errno};
    NoteWritten(path);
    return std::nullopt;
  }
  std::string temp;
  int fd = -1, slot = -1, lock = -1;
  if (auto f = MakeTemporary(t, temp, fd, slot, lock)) return f;
  TakeOver(fd, t);
  auto f = WriteAll(fd, content);
  if (f) {
    ::close(fd);
  } else {
    f = SyncAndClose(fd);
  }
  if (f) {
    Discard(temp, slot, lock);
    return f;
  }
  if (auto g = PutInPlace(temp, slot, lock, t.path)) return g;
  NoteWritten(path);
  return std::nullopt;
}

// ---- the folder lock

namespace {

enum class LockWait { Block, Poll };

// The lock file as a message names it.
std::string LockName(const char* folder) {
  return std::string(folder) == "." ? std::string(kFolderLockName) : std::string(folder) + "/" + kFolderLockName;
}

[[noreturn]] void CannotLock(const char* folder, int err) {
  throw InOutError(Message(msg::kCannotLock, {MessageArg::Typed(LockName(folder), '"'), std::strerror(err)}));
}

[[noreturn]] void LockNotPlain(const char* folder) {
  throw InOutError(Message(msg::kLockNotPlain, {MessageArg::Typed(LockName(folder), '"')}));
}

// Opens the folder's lock file and locks it; false when another run holds it
// past the patience. A file that another run removed (or replaced) between
// our open and our lock is no lock: open again. In a folder the process may
// not write, where no lock file is or can be made, the folder itself is
// locked (dir is then -1: there is no file to remove). Throws InOutError when
// the folder cannot be locked: a lock file that is a symbolic link or no
// plain file, one the process may not open, a file system without locks.
bool Lock(LockWait how, std::chrono::milliseconds patience, const std::function<void()>& waiting, int& dir,
          int& fd, const char* folder = ".") {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool told = false;
  for (;;) {
    dir = ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) CannotLock(folder, errno);
    // Never waiting on the open (a FIFO of that name), never following a link.
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool wholeFolder = false;
    fd = ::openat(dir, kFolderLockName, O_RDWR | O_CREAT | kOpen, 0666);
    int err = fd < 0 ? errno : 0;
    if (fd < 0 && (err == EACCES || err == EPERM || err == EROFS)) {
      fd = ::openat(dir, kFolderLockName, O_RDONLY | kOpen);
      if (fd < 0 && errno == ENOENT) {
        fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        wholeFolder = fd >= 0;
      } else if (fd < 0) {
        err = errno;
      }
    }
    if (fd < 0) {
      ::close(dir);
      dir = -1;
      if (err == ELOOP || err == EISDIR || err == ENXIO) LockNotPlain(folder);
      CannotLock(folder, err);
    }
    struct stat held {};
    if (!wholeFolder && (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode))) {
      ::close(fd);
      ::close(dir);
      fd = dir = -1;
      LockNotPlain(folder);
    }
    err = 0;  // of the last flock: 0 locked, EWOULDBLOCK held elsewhere
    for (;;) {
      err = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
      if (err != EWOULDBLOCK) break;
      if (how == LockWait::Block) {
        if (!told && waiting) waiting();
        told = true;
        do err = ::flock(fd, LOCK_EX) == 0 ? 0 : errno;
        while (err == EINTR);
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (err == 0 && wholeFolder) {
      ::close(dir);
      dir = -1;
      return true;
    }
    struct stat named {};
    const bool same = err == 0 && ::fstat(fd, &held) == 0 &&
                      ::fstatat(dir, kFolderLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    if (same) return true;
    ::close(fd);
    ::close(dir);
    fd = dir = -1;
    if (err == EWOULDBLOCK) return false;  // held by another run past the patience
    if (err != 0) CannotLock(folder, err);  // no locks on this file system (ENOLCK)
  }
}

}  // namespace

FolderLock FolderLock::Take(const std::function<void()>& waiting) {
  FolderLock lock;
  Lock(LockWait::Block, {}, waiting, lock.dir_, lock.fd_);
  lock.RegisterIn(".");
  return lock;
}

FolderLock FolderLock::TakeIn(const std::string& folder) {
  FolderLock lock;
  Lock(LockWait::Block, {}, nullptr, lock.dir_, lock.fd_, folder.c_str());
  lock.RegisterIn(folder);
  return lock;
}

std::optional<FolderLock> FolderLock::TryTakeIn(const std::string& folder, std::chrono::milliseconds patience) {
  FolderLock lock;
  if (!Lock(LockWait::Poll, patience, nullptr, lock.dir_, lock.fd_, folder.c_str())) return std::nullopt;
  lock.RegisterIn(folder);
  return lock;
}

void FolderLock::RegisterIn(const std::string& folder) {
  if (dir_ < 0) return;
  char cwd[PATH_MAX];
  if (!folder.empty() && folder[0] == '/') {
    slot_ = Register(folder + "/" + kFolderLockName);
  } else if (::getcwd(cwd, sizeof cwd)) {
    slot_ = Register(std::string(cwd) + "/" + (folder == "." ? std::string() : folder + "/") + kFolderLockName);
  }
}

std::optional<FolderLock> FolderLock::TryTake(std::chrono::milliseconds patience) {
  FolderLock lock;
  if (!Lock(LockWait::Poll, patience, nullptr, lock.dir_, lock.fd_)) return std::nullopt;
  lock.RegisterIn(".");
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : dir_(std::exchange(other.dir_, -1)), fd_(std::exchange(other.fd_, -1)), slot_(std::exchange(other.slot_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    dir_ = std::exchange(other.dir_, -1);
    fd_ = std::exchange(other.fd_, -1);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Removed while still held: a run waiting on this file finds it gone and
  // opens the next one. A folder locked as itself has no file to remove.
  if (dir_ >= 0) ::unlinkat(dir_, kFolderLockName, 0);
  Unregister(slot_);
  ::close(fd_);
  if (dir_ >= 0) ::close(dir_);
  fd_ = dir_ = slot_ = -1;
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
  if (auto f = TryReplaceFileContent(path, content)) Throw(path, f->step, f->error);
}

std::vector<std::string> WrittenFiles() {
  std::lock_guard<std::mutex> lock(writtenMutex);
  return written;
}

void ForgetWrittenFiles() {
  std::lock_guard<std::mutex> lock(writtenMutex);
  written.clear();
}

void InstallInterruptCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int s : kCleanupSignals) {
      struct sigaction current {};
      ::sigaction(s, nullptr, &current);
      // A signal the caller chose to ignore (nohup) stays ignored.
      if (current.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = RemoveTemporariesAndRaise;
      sigemptyset(&action.sa_mask);
      for (int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
      ::sigaction(s, &action, nullptr);
    }
  });
}

}  // namespace common
