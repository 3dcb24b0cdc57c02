#include "common/testsupport.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace common::testing {

void InScratchDir::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "firtest-XXXXXX").string();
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
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    lines.push_back(text.substr(start, pos - start));
  lines.push_back(text.substr(start));
  return lines;
}

::testing::AssertionResult NearL(f80 a, f80 b, f80 tol) {
  const f80 diff = a > b ? a - b : b - a;
  if (diff <= tol) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.21Lg and %.21Lg differ by %.3Lg (tolerance %.3Lg)", a, b, diff, tol);
  return ::testing::AssertionFailure() << text;
}

}  // namespace common::testing
