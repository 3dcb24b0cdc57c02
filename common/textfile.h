// Text files of the programs: CRLF line ends, checked at every step.
#pragma once

#include <cstdio>
#include <string>

namespace common {

// A file written line by line in place ("monitor.txt"): what was written
// before a failure stays in the file. Every failure throws InOutError naming
// the file and the reason.
class TextFileWriter {
 public:
  // Creates or truncates the file.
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
  std::string path_;
  std::FILE* file_ = nullptr;
};

// Replaces the file with `content` as a whole: the content goes to a
// temporary file in the same folder that is renamed over the target only when
// complete, so a failure leaves the previous file untouched and no partial
// one. Throws InOutError naming the file and the reason.
void ReplaceFileContent(const std::string& path, const std::string& content);

}  // namespace common
