/*
 * Gives each test a private working folder and reads result files back independently of the code
 * that wrote them. SetUp remembers the current folder and enters a new one; TearDown goes back
 * before deleting it. The working folder belongs to the whole process, so threads of a test share
 * it. MirrorEfc splits its text with CrLfLines, gathers the listed coefficients and then unfolds
 * them around the centre.
 */
#include "common/testsupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace common::testing {

void InScratchDir::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "firtest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  std::filesystem::current_path(dir_);
}

void InScratchDir::TearDown() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // A test may have taken the write permission away to provoke a failure.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, ignored))
    if (entry.is_directory(ignored)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
  // The loop above visits only what lies inside dir_, not dir_ itself.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\nb\r\n" gives "a", "b" and ""; a lone CR or LF stays in its line.
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    lines.push_back(text.substr(start, pos - start));
  lines.push_back(text.substr(start));
  return lines;
}

EfcTaps MirrorEfc(const std::string& fileText) {
  EfcTaps e;
  std::vector<std::string> entries;
  bool inList = false;
  for (const std::string& line : CrLfLines(fileText)) {
    if (line.rfind("order : ", 0) == 0) e.order = std::atoi(line.c_str() + 8);
    if (line == "phase : shift90") e.shift90 = true;
    // The end is tested before a line is stored and the start after, so neither marker becomes an
    // entry.
    if (line == "end;") inList = false;
    if (inList) entries.push_back(line);
    if (line == "coefList :") inList = true;
  }
  const std::size_t length = static_cast<std::size_t>(e.order) + 1;
  e.taps.assign(length, 0);
  e.structuralZero.assign(length, false);
  const f80 sign = e.shift90 ? -1 : 1;
  // Order 4 has 5 taps: entries 0, 1, 2 go to 2, 3, 4 and mirror to 2, 1, 0. Order 3 has 4:
  // entries 0, 1 go to 2, 3 and mirror to 1, 0.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const f80 value = std::strtold(entries[k].c_str(), nullptr);
    const std::size_t after = length / 2 + k;
    const std::size_t before = length % 2 == 0 ? length / 2 - 1 - k : length / 2 - k;
    e.taps[after] = value;
    e.taps[before] = after == before ? value : sign * value;
    // Judged by the text, not the value: a zero spelt differently is not marked.
    e.structuralZero[after] = e.structuralZero[before] = entries[k] == " 0";
  }
  return e;
}

::testing::AssertionResult NearL(f80 a, f80 b, f80 tol) {
  const f80 diff = a > b ? a - b : b - a;
  // A NaN on either side makes this comparison false and so counts as a failure.
  if (diff <= tol) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.21Lg and %.21Lg differ by %.3Lg (tolerance %.3Lg)", a, b, diff, tol);
  return ::testing::AssertionFailure() << text;
}

}  // namespace common::testing
