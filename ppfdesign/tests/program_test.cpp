// quenmoor's command line end to end, in process: the exports of accepted
// designs read back against their own "k-su.efc", and the arguments and
// failures that stop an export.
#include "ppfdesign/program.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "qtview/testing.h"
#include "common/testsupport.h"
#include "ppfdesign/tests/efc_mirror.h"

namespace ppfdesign {
namespace {

using common::testing::ReadFile;
using common::testing::EfcTaps;
using ppfdesign::testing::ReadMirroredEfc;
using ProgramTest = common::testing::InScratchDir;

using Result = qtview::testing::ProgramRun;

// Runs the program inside the test process with "--batch" put in front. The arguments are taken by
// value, so the insertion leaves the caller's list alone.
Result RunQuenmoor(std::vector<std::string> args) {
  args.insert(args.begin(), "--batch");
  return qtview::testing::RunInProcess(QuenmoorSpec(), std::move(args));
}

// A final newline adds no empty entry: "a\nb\n" gives two lines and an empty text none. The exact
// line counts asserted on the program's output depend on this. Blank lines in the middle are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The taps of each format, read back as their own users would.
std::vector<long double> TxtTaps(const std::string& text) {
  // Parsed as long double, since a double would lose digits that the 1e-20 tolerance is meant to
  // check.
  std::vector<long double> taps;
  for (const std::string& line : Lines(text)) taps.push_back(std::strtold(line.c_str(), nullptr));
  return taps;
}

std::vector<long double> CsvTaps(const std::string& text) {
  // at(0) throws on an empty file, which fails the test instead of reading past the end.
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines.at(0), "n,h");
  std::vector<long double> taps;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Row i of the file must carry n = i - 1, so a skipped or repeated index is caught even where
    // the values agree.
    EXPECT_EQ(lines[i].substr(0, lines[i].find(',')), std::to_string(i - 1));
    taps.push_back(std::strtold(lines[i].c_str() + lines[i].find(',') + 1, nullptr));
  }
  return taps;
}

// nlohmann's values are doubles; its SAX interface hands over the number
// texts, which carry all 21 digits of the top-level "taps".
std::vector<long double> JsonTaps(const std::string& text) {
  struct Sax : nlohmann::json_sax<nlohmann::json> {
    int depth = 0;
    std::string lastKey;
    bool inTaps = false;
    std::vector<long double> taps;
    // Shared by the three number callbacks: a tap written without a fraction, such as 0, arrives
    // as an integer and must still be counted, or later taps would shift by one.
    bool Number(long double v) {
      if (inTaps) taps.push_back(v);
      return true;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t v) override { return Number(static_cast<long double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<long double>(v)); }
    // Ignores the double already converted and parses the original text again at full precision.
    bool number_float(number_float_t, const string_t& s) override { return Number(std::strtold(s.c_str(), nullptr)); }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // The comma operator updates the depth and returns true; a false result would stop the parse.
    bool start_object(std::size_t) override { return ++depth, true; }
    bool end_object() override { return --depth, true; }
    bool key(string_t& k) override {
      // Keys of nested objects are not recorded, so inside "quantized" lastKey stays "quantized".
      if (depth == 1) lastKey = k;
      return true;
    }
    bool start_array(std::size_t) override {
      // The depth test keeps out the integer array quantized.taps, which has the same key but sits
      // at depth 2.
      inTaps = depth == 1 && lastKey == "taps";
      return true;
    }
    bool end_array() override { return inTaps = false, true; }
    // Returning false makes sax_parse return false too, so malformed JSON fails the expectation
    // below.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  } sax;
  EXPECT_TRUE(nlohmann::json::sax_parse(text, &sax));
  return sax.taps;
}

// The array between `head` and the next "};", one value a line.
std::vector<long double> HeaderArray(const std::string& text, const std::string& head) {
  const std::size_t from = text.find(head);
  EXPECT_NE(from, std::string::npos) << head;
  if (from == std::string::npos) return {};
  // `head` ends with the opening brace and newline, so the body starts at the first value and
  // stops just before "};".
  const std::string body = text.substr(from + head.size(), text.find("};", from) - from - head.size());
  // Blank lines are skipped below. strtold passes over the indent and stops at the comma or suffix
  // after a number, so the lines need no trimming.
  std::vector<long double> taps;
  for (const std::string& line : Lines(body))
    if (line.find_first_not_of(' ') != std::string::npos) taps.push_back(std::strtold(line.c_str(), nullptr));
  return taps;
}

std::vector<long long> CoeTaps(const std::string& text) {
  const std::size_t from = text.find("radix=10;\ncoefdata=\n");
  EXPECT_NE(from, std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text[text.size() - 2], ';');
  std::vector<long long> taps;
  // 20 is the length of the two header lines searched for above, newlines included.
  std::istringstream in(text.substr(from + 20));
  // Splits at commas. stoll skips a newline before a number and stops at the closing ";", so the
  // last item needs no special case.
  for (std::string item; std::getline(in, item, ',');) taps.push_back(std::stoll(item));
  return taps;
}

std::vector<long long> MifTaps(const std::string& text, int length) {
  EXPECT_NE(text.find("WIDTH=16;\nDEPTH=" + std::to_string(length) + ";\n"), std::string::npos);
  EXPECT_NE(text.find("ADDRESS_RADIX=UNS;\nDATA_RADIX=DEC;\n"), std::string::npos);
  // "CONTENT BEGIN\n" is 14 characters long, the offset used below to reach the first address
  // line.
  const std::size_t from = text.find("CONTENT BEGIN\n"), to = text.find("END;\n");
  EXPECT_TRUE(from != std::string::npos && to != std::string::npos);
  std::vector<long long> taps;
  for (const std::string& line : Lines(text.substr(from + 14, to - from - 14))) {
    const std::size_t colon = line.find(" : ");
    // The address must equal the number of taps read so far, so addresses have to run 0, 1, 2 and
    // so on without gaps.
    EXPECT_EQ(std::stol(line.substr(0, colon)), static_cast<long>(taps.size()));
    taps.push_back(std::stoll(line.substr(colon + 3)));
  }
  return taps;
}

// "k-su.efc" holds its values rounded to 17 places after the point (the
// 18th written as 0); an export's value may differ from it by that rounding
// and by the rounding of its own text.
void ExpectTapsMatch(const std::vector<long double>& got, const EfcTaps& want, long double relative) {
  // Guards the indexing below. A failed ASSERT leaves only this function; the calling test goes
  // on.
  ASSERT_EQ(got.size(), want.taps.size());
  for (std::size_t n = 0; n < got.size(); ++n) {
    // The absolute part matters for taps at or near zero, where the relative part vanishes. For a
    // tap of 0.25 and a relative 1.2e-16 the bound is 0.51e-17 + 3e-17 = 3.51e-17.
    const long double tol = 0.51e-17L + std::fabs(want.taps[n]) * relative;
    EXPECT_TRUE(common::testing::NearL(got[n], want.taps[n], tol)) << "tap " << n;
  }
}

// Order and centre are kept as text because they are passed on the command line as they stand, and
// the JSON export is expected to echo the same order string.
struct Design {
  std::string order, fcenter;
  bool shift90;
};

// Odd and even orders of both types, the shortest filter and the longest.
const Design kDesigns[] = {
    {"60", "0.25", false}, {"61", "0.1", false},  {"60", "0.1", true},
    {"61", "0.25", true},  {"1", "0.1", false},   {"2000", "0.0123", false},
};

std::vector<std::string> DesignArgs(const Design& d) {
  std::vector<std::string> args{"--order", d.order, "--fcenter", d.fcenter};
  if (d.shift90) args.push_back("--shift90");
  return args;
}

TEST_F(ProgramTest, ExportsReadBackAsTheMirroredCoefficientFile) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.order + " " + d.fcenter + (d.shift90 ? " shift90" : " zero"));
    std::vector<std::string> args = DesignArgs(d);
    for (const char* target : {"txt:h.txt", "csv:h.csv", "json:h.json", "h:sub/../h.h"}) {
      args.push_back("--export");
      args.push_back(target);
    }
    // Needed for the path "sub/../h.h", which ends up as h.h. On later rounds the directory exists
    // already, and create_directory then returns false without throwing.
    std::filesystem::create_directory("sub");
    const Result r = RunQuenmoor(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const EfcTaps want = ReadMirroredEfc();
    ASSERT_EQ(want.taps.size(), std::stoul(d.order) + 1);

    const std::vector<long double> txt = TxtTaps(ReadFile("h.txt"));
    ExpectTapsMatch(txt, want, 1e-20L);
    // An odd number of taps has a middle one, index 30 of 61, which must be exactly 0 in the
    // 90-degree type. The tolerance above would let a tiny non-zero value through.
    if (d.shift90 && txt.size() % 2 == 1) {
      EXPECT_EQ(txt[txt.size() / 2], 0.0L);
    }
    ExpectTapsMatch(CsvTaps(ReadFile("h.csv")), want, 1e-20L);
    ExpectTapsMatch(JsonTaps(ReadFile("h.json")), want, 1e-20L);
    const std::string header = ReadFile("h.h");
    // Rounding to double costs up to 2^-53, about 1.1e-16, of the value, hence the wider tolerance
    // than for the long double array.
    ExpectTapsMatch(HeaderArray(header, "static const double quenmoor[quenmoor_LENGTH] = {\n"), want, 1.2e-16L);
    ExpectTapsMatch(HeaderArray(header, "static const long double quenmoor_ld[quenmoor_LENGTH] = {\n"), want, 1e-20L);

    const auto json = nlohmann::json::parse(ReadFile("h.json"));
    EXPECT_EQ(json["length"], want.taps.size());
    EXPECT_EQ(json["normalised"]["type"], d.shift90 ? "shift90" : "zero");
    EXPECT_EQ(json["inputs"]["order"], d.order);
    EXPECT_FALSE(json.contains("quantized"));
    // The read-back lines come first and stay as they were; the files
    // written and the measured figures follow, one line for the exact taps.
    const std::vector<std::string> out = Lines(r.out);
    // Two read-back lines, four exports and one measured line.
    ASSERT_EQ(out.size(), 7u) << r.out;
    EXPECT_EQ(out[0].rfind("fcenter(fs) : ", 0), 0u);
    EXPECT_EQ(out[1].rfind("designed fcenter(fs) : ", 0), 0u);
    EXPECT_EQ(out[2], "exported: h.txt");
    EXPECT_EQ(out[6].rfind("measured, exact taps: peak gain ", 0), 0u);
  }
}

TEST_F(ProgramTest, QuantisedExportsAreExactlySymmetricWithExactZeros) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.order + " " + d.fcenter + (d.shift90 ? " shift90" : " zero"));
    std::vector<std::string> args = DesignArgs(d);
    for (const char* a : {"--quantize", "16", "--export", "coe:q.coe", "--export", "mif:q.mif", "--export", "json:q.json"})
      args.push_back(a);
    const Result r = RunQuenmoor(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const EfcTaps want = ReadMirroredEfc();
    const std::size_t length = want.taps.size();

    // The .coe integers serve as the reference: the other two formats must equal them, so the
    // checks per tap below hold for all three.
    const std::vector<long long> coe = CoeTaps(ReadFile("q.coe"));
    ASSERT_EQ(coe.size(), length);
    EXPECT_EQ(MifTaps(ReadFile("q.mif"), static_cast<int>(length)), coe);
    const auto json = nlohmann::json::parse(ReadFile("q.json"));
    EXPECT_EQ(json["quantized"]["taps"].get<std::vector<long long>>(), coe);
    // The program picks FRAC here, as "--quantize 16" gives only the width. A tap is stored as its
    // value times 2^frac: with frac 16, 0.25 would be 16384.
    const int frac = json["quantized"]["frac"];
    EXPECT_EQ(json["quantized"]["bits"], 16);

    // Shows that the zero branch really ran, so that check cannot pass merely because no tap was
    // zero.
    bool anyZero = false;
    for (std::size_t n = 0; n < length; ++n) {
      SCOPED_TRACE(n);
      // Tap n mirrors tap length - 1 - n, with the sign turned for 90 degrees. The middle tap of
      // an odd length is then compared with its own negative and has to be 0.
      EXPECT_EQ(coe[length - 1 - n], want.shift90 ? -coe[n] : coe[n]);
      EXPECT_GE(coe[n], -32768);
      EXPECT_LE(coe[n], 32767);
      // Round to nearest of the tap itself (within the file's 17 places).
      EXPECT_LE(std::fabs(coe[n] - std::ldexp(want.taps[n], frac)), 0.5L + std::ldexp(0.51e-17L, frac));
      if (want.taps[n] == 0) {  // written as zero to 17 places
        EXPECT_EQ(coe[n], 0);
        anyZero = true;
      }
    }
    // Even orders have zeros: the 90-degree centre, and at fc 0.25 every tap
    // an odd distance from the centre.
    if (length % 2 == 1 && (d.fcenter == "0.25" || d.shift90)) {
      EXPECT_TRUE(anyZero);
    }
    const std::vector<std::string> out = Lines(r.out);
    // Two read-back lines, three exports, the exact figures at index 5, then three lines for the
    // quantised taps.
    ASSERT_EQ(out.size(), 9u) << r.out;
    EXPECT_EQ(out[6].rfind("measured, 16 bits, FRAC " + std::to_string(frac) + " (largest that fits): ", 0), 0u);
    EXPECT_EQ(out[7], "0 taps saturated");
    EXPECT_EQ(out[8].rfind("adders: ", 0), 0u) << out[8];
  }
}

TEST_F(ProgramTest, BadExportArgumentsAreRefusedBeforeTheDesign) {
  // The cases cover a malformed target, an integer format without a width, widths and FRAC values
  // that are refused, names unfit for C, and options that make no sense without an export.
  const struct {
    std::vector<std::string> args;
    const char* errPart;
  } cases[] = {
      {{"--export", "pdf:x.pdf"}, "expected FORMAT:FILE"},
      {{"--export", "txt"}, "expected FORMAT:FILE"},
      {{"--export", "txt:"}, "expected FORMAT:FILE"},
      {{"--export", "coe:x.coe"}, "give --quantize"},
      {{"--export", "txt:x.txt", "--export", "mif:x.mif"}, "give --quantize"},
      {{"--export", "coe:x.coe", "--quantize", "1"}, "--quantize"},
      {{"--export", "coe:x.coe", "--quantize", "65"}, "--quantize"},
      {{"--export", "coe:x.coe", "--quantize", "16:127"}, "--quantize"},
      {{"--export", "coe:x.coe", "--quantize", "16:"}, "--quantize"},
      {{"--export", "h:x.h", "--export-name", "int"}, "keyword"},
      {{"--export", "h:x.h", "--export-name", "9taps"}, "C identifier"},
      {{"--export", "h:x.h", "--export-name", "_taps"}, "reserved"},
      {{"--quantize", "16"}, "give --export FORMAT:FILE"},
      {{"--export-name", "taps"}, "give --export FORMAT:FILE"},
      {{"--export"}, "needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = RunQuenmoor(c.args);
    EXPECT_EQ(r.status, 2);
    // An accepted or refused design prints its read-back lines, so empty output shows that the run
    // stopped before designing.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
    // One case puts a valid txt export ahead of the bad one; it must not be written either.
    EXPECT_FALSE(std::filesystem::exists("x.txt"));
  }
}

TEST_F(ProgramTest, AnExportThatCannotBeWrittenSaysTheDesignFileWas) {
  // The directory "missing" is not created, so the second export fails after the first has been
  // written.
  const Result r = RunQuenmoor({"--export", "txt:first.txt", "--export", "txt:missing/x.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("missing/x.txt"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; \"k-su.efc\" and \"first.txt\" were written"), std::string::npos) << r.err;
  // Output ends with the export that succeeded; no measured figures follow.
  EXPECT_EQ(r.out, "fcenter(fs) : 0.25\ndesigned fcenter(fs) : 0.25\nexported: first.txt\n");
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  EXPECT_EQ(TxtTaps(ReadFile("first.txt")).size(), 61u);
}

TEST_F(ProgramTest, ARefusedDesignExportsNothing) {
  const Result r = RunQuenmoor({"--fcenter", "0", "--shift90", "--export", "txt:x.txt"});
  // A refused design gives status 1, while bad arguments and failed writes give 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "fcenter(fs) : 0\ndesigned fcenter(fs) : -\n");
  EXPECT_NE(r.err.find("nothing exported"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists("x.txt"));
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
}

// Needs no scratch directory, and calls RunInProcess directly so that "--help" is the sole
// argument, without "--batch".
TEST(ProgramHelp, ListsTheExportOptions) {
  const Result r = qtview::testing::RunInProcess(QuenmoorSpec(), {"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* part : {"--export FORMAT:FILE", "--quantize BITS[:FRAC]", "--export-name NAME"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace ppfdesign
