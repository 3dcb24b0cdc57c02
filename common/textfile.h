// Text files of the programs: CRLF line ends, checked at every step.
//
// Every file is replaced as a whole. What is written goes to a temporary file
// beside the target, which is renamed over it only at the end, so that two
// runs in one folder never mix their files and a failure never leaves a torn
// one. The rules a plain truncate would follow still hold: a file the process
// may not write is refused ("Permission denied", the file untouched), a
// symbolic link is written through to its target (in the target's folder),
// and a replaced file keeps its mode (and, for root, its owner). A target that
// exists and is not a regular file (a device, a pipe) cannot be swapped by a
// rename: it is written in place.
//
// A temporary file is held under an exclusive flock(2) from its creation
// until it is in place or gone. One of a target's temporaries that nobody
// holds was left by a process killed outright (SIGKILL): the next write of
// that target removes it.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace common {

// A file written line by line ("monitor.txt"). The lines go to a temporary
// file that becomes the target when the writer is closed or destroyed, also
// when the run that writes it stops early: what was written before stays
// readable. When a write, flush or close of the file itself fails (a full
// disk), the temporary file is dropped and the previous file stays as it was.
// Every failure throws InOutError naming the file and the reason.
class TextFileWriter {
 public:
  // Prepares the file; refuses it as creating or truncating it would.
  explicit TextFileWriter(const std::string& path);
  ~TextFileWriter();  // closes quietly if close() was not called
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Writes the text followed by CR LF.
  void WriteLine(const std::string& line);
  // Writes the text as it is.
  void Write(const std::string& text);
  void Close();

 private:
  void Fail(const char* what);
  // Closes the stream and puts the temporary file in place; returns errno or 0.
  int Finish();
  std::string path_;    // as given, for messages
  std::string target_;  // the file the name leads to
  std::string temp_;    // empty when written in place
  int slot_ = -1;       // the interrupt-cleanup registration of temp_
  int tempLock_ = -1;   // holds temp_'s lock until it is in place
  bool failed_ = false; // a write failed: the previous file stays
  std::FILE* file_ = nullptr;
};

// Why a replace failed: the step ("create", "write", "replace") and errno.
struct WriteFailure {
  const char* step;
  int error;
};

// Replaces the file with `content` as a whole: a failure leaves the previous
// file untouched and no partial one. Throws InOutError naming the file and the
// reason.
void ReplaceFileContent(const std::string& path, const std::string& content);
// The same, reporting a failure instead of throwing.
std::optional<WriteFailure> TryReplaceFileContent(const std::string& path, const std::string& content);

// The files (as named by the caller) that the writers above completed since
// the last ForgetWrittenFiles(), in order, each once.
std::vector<std::string> WrittenFiles();
void ForgetWrittenFiles();

// On SIGINT, SIGTERM or SIGHUP, removes the temporary files of the writes under
// way (and a folder lock held), then ends the process as the signal would
// have. Idempotent.
void InstallInterruptCleanup();

// The lock file of a working folder.
inline constexpr const char* kFolderLockName = ".firpair.lock";

// One run's hold on the working folder, taken before its first write there
// and released after its last, so that the files a run writes into the folder
// ("monitor.txt", "k-su.efc", ...) are one group: two runs holding the lock
// never write there at the same time. It is an exclusive flock(2) on
// ".firpair.lock" in the folder, created when taken and removed when
// released (or at an interrupt). Runs of other programs, or on a file system
// whose locks do not reach other machines, are not held back. In a folder the
// process may not write, where the lock file is not there and cannot be made,
// the folder itself is locked the same way. A run never goes on unlocked:
// a lock file that is a symbolic link or no plain file, one the process may
// not open, or a file system without locks throws InOutError with the
// reason.
class FolderLock {
 public:
  FolderLock() = default;  // holds nothing
  ~FolderLock() { Release(); }
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the working folder's lock, waiting as long as another run holds
  // it; `waiting` is called once before the wait.
  static FolderLock Take(const std::function<void()>& waiting);
  // The same for another folder (a library writing a run's files there).
  static FolderLock TakeIn(const std::string& folder);
  // Takes it when it is free within `patience`; nothing when another run
  // holds it longer.
  static std::optional<FolderLock> TryTake(std::chrono::milliseconds patience);
  // The same in another folder: a caller that must stay interruptible (the
  // Python module) waits in steps.
  static std::optional<FolderLock> TryTakeIn(const std::string& folder, std::chrono::milliseconds patience);

  // Whether a lock file is held (false in a folder that could not be locked).
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  // Removes the lock file of `folder` if the process is interrupted.
  void RegisterIn(const std::string& folder);

  int dir_ = -1;   // the folder, so that a later change of folder does not matter
  int fd_ = -1;    // the locked file
  int slot_ = -1;  // its interrupt-cleanup registration
};

}  // namespace common
