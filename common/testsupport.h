// What the tests of every subsystem share: a scratch working folder, reading
// files back, CRLF lines, and comparing extended values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/extended.h"

namespace common::testing {

// Runs each test in a fresh working folder of its own, removed afterwards:
// the programs write "k-su.efc" and "monitor.txt" into the working folder,
// and CTest runs test processes side by side.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

// The whole file as bytes ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// Splits at CR LF; the text after the last CR LF (empty for a complete file)
// is the last element.
std::vector<std::string> CrLfLines(const std::string& text);

// The full impulse response as a user would build it by hand from a
// "k-su.efc" text: the tests' own reading of the file and of the mirror rule,
// kept apart from the export library so that both cannot be wrong together.
// Entry k is the tap k (+ 1/2 for an odd order) after the centre; the tap as
// far before it has the same sign for zero phase, the reversed one for 90
// degrees. An even order's entry 0 is the centre tap itself.
struct EfcTaps {
  int order = 0;
  bool shift90 = false;
  std::vector<f80> taps;  // h[0] ... h[order]
  std::vector<bool> structuralZero;
};
EfcTaps MirrorEfc(const std::string& fileText);

// |a - b| <= tol, reported with all 21 digits of both values. GoogleTest's
// EXPECT_NEAR would go through double and lose the extended mantissa.
::testing::AssertionResult NearL(f80 a, f80 b, f80 tol);

// Tolerances for extended results: one rounded operation on values near 1,
// and a chain of a few hundred of them.
inline constexpr f80 kUlpTol = 1e-18L;
inline constexpr f80 kChainTol = 1e-16L;

}  // namespace common::testing
