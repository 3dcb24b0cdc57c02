/*
 * Checks the coefficient file writer and the text file helpers on real files. The fixture gives
 * each test its own directory and makes it the current one, because WriteCoefficientFile takes no
 * path and writes k-su.efc where the process stands. Some tests compare bytes on disk, others the
 * string from CoefficientFileText, and the replacement test ties the two together. The failure
 * tests expect an InOutError.
 */
#include "common/coeffile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/textfile.h"

namespace {

namespace fs = std::filesystem;
using common::CoefEntry;

// Binary mode keeps the CR LF pairs visible to the comparison; a file that cannot be opened reads
// as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs each test in a fresh working directory.
class CoefficientFile : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    // The process id and the test name keep test processes that run side by side out of each
    // other's directory.
    dir_ = fs::temp_directory_path() / ("coeffile_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers under the same name would upset the tests that count directory entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Step out of the directory before deleting it; the next SetUp asks for the current path,
    // which fails once that directory is gone.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path old_, dir_;
};

TEST_F(CoefficientFile, GoldenBytesWithStructuralZeros) {
  // An entry flagged true is a structural zero and is written as a bare " 0". An unflagged value
  // gets its eighteen decimals even when it is zero, as the next test shows.
  const std::vector<CoefEntry> entries = {{0, true}, {0.5L, false}, {0, true}, {-0.25L, false}, {0, true}};
  common::WriteCoefficientFile({8, common::CoefPhase::Shift90, common::CoefCharacter::BPF, entries});
  EXPECT_EQ(ReadAll("k-su.efc"),
            "name : \r\n"
            "order : 8\r\n"
            "phase : shift90\r\n"
            "character : BPF\r\n"
            "coefNum : 5\r\n"
            "coefType : real\r\n"
            "coefList :\r\n"
            " 0\r\n"
            " 0.500000000000000000\r\n"
            " 0\r\n"
            "-0.250000000000000000\r\n"
            " 0\r\n"
            "end;\r\n"
            "\r\n"
            "\r\n");
}

TEST_F(CoefficientFile, ValueLinesAreTwentyOneCharacters) {
  // A sign column, one digit, the point and 18 decimals make 21 characters. These values are
  // rounded at the 17th decimal and the 18th is then 0: 1/3 ends in 330, 2/3 in 670, 4.9e-18 drops
  // to zero and 1e-17 survives. Negative zero loses its sign.
  const struct {
    common::f80 value;
    const char* line;
  } cases[] = {{0.5L, " 0.500000000000000000"},  {-0.25L, "-0.250000000000000000"},
               {0.0L, " 0.000000000000000000"},  {-0.0L, " 0.000000000000000000"},
               {1.0L / 3, " 0.333333333333333330"}, {2.0L / 3, " 0.666666666666666670"},
               {4.9e-18L, " 0.000000000000000000"}, {1e-17L, " 0.000000000000000010"}};
  std::vector<CoefEntry> entries;
  for (const auto& c : cases) entries.push_back({c.value, false});
  const std::string text =
      common::CoefficientFileText({61, common::CoefPhase::Zero, common::CoefCharacter::PPF, entries});
  std::istringstream in(text);
  std::string line;
  // Passes the six header lines and stops on the seventh. getline splits at LF only, so the CR
  // stays at the end of each line.
  for (int i = 0; i < 7; ++i) std::getline(in, line);
  EXPECT_EQ(line, "coefList :\r");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::getline(in, line);
    EXPECT_EQ(line, std::string(c.line) + "\r");
  }
  // coefNum is the number of entries, 8 here, and not derived from the order of 61.
  EXPECT_NE(text.find("order : 61\r\nphase : zero\r\ncharacter : PPF\r\ncoefNum : 8\r\n"), std::string::npos);
  EXPECT_EQ(text.rfind("name : \r\n", 0), 0u);
}

TEST_F(CoefficientFile, SecondRunReplacesTheFirst) {
  // The first file is the longer one, five entries against two, so overwriting it without cutting
  // it off would leave a tail and break the comparison.
  const std::vector<CoefEntry> many(5, CoefEntry{0.125L, false}), few(2, CoefEntry{0.25L, false});
  common::WriteCoefficientFile({9, common::CoefPhase::Zero, common::CoefCharacter::LPF, many});
  common::WriteCoefficientFile({3, common::CoefPhase::Shift90, common::CoefCharacter::HPF, few});
  EXPECT_EQ(ReadAll("k-su.efc"),
            common::CoefficientFileText({3, common::CoefPhase::Shift90, common::CoefCharacter::HPF, few}));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(CoefficientFile, FailureKeepsThePreviousFileAndNamesIt) {
  const std::vector<CoefEntry> entries(2, CoefEntry{0.25L, false});
  common::WriteCoefficientFile({3, common::CoefPhase::Zero, common::CoefCharacter::LPF, entries});
  const std::string before = ReadAll("k-su.efc");
  // A folder in the way of the temporary file's rename makes the write fail
  // even for root.
  fs::create_directories("blocked");
  fs::current_path("blocked");
  // The folder carries the target's own name, and a file cannot be renamed over a directory.
  fs::create_directories("k-su.efc/inner");
  try {
    common::WriteCoefficientFile({3, common::CoefPhase::Zero, common::CoefCharacter::LPF, entries});
    ADD_FAILURE() << "no error";
  } catch (const common::InOutError& e) {
    EXPECT_NE(std::string(e.what()).find("k-su.efc"), std::string::npos) << e.what();
  }
  // The one entry left is the blocking folder itself.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // no temporary left
  fs::current_path(dir_);
  EXPECT_EQ(ReadAll("k-su.efc"), before);
  // A missing parent folder is reported, not created.
  EXPECT_THROW(common::ReplaceFileContent("missing-folder/k-su.efc", "x"), common::InOutError);
}

TEST_F(CoefficientFile, LineWriterUsesCrLfAndReportsFailures) {
  {
    common::TextFileWriter log("monitor.txt");
    log.WriteLine("a");
    // An empty line still gets its CR LF, which gives the second pair in the expected bytes.
    log.WriteLine("");
    log.Close();
  }
  EXPECT_EQ(ReadAll("monitor.txt"), "a\r\n\r\n");
  EXPECT_THROW(common::TextFileWriter("no-such-folder/monitor.txt"), common::InOutError);
  // /dev/full can be opened but refuses data as a full disk would, so a buffered writer notices
  // only when it flushes. The 100000 lines of 12 bytes, about 1.2 MB, and the Close inside the
  // expectation cover both moments at which the error may surface.
  if (fs::exists("/dev/full")) {
    common::TextFileWriter full("/dev/full");
    EXPECT_THROW(
        {
          for (int i = 0; i < 100000; ++i) full.WriteLine("0123456789");
          full.Close();
        },
        common::InOutError);
  }
}

}  // namespace
