// The exports of Tarnwell and Bracklow, through the programs' own command
// lines run in-process: every format read back against "k-su.efc" of the
// same run, mirrored by the tests' own rule; the quantiser's symmetry, zeros
// and saturation; what the measured gain says of the design's ripple; and
// the refusals.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/testsupport.h"
#include "flatdesign/program.h"

namespace flatdesign {
namespace {

using common::testing::NearL;
using common::testing::ReadFile;
using common::testing::EfcTaps;
using common::testing::MirrorEfc;

// Numbers as long double, so that the 21 digits of the taps survive.
using Json80 = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// "k-su.efc" holds 17 decimals: a tap read back from a 21-digit export lies
// within half a unit of the 17th decimal of the file's value.
constexpr f80 kEfcTol = 6e-18L;

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

ProgramRun RunProgram(Program program, std::vector<std::string> args) {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  args.insert(args.begin(), {program == Program::Tarnwell ? "tarnwell" : "bracklow", "--batch"});
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ProgramRun run;
  run.status = qtview::RunProgram(static_cast<int>(pointers.size()), pointers.data(), DesignerProgram(program));
  run.out = ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

f80 ToF80(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// The values between "= {" and "};" of the header's first array after `open`.
std::vector<std::string> HeaderArray(const std::string& text, const std::string& open) {
  std::vector<std::string> values;
  std::size_t at = text.find(open);
  if (at == std::string::npos) return values;
  std::istringstream in(text.substr(at + open.size()));
  for (std::string line; std::getline(in, line) && line != "};";) {
    std::string v = line.substr(line.find_first_not_of(' '));
    v.pop_back();  // the comma
    values.push_back(v);
  }
  return values;
}

void ExpectMirrored(const std::vector<f80>& got, const EfcTaps& want, f80 relTol = 0) {
  ASSERT_EQ(got.size(), want.taps.size());
  for (std::size_t n = 0; n < got.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(NearL(got[n], want.taps[n], kEfcTol + relTol * std::fabs(want.taps[n])));
    if (want.structuralZero[n]) {
      EXPECT_EQ(got[n], 0);
    }
  }
}

class ExportRun : public common::testing::InScratchDir {};

struct Design {
  Program program;
  std::vector<std::string> args;
  bool quantise;  // also a 16-bit run
};

const Design kDesigns[] = {
    {Program::Tarnwell, {"--order", "3", "--fpass", "0.3"}, true},
    {Program::Tarnwell, {"--order", "499", "--fpass", "0.49"}, false},
    {Program::Tarnwell, {"--shift90", "--order", "5", "--fpass", "0.2"}, true},
    {Program::Tarnwell, {"--shift90", "--order", "499", "--fpass", "0.01"}, false},
    {Program::Bracklow, {"--order", "8", "--fpass1", "0.2"}, true},
    {Program::Bracklow, {"--order", "8", "--fpass1", "0.2", "--keep-side-end-coef"}, true},
    {Program::Bracklow, {"--order", "1000", "--fpass1", "0.005"}, false},
    {Program::Bracklow, {"--order", "1000", "--fpass1", "0.005", "--keep-side-end-coef"}, true},
};

std::string Trace(const Design& d) {
  std::string t = d.program == Program::Tarnwell ? "tarnwell" : "bracklow";
  for (const std::string& a : d.args) t += " " + a;
  return t;
}

TEST_F(ExportRun, EveryFormatHoldsTheMirroredTapsOfTheCoefficientFile) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(Trace(d));
    std::vector<std::string> args = d.args;
    for (const char* e : {"txt:t.txt", "csv:t.csv", "json:t.json", "h:t.h"}) args.insert(args.end(), {"--export", e});
    const ProgramRun run = RunProgram(d.program, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const EfcTaps want = MirrorEfc(ReadFile("k-su.efc"));

    std::vector<f80> txt;
    for (const std::string& line : Lines(ReadFile("t.txt"))) txt.push_back(ToF80(line));
    ExpectMirrored(txt, want);

    const std::vector<std::string> csvLines = Lines(ReadFile("t.csv"));
    ASSERT_FALSE(csvLines.empty());
    EXPECT_EQ(csvLines[0], "n,h");
    std::vector<f80> csv;
    for (std::size_t i = 1; i < csvLines.size(); ++i) {
      const std::size_t comma = csvLines[i].find(',');
      EXPECT_EQ(csvLines[i].substr(0, comma), std::to_string(i - 1));
      csv.push_back(ToF80(csvLines[i].substr(comma + 1)));
    }
    ExpectMirrored(csv, want);

    const Json80 json = Json80::parse(ReadFile("t.json"));
    EXPECT_EQ(json["length"].get<std::size_t>(), want.taps.size());
    ExpectMirrored(json["taps"].get<std::vector<f80>>(), want);
    EXPECT_FALSE(json.contains("quantized"));
    // The design's ripple is the deviation of its internal response H from 1
    // in the passband (and from 0 in the mirrored band); the filter's gain is
    // 2H - 1, which doubles it. So the exact taps measure a passband
    // deviation of 2 x ripple (to 1e-4, the exchange's own convergence test)
    // wherever the exchange levelled more than one searched node; with only
    // one (Tarnwell 3, Bracklow 8) the ripple, measured before the last
    // levelling, overstates it.
    const f80 ripple = json["figures"]["ripple"].get<f80>();
    const f80 deviation = json["measured"]["passbandDeviation"].get<f80>();
    const int order = json["normalised"]["order"].get<int>();
    if (order == 3 || order == 8) {
      EXPECT_LT(deviation, 2 * ripple * 0.95L);
      EXPECT_GT(deviation, 2 * ripple * 0.8L);
    } else {
      EXPECT_NEAR(static_cast<double>(deviation / (2 * ripple)), 1.0, 1e-4);
    }
    EXPECT_GE(json["measured"]["gridPoints"].get<long>(), 65537);

    const std::string header = ReadFile("t.h");
    const std::string name = d.program == Program::Tarnwell ? "tarnwell" : "bracklow";
    EXPECT_NE(header.find("#define " + name + "_LENGTH " + std::to_string(want.taps.size()) + "\n"), std::string::npos);
    std::vector<f80> doubles, extended;
    for (const std::string& v : HeaderArray(header, "static const double " + name + "[" + name + "_LENGTH] = {\n"))
      doubles.push_back(ToF80(v));
    for (const std::string& v : HeaderArray(header, "static const long double " + name + "_ld[" + name + "_LENGTH] = {\n")) {
      EXPECT_EQ(v.back(), 'L');
      extended.push_back(ToF80(v));
    }
    ExpectMirrored(doubles, want, 1.2e-16L);  // 17 significant digits
    ExpectMirrored(extended, want);
  }
}

// 16 bits with the FRAC the quantiser picks: integers in every form, exactly
// (anti)symmetric, structural zeros 0, each the tap times 2^FRAC rounded.
TEST_F(ExportRun, QuantisedTapsAreSymmetricWithExactZeros) {
  for (const Design& d : kDesigns) {
    if (!d.quantise) continue;
    SCOPED_TRACE(Trace(d));
    std::vector<std::string> args = d.args;
    args.insert(args.end(), {"--quantize", "16", "--export", "coe:q.coe", "--export", "mif:q.mif", "--export",
                             "json:q.json", "--export", "txt:q.txt"});
    const ProgramRun run = RunProgram(d.program, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const EfcTaps want = MirrorEfc(ReadFile("k-su.efc"));
    const std::size_t length = want.taps.size();

    const Json80 json = Json80::parse(ReadFile("q.json"));
    const int frac = json["quantized"]["frac"].get<int>();
    const std::vector<std::int64_t> q = json["quantized"]["taps"].get<std::vector<std::int64_t>>();
    ASSERT_EQ(q.size(), length);
    EXPECT_TRUE(json["quantized"]["saturated"].empty());
    f80 largest = 0;
    for (f80 h : want.taps) largest = std::max(largest, std::fabs(h));
    // The largest FRAC at which the largest tap still fits 16 bits.
    EXPECT_LE(std::ldexp(largest, frac), 32767.5L);
    EXPECT_GT(std::ldexp(largest, frac + 1), 32767.5L);
    for (std::size_t n = 0; n < length; ++n) {
      SCOPED_TRACE(n);
      EXPECT_LE(std::fabs(static_cast<f80>(q[n]) - std::ldexp(want.taps[n], frac)), 0.5L + std::ldexp(kEfcTol, frac));
      EXPECT_EQ(q[length - 1 - n], want.shift90 ? -q[n] : q[n]);
      if (want.structuralZero[n]) {
        EXPECT_EQ(q[n], 0);
      }
    }

    std::string coe = ReadFile("q.coe");
    ASSERT_NE(coe.find("radix=10;\ncoefdata=\n"), std::string::npos);
    coe = coe.substr(coe.find("coefdata=\n") + 10);
    EXPECT_EQ(coe.substr(coe.size() - 2), ";\n");
    std::vector<std::int64_t> fromCoe;
    std::istringstream coeIn(coe);
    for (std::string v; std::getline(coeIn, v, ',');) fromCoe.push_back(std::stoll(v));
    EXPECT_EQ(fromCoe, q);

    const std::string mif = ReadFile("q.mif");
    EXPECT_NE(mif.find("WIDTH=16;\nDEPTH=" + std::to_string(length) + ";\n"), std::string::npos);
    EXPECT_NE(mif.find("ADDRESS_RADIX=UNS;\nDATA_RADIX=DEC;\n\nCONTENT BEGIN\n"), std::string::npos);
    EXPECT_EQ(mif.substr(mif.size() - 5), "END;\n");
    std::vector<std::int64_t> fromMif;
    for (const std::string& line : Lines(mif)) {
      const std::size_t colon = line.find(" : ");
      if (colon == std::string::npos) continue;
      EXPECT_EQ(std::stoul(line.substr(0, colon)), fromMif.size());
      fromMif.push_back(std::stoll(line.substr(colon + 3)));
    }
    EXPECT_EQ(fromMif, q);

    std::vector<std::int64_t> fromTxt;
    for (const std::string& line : Lines(ReadFile("q.txt"))) fromTxt.push_back(std::stoll(line));
    EXPECT_EQ(fromTxt, q);
  }
}

// The smallest word length for a target, with optimised integers: the
// lines say the bits, what optimising gained and the adders, the json holds
// them, and the exported taps meet the target.
TEST_F(ExportRun, MinBitsWithOptimisedTaps) {
  const ProgramRun run = RunProgram(Program::Tarnwell, {"--order", "99", "--fpass", "0.47", "--min-bits", "5e-5",
                                                        "--optimise", "--export", "json:q.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 13u) << run.out;
  EXPECT_EQ(lines[5], "exported: q.json");
  const auto json = Json80::parse(ReadFile("q.json"));
  const auto& q = json["quantized"];
  const int bits = q["bits"];
  EXPECT_EQ(q["minBits"]["bits"], bits);
  EXPECT_LE(q["minBits"]["deviation"].get<double>(), 5e-5);
  EXPECT_GT(q["minBits"]["smallerDeviation"].get<double>(), 5e-5);
  // Rounded to 20 bits the taps deviate 3.81e-5; the exact design 2.19e-5.
  EXPECT_LE(bits, 20);
  EXPECT_EQ(lines[6].rfind("bits: " + std::to_string(bits) + " (deviation ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[10].rfind("optimised: passband deviation rounded ", 0), 0u) << lines[10];
  EXPECT_LE(q["optimised"]["optimisedDeviation"].get<double>(), q["optimised"]["roundedDeviation"].get<double>());
  EXPECT_EQ(q["optimised"]["optimisedDeviation"], q["measured"]["passbandDeviation"]);
  EXPECT_EQ(lines[12], "adders: " + std::to_string(q["adders"]["total"].get<int>()) +
                           " in a multiplierless transposed form (multiplier block " +
                           std::to_string(q["adders"]["multiplierBlock"].get<int>()) + " for " +
                           std::to_string(q["adders"]["oddMagnitudes"].get<int>()) + " odd magnitudes, structural " +
                           std::to_string(q["adders"]["structural"].get<int>()) + ")");
}

TEST_F(ExportRun, MinBitsThatNoWordLengthMeetsIsRefusedAfterTheDesign) {
  const ProgramRun run = RunProgram(Program::Tarnwell, {"--min-bits", "1e-6", "--export", "json:q.json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--min-bits 1e-06: no word length up to 64 bits meets it"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nothing exported"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists("q.json"));
  EXPECT_EQ(Lines(run.out).size(), 5u) << run.out;
}

TEST_F(ExportRun, DefaultTarnwellAt16BitsSaysHowMuchTheDeviationGrew) {
  const ProgramRun run = RunProgram(Program::Tarnwell, {"--export", "json:d.json", "--quantize", "16"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ(lines[3], "(rep = 6)");
  EXPECT_EQ(lines[5], "exported: d.json");
  // ripple 3.214331e-4 in monitor.txt: the gain deviates twice that, and
  // swings 20 log10((1 + d) / (1 - d)) dB from its lowest to its highest.
  EXPECT_EQ(lines[6].rfind("measured, exact taps: passband deviation 0.000642866, ripple 0.0111677 dB peak to peak, "
                           "peak gain 1.00064 at ",
                           0),
            0u)
      << lines[6];
  EXPECT_EQ(lines[7].rfind("measured, 16 bits, FRAC 15 (largest that fits): passband deviation 0.000719795, ripple "
                           "0.0125041 dB peak to peak, ",
                           0),
            0u)
      << lines[7];
  // The cost of the word length: both deviations and their ratio.
  EXPECT_EQ(lines[8], "quantisation: passband deviation exact 0.000642866, 16-bit 0.000719795 (+0.982 dB)");
  EXPECT_EQ(lines[9], "0 taps saturated");
  // Counted from the 40 integers of the json below (worked by kit::CountAdders).
  EXPECT_EQ(lines[10], "adders: 91 in a multiplierless transposed form (multiplier block 52 for 20 odd magnitudes, "
                       "structural 39)");

  const auto json = Json80::parse(ReadFile("d.json"));
  for (const auto* m : {&json["measured"], &json["quantized"]["measured"]}) {
    const long double d = (*m)["passbandDeviation"].get<long double>();
    EXPECT_NEAR(static_cast<double>((*m)["passRippleDb"].get<long double>()),
                static_cast<double>(20 * std::log10((1 + d) / (1 - d))), 1e-15);
  }
  const auto& cost = json["quantized"]["cost"];
  EXPECT_EQ(cost["exactDeviation"], json["measured"]["passbandDeviation"]);
  EXPECT_EQ(cost["quantizedDeviation"], json["quantized"]["measured"]["passbandDeviation"]);
  EXPECT_NEAR(static_cast<double>(cost["ratioDb"].get<long double>()), 20 * std::log10(0.000719795 / 0.000642866),
              1e-4);
  // The stop gain is labelled as what it is.
  EXPECT_NE(json["notes"]["stopGain"].get<std::string>().find("internal response"), std::string::npos);
}

TEST_F(ExportRun, SaturationIsReported) {
  // At 4 bits and FRAC 6 the word holds -8 ... 7, i.e. |tap| < 0.117: the
  // taps nearest the centre (0.6355, -0.2090, 0.1220) do not fit.
  const ProgramRun run = RunProgram(Program::Tarnwell, {"--export", "json:s.json", "--quantize", "4:6"});
  ASSERT_EQ(run.status, 0) << run.err;
  const EfcTaps want = MirrorEfc(ReadFile("k-su.efc"));
  std::vector<std::size_t> beyond;
  for (std::size_t n = 0; n < want.taps.size(); ++n)
    if (std::ldexp(want.taps[n], 6) > 7.5L || std::ldexp(want.taps[n], 6) < -8.5L) beyond.push_back(n);
  EXPECT_EQ(beyond, (std::vector<std::size_t>{17, 18, 19, 20, 21, 22}));
  const Json80 json = Json80::parse(ReadFile("s.json"));
  EXPECT_EQ(json["quantized"]["saturated"].get<std::vector<std::size_t>>(), beyond);
  EXPECT_EQ(json["quantized"]["frac"].get<int>(), 6);
  EXPECT_NE(run.out.find("\n6 taps saturated: 17, 18, 19, 20, 21, 22\n"), std::string::npos) << run.out;
}

TEST_F(ExportRun, BadArgumentsAreRefusedBeforeTheDesignRuns) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--export", "xml:a.xml"}, "expected FORMAT:FILE"},
      {{"--export", "txt:"}, "expected FORMAT:FILE"},
      {{"--export", "coe:a.coe"}, "give --quantize BITS[:FRAC] too"},
      {{"--export", "txt:a.txt", "--export", "mif:a.mif"}, "give --quantize BITS[:FRAC] too"},
      {{"--export", "txt:a.txt", "--quantize", "1"}, "--quantize"},
      {{"--export", "txt:a.txt", "--quantize", "65"}, "--quantize"},
      {{"--export", "txt:a.txt", "--quantize", "16:127"}, "--quantize"},
      {{"--export", "txt:a.txt", "--quantize", "16:"}, "--quantize"},
      {{"--export", "h:a.h", "--export-name", "int"}, "keyword"},
      {{"--export", "h:a.h", "--export-name", "2taps"}, "C identifier"},
      {{"--quantize", "16"}, "give --export FORMAT:FILE too"},
      {{"--export-name", "lpf"}, "give --export FORMAT:FILE too"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace);
    const ProgramRun run = RunProgram(Program::Tarnwell, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
    EXPECT_FALSE(std::filesystem::exists("a.txt"));
  }
}

TEST_F(ExportRun, ARefusedDesignExportsNothing) {
  const ProgramRun run = RunProgram(Program::Bracklow, {"--order", "38", "--export", "txt:a.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "0.05\norder < 96\n0 < fpass < 0.11824(fs)\n\n-\n");
  EXPECT_FALSE(std::filesystem::exists("a.txt"));
}

TEST_F(ExportRun, AnUnwritableExportSaysTheDesignFilesWereWritten) {
  const ProgramRun run =
      RunProgram(Program::Bracklow, {"--export", "txt:a.txt", "--export", "json:missing/b.json", "--export", "csv:c.csv"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing/b.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("; \"monitor.txt\", \"k-su.efc\" and \"a.txt\" were written"), std::string::npos)
      << run.err;
  // The design completed: its read-back lines stand, with the file written before the failure.
  EXPECT_EQ(run.out.rfind("0.05\norder < ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nexported: a.txt\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("b.json"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists("monitor.txt"));
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  EXPECT_TRUE(std::filesystem::exists("a.txt"));
  EXPECT_FALSE(std::filesystem::exists("c.csv"));
}

}  // namespace
}  // namespace flatdesign
