// Helpers of the flatdesign tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace flatdesign::testing {

// GoogleTest's EXPECT_NEAR works in double; these keep the 64-bit mantissa.
inline ::testing::AssertionResult NearL(long double a, long double b, long double tol) {
  const long double diff = a > b ? a - b : b - a;
  if (diff <= tol) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.21Lg and %.21Lg differ by %.3Lg (tolerance %.3Lg)", a, b, diff, tol);
  return ::testing::AssertionFailure() << text;
}

// Rounding noise of one extended operation on values near 1, and of a chain
// of a few hundred of them.
inline constexpr long double kUlpTol = 1e-18L;
inline constexpr long double kChainTol = 1e-16L;

// Tests that run designs write "monitor.txt" and "k-su.efc" into the working
// directory: each test gets a fresh one of its own (CTest runs tests in
// parallel) and leaves nothing behind.

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "flatdesign-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

inline bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at CR LF; the text after the last CR LF (empty for a complete file)
// is the last element.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    lines.push_back(text.substr(start, pos - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

inline std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

}  // namespace flatdesign::testing
