/*
 * Checks the reader of coefficient files with round trips, texts it must accept and input it must
 * refuse. Texts go straight to ParseCoefficientText; where the file's name, kind or size matters,
 * a test calls ReadCoefficientFile. Accepted input is judged by its taps and, in some tests, by
 * format, phase or recovered FRAC. Refused input must throw CoefReadError, whose message is
 * compared whole or by a substring. The tests share only Design, which builds a new record at each
 * call, so they can run in any order.
 */
#include "kit/coefread.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/coeffile.h"
#include "kit/export.h"
#include "kit/taps.h"

namespace {

using common::CoefEntry;
using common::f80;
using kit::CoefReadError;
using common::CoefPhase;

struct Record {
  std::vector<CoefEntry> entries;
  common::CoefficientRecord record;
};

// A 90-degree list of order 8 (9 taps, centre zero) and a zero-phase list
// of order 7 (8 taps), values with all 21 digits in use.
Record Design(bool shift90) {
  Record r;
  if (shift90) {
    // Order 8 means centre tap 4 and 4 + 1 = 5 entries. The centre entry has to be zero for 90
    // degrees. Entry 1 becomes h[5] = 0.6366..., and its mirror h[3] has the reversed sign.
    r.entries = {{0, true}, {0.6366197723675813431L, false}, {0, true}, {0.2122065907891937810L, false},
                 {-1.2345678901234567891e-5L, false}};
    r.record = {8, common::CoefPhase::Shift90, common::CoefCharacter::BPF, r.entries};
  } else {
    // Order 7 gives 8 taps and so 4 entries, with the centre between taps 3 and 4. Entry 0 is both
    // h[3] and h[4], entry 3 both h[0] and h[7], all with the sign kept.
    r.entries = {{0.3141592653589793238L, false}, {0.1414213562373095049L, false}, {-0.0271828182845904524L, false},
                 {1.0000000000000000001e-3L, false}};
    r.record = {7, common::CoefPhase::Zero, common::CoefCharacter::LPF, r.entries};
  }
  r.record.entries = r.entries;
  return r;
}

TEST(CoefReadTest, EveryReadableFormatGivesBackTheExportedTaps) {
  for (bool shift90 : {false, true}) {
    const Record r = Design(shift90);
    kit::ExportSource source;
    source.program = "tarnwell";
    source.sets = kit::SingleSet(r.record);
    // The default options ask for no quantising, so the prepared taps are the exact ones, and they
    // serve as the reference for all four formats below.
    const kit::PreparedExport prepared = kit::PrepareExport(source, {});
    // The exports write 21 significant digits (exact for extended values);
    // "k-su.efc" has 17 significant digits.
    struct Case {
      const char* name;
      std::string text;
      const char* format;
      // Largest allowed difference per tap; 0 demands the identical value. With 17 digits the
      // largest tap, 0.6366..., is rounded by at most half of 1e-17, so 1e-17 leaves room.
      f80 tolerance;
    } cases[] = {
        {"txt", kit::ExportText(prepared, kit::ExportFormat::Txt), "text", 0},
        {"csv", kit::ExportText(prepared, kit::ExportFormat::Csv), "csv", 0},
        {"json", kit::ExportText(prepared, kit::ExportFormat::Json), "json", 0},
        {"k-su.efc", common::CoefficientFileText(r.record), "k-su.efc", 1e-17L},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (shift90 ? " shift90" : " zero"));
      const kit::CoefficientFile file = kit::ParseCoefficientText(c.text);
      EXPECT_EQ(file.format, c.format);
      EXPECT_EQ(file.phase, shift90 ? CoefPhase::Shift90 : CoefPhase::Zero);
      // An assertion, not an expectation: the loop below indexes both lists by the same n and must
      // not run when the lengths differ.
      ASSERT_EQ(file.taps.size(), prepared.sets[0].taps.size());
      for (std::size_t n = 0; n < file.taps.size(); ++n)
        EXPECT_LE(std::fabs(file.taps[n] - prepared.sets[0].taps[n]), c.tolerance) << n;
    }
  }
}

// Writes the taps as integers and expects the reader to return them at their real scale. With FRAC
// 14 the first entry, 0.31415..., becomes round(5147.19) = 5147 and comes back as 5147 / 16384 =
// 0.314147..., not as the original value.
TEST(CoefReadTest, QuantisedIntegersAreScaledBackByTheirFrac) {
  const Record r = Design(false);
  kit::ExportSource source;
  source.program = "tarnwell";
  source.sets = kit::SingleSet(r.record);
  const kit::PreparedExport prepared = kit::PrepareExport(source, {"", kit::QuantizeSpec{16, 14}, {}});
  // The reference is the quantised filter, because the rounding to integers cannot be undone by
  // reading.
  const std::vector<f80> scaled = kit::ScaledBack(*prepared.sets[0].quantized);
  for (auto format : {kit::ExportFormat::Txt, kit::ExportFormat::Csv}) {
    SCOPED_TRACE(static_cast<int>(format));
    const auto file = kit::ParseCoefficientText(kit::ExportText(prepared, format));
    ASSERT_TRUE(file.fracGuessed.has_value());
    EXPECT_EQ(*file.fracGuessed, 14);
    // Exact equality is right here: an integer of 16 bits times a power of two has no rounding in
    // extended precision.
    EXPECT_EQ(file.taps, scaled);
  }
}

// Covers leading blanks, CRLF ends, an empty line between numbers, an explicit plus sign and both
// cases of the exponent letter. The text names no phase, so zero phase has to follow from the
// equal mirrored values.
TEST(CoefReadTest, PlainNumbersPerLineFromAnotherTool) {
  const auto file = kit::ParseCoefficientText("  -0.25\r\n0.5e0\r\n\r\n+0.5\r\n-2.5E-1\r\n");
  EXPECT_EQ(file.format, "text");
  EXPECT_EQ(file.phase, CoefPhase::Zero);
  EXPECT_EQ(file.taps, (std::vector<f80>{-0.25L, 0.5L, 0.5L, -0.25L}));
}

// Texts at the edges of what a number or a file may be, taken as they are.
TEST(CoefReadTest, SubnormalTapsAndAByteOrderMarkAreRead) {
  // 0x1p-16445L is the smallest subnormal long double (about 3.6e-4951):
  // "4e-4951" rounds to it, "1e-5000" to 0; both are finite.
  const f80 tiny = 0x1p-16445L;
  const struct {
    const char* name;
    // The first byte-order mark is a literal of its own because a hex escape takes in every hex
    // digit after it, and the text goes on with 0. Before n or { no split is needed.
    std::string text;
    std::vector<f80> taps;
  } cases[] = {
      {"subnormal", "4e-4951\n0.5\n0.5\n4e-4951\n", {tiny, 0.5L, 0.5L, tiny}},
      {"larger subnormal", "-1e-4940\n1e-4940\n", {-1e-4940L, 1e-4940L}},
      {"below the smallest subnormal", "1e-5000\n0.5\n1e-5000\n", {0, 0.5L, 0}},
      {"byte-order mark", "\xEF\xBB\xBF" "0.25\r\n0.5\r\n0.25\r\n", {0.25L, 0.5L, 0.25L}},
      {"byte-order mark before csv", "\xEF\xBB\xBFn,h\n0,0.25\n1,0.25\n", {0.25L, 0.25L}},
      {"byte-order mark before json", "\xEF\xBB\xBF{\"taps\": [0.5, 0.5]}", {0.5L, 0.5L}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const auto file = kit::ParseCoefficientText(c.text);
      ASSERT_EQ(file.taps.size(), c.taps.size());
      // Compared without tolerance: a subnormal flushed to zero would pass any ordinary one.
      for (std::size_t n = 0; n < c.taps.size(); ++n) EXPECT_EQ(file.taps[n], c.taps[n]) << n;
    } catch (const CoefReadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// A name that is no regular file is refused at once, saying what it is
// (a FIFO would block the read for ever), and the system's reason is given.
TEST(CoefReadTest, WhatANameIsIsSaidBeforeItIsRead) {
  namespace fs = std::filesystem;
  // The process id keeps test programs that run at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("coefread_kinds_" + std::to_string(::getpid()));
  // Leftovers of an earlier run with the same id would make mkfifo and create_symlink fail, as
  // neither replaces an existing name.
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A relative target is resolved from the link's own directory, so this link points to itself and
  // following it ends in ELOOP.
  fs::create_symlink("loop", dir / "loop");
  fs::create_symlink("fifo", dir / "link to fifo");
  const struct {
    std::string path;
    // Part of the expected message. The texts for the folder, the loop and the missing name are
    // the system's wording, so they depend on the C library.
    const char* message;
  } cases[] = {
      {(dir / "fifo").string(), "fifo\": a FIFO (named pipe), not a file"},
      {(dir / "link to fifo").string(), "a FIFO (named pipe), not a file"},
      {(dir / "folder").string(), "folder\": Is a directory"},
      {(dir / "loop").string(), "loop\": Too many levels of symbolic links"},
      {(dir / "missing").string(), "missing\": No such file or directory"},
      {"/dev/null", "Cannot read file \"/dev/null\": a device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      kit::ReadCoefficientFile(c.path);
      ADD_FAILURE() << "accepted";
    } catch (const CoefReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 looks only at the start of the string, so this tests for a prefix.
      EXPECT_EQ(std::string(e.what()).rfind("Cannot read file \"", 0), 0u) << e.what();
    }
  }
  fs::remove_all(dir);
}

TEST(CoefReadTest, HostileFilesGiveAClearMessage) {
  // A million lines of 4 bytes make 4,000,000 bytes, well below the 16 MiB file limit, so the
  // limit on the number of taps has to refuse them.
  std::string million;
  for (int i = 0; i < 1000000; ++i) million += "0.5\n";
  // Split because E is a hex digit and would otherwise be taken into the escape.
  std::string binary = "\x7f" "ELF";
  // The zero bytes are added by count, since a string built from a plain literal ends at its first
  // zero byte.
  binary += std::string(3, '\0') + "\x01\x02";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"blank lines", "\n \r\n\t\n", "the file is empty"},
      {"binary", binary, "a binary file"},
      {"NaN", "0.5\nnan\n0.5\n", "line 2: not a finite number"},
      {"infinity", "0.5\n-inf\n", "line 2: not a finite number"},
      {"overflow", "1e99999\n1e99999\n", "line 1: not a finite number"},
      {"word", "0.5\nabc\n", "line 2: not a number: 'abc'"},
      {"10^6 lines", million, "more than 65536 taps"},
      {"two numbers a line", "0.5 0.5\n", "line 1: expected one number per line"},
      {"csv three columns", "n,h\n0,0.5,1\n", "line 2: expected two columns n,h"},
      {"csv one column", "n,h\n0.5\n", "line 2: expected two columns n,h"},
      {"csv digits that are not CSD", "n,h,csd\n0,5,+0x\n", "line 2: expected three columns n,h,csd"},
      {"csv without its CSD column", "n,h,csd\n0,5\n", "line 2: expected three columns n,h,csd"},
      {"csv index gap", "n,h\n0,0.5\n2,0.5\n", "line 3: tap index 2 where 1 comes next"},
      {"asymmetric", "1\n2\n3\n", "neither mirrored"},
      {"json no taps", "{\"length\": 3}", "no \"taps\" list"},
      {"json string tap", "{\"taps\": [1, \"x\", 1]}", "tap 1 of the JSON is not a number"},
      {"json broken", "{\"taps\": [1, 2", "not valid JSON"},
      {"json deep", std::string(100000, '[') , "not a number"},
      {"json nested", "{\"taps\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "nests deeper"},
      {"json phase lies", "{\"phase\": \"zero\", \"taps\": [1, 0, -1]}", "do not have the phase"},
      {"efc no end", "order : 1\r\nphase : zero\r\ncoefNum : 1\r\ncoefList :\r\n 0.5\r\n", "no \"end;\""},
      {"efc count", "order : 3\r\nphase : zero\r\ncoefNum : 2\r\ncoefList :\r\n 0.5\r\nend;\r\n", "1 entries where coefNum says 2"},
      {"efc order", "order : 9\r\nphase : zero\r\ncoefNum : 2\r\ncoefList :\r\n 0.5\r\n 0.5\r\nend;\r\n", "entries"},
      {"efc phase", "order : 3\r\nphase : up\r\ncoefNum : 2\r\ncoefList :\r\n", "phase is neither"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      kit::ParseCoefficientText(c.text);
      // Reached only when nothing was thrown; without it an accepted text would pass the test.
      ADD_FAILURE() << "accepted";
    } catch (const CoefReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // ESC begins terminal control sequences, and no message may carry one.
      EXPECT_EQ(std::string(e.what()).find('\x1b'), std::string::npos);
    }
  }
}

// A refusal names the file and the line, in either language, the file's name
// and its text exactly as they are (a %1 in them is no placeholder).
TEST(CoefReadTest, ARefusalIsWordedInEitherLanguage) {
  // The %1 and %2 would show a message filled in by repeated passes, where text already inserted
  // is searched for placeholders again. In the last case order 9 means 10 taps and so 5 entries.
  const struct {
    const char* name;
    std::string text;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"word", "0.5\n%1x\n", "\"coefread_a%2.txt\": line 2: not a number: '%1x'",
       "\"coefread_a%2.txt\": 2 行目: 数値ではありません: '%1x'"},
      {"csv index gap", "n,h\n0,0.5\n2,0.5\n", "\"coefread_a%2.txt\": line 3: tap index 2 where 1 comes next",
       "\"coefread_a%2.txt\": 3 行目: 次の係数番号は 1 ですが、2 になっています"},
      {"efc count", "order : 3\r\nphase : zero\r\ncoefNum : 2\r\ncoefList :\r\n 0.5\r\nend;\r\n",
       "\"coefread_a%2.txt\": 1 entries where coefNum says 2", "\"coefread_a%2.txt\": coefNum は 2 個ですが、係数は 1 個です"},
      {"efc order", "order : 9\r\nphase : zero\r\ncoefNum : 2\r\ncoefList :\r\n 0.5\r\n 0.5\r\nend;\r\n",
       "\"coefread_a%2.txt\": order 9 needs 5 entries, the list has 2",
       "\"coefread_a%2.txt\": order 9 には係数が 5 個必要ですが、リストには 2 個あります"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, which writes out its buffer before the reader opens the
      // file. Opening it again for the next case discards the old content.
      std::ofstream file("coefread_a%2.txt", std::ios::binary);
      file << c.text;
    }
    try {
      kit::ReadCoefficientFile("coefread_a%2.txt");
      ADD_FAILURE() << "accepted";
    } catch (const CoefReadError& e) {
      // The whole text is compared here, and what() has to agree with the English description.
      EXPECT_STREQ(e.what(), c.english);
      EXPECT_EQ(common::Describe(e, common::Language::English), c.english);
      EXPECT_EQ(common::Describe(e, common::Language::Japanese), c.japanese);
    }
  }
  std::remove("coefread_a%2.txt");
}

TEST(CoefReadTest, AFileThatCannotBeReadOrIsTooLargeIsNamed) {
  try {
    kit::ReadCoefficientFile("no/such/a%2.txt");
    ADD_FAILURE() << "accepted";
  } catch (const CoefReadError& e) {
    // The name exactly as given, in either language; the system's reason as it words it.
    EXPECT_STREQ(e.what(), "Cannot read file \"no/such/a%2.txt\": No such file or directory");
    EXPECT_EQ(common::Describe(e, common::Language::Japanese),
              "ファイル \"no/such/a%2.txt\" を読み込めません: No such file or directory");
  }
  {
    std::ofstream big("coefread_big.txt", std::ios::binary);
    // Ten bytes over the limit, all blanks. Blank text within the limit is refused as empty, so
    // the expected message also shows that the size is checked first.
    big << std::string(kit::kMaxCoefficientFileBytes + 10, ' ');
  }
  try {
    kit::ReadCoefficientFile("coefread_big.txt");
    ADD_FAILURE() << "accepted";
  } catch (const CoefReadError& e) {
    EXPECT_NE(std::string(e.what()).find("\"coefread_big.txt\": larger than 16 MiB"), std::string::npos) << e.what();
  }
  std::remove("coefread_big.txt");
}

}  // namespace
