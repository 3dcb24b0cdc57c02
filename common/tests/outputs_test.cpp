#include "common/outputs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/testsupport.h"

namespace {

namespace fs = std::filesystem;
using Outputs = common::testing::InScratchDir;

// Each row: two names for outputs of one run, and whether they land on one
// file. The folder holds a file "f", a folder "d", a link "lf" to "f", a
// link "ld" to "d", a dangling link "dangling" to "new", a chain "chain" ->
// "lf", and a hard link "hard" to "f".
TEST_F(Outputs, TwoNamesOfOneFileAreRefused) {
  std::ofstream("f") << "x";
  fs::create_directory("d");
  fs::create_symlink("f", "lf");
  fs::create_directory_symlink("d", "ld");
  fs::create_symlink("new", "dangling");
  fs::create_symlink("lf", "chain");
  fs::create_hard_link("f", "hard");
  const std::string here = fs::current_path().string();
  const struct {
    std::string a, b;
    bool same;
  } rows[] = {
      {"f", "f", true},
      {"f", "./f", true},
      {"f", "d/../f", true},
      {"f", here + "/f", true},
      {"f", "lf", true},
      {"f", "chain", true},
      {"f", "hard", true},
      {"d/x", "ld/x", true},
      {"new", "dangling", true},
      {"new", "./d/../new", true},
      {"f", "g", false},
      {"d/f", "f", false},
      {"f", "F", false},
      {"/dev/null", "/dev/null", false},  // written in place: both may go there
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.a + " / " + row.b);
    const auto message = common::SameFileRefusal({{"k", "first"}, {row.a, "--export"}, {row.b, "--picture"}});
    const std::optional<std::string> refusal =
        message ? std::optional<std::string>(common::RenderAsWritten(*message)) : std::nullopt;
    EXPECT_EQ(refusal.has_value(), row.same);
    if (refusal) {
      EXPECT_NE(refusal->find("\"" + row.a + "\" (--export) and \"" + row.b + "\" (--picture) are one file"),
                std::string::npos)
          << *refusal;
    }
  }
  EXPECT_EQ(common::LandingPath("dangling"), here + "/new");
  EXPECT_EQ(common::LandingPath("ld/x"), here + "/d/x");
}

// The names are quoted as every message quotes what was typed.
TEST_F(Outputs, TheRefusalQuotesTheNamesEscaped) {
  const auto message = common::SameFileRefusal({{"a\x1b[2J", "--export"}, {"./a\x1b[2J", "--export"}});
  ASSERT_TRUE(message);
  const std::optional<std::string> refusal = common::RenderAsWritten(*message);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->find('\x1b'), std::string::npos);
  EXPECT_NE(refusal->find("\"a\\e[2J\" (--export) and \"./a\\e[2J\" (--export)"), std::string::npos) << *refusal;
}

}  // namespace
