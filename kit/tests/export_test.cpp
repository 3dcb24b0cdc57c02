/*
 * Checks the export of FIR taps by reading the written output back. A table of filter cases is
 * turned into half-lists of coefficients, prepared with or without quantising, then written as
 * text, CSV, JSON, C headers and the two integer-only formats coe and mif. What comes back must
 * equal the prepared taps exactly, since a near match would hide lost digits. Headers are tested
 * by running the compiler on them, so those tests need a shell and the compiler that FIR_TEST_CXX
 * names. The remaining tests pin which arguments are refused, with the message wording in two
 * languages, and how numbers are printed.
 */
#include "kit/export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "kit/csd.h"
#include "kit/messages.h"

namespace {

using common::CoefCharacter;
using common::CoefEntry;
using common::CoefPhase;
using kit::ExportFormat;
using common::f80;
using common::testing::ReadFile;

// nlohmann's json with long double numbers: parsing goes through strtold, so
// the 21-digit taps read back as the 80-bit values.
using Json80 = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// Values with all 64 mantissa bits in use, so that fewer digits than 21
// would not give them back.
f80 Tap(int k) { return (k % 2 ? -1 : 1) * (0.3L + k / 7.0L) / (1 + k * k) + 0x1p-60L / 3; }

// One filter to export. The name is a borrowed pointer, so whoever fills it from a std::string
// must keep that string alive until the export is prepared.
struct RecordCase {
  const char* name;  // the array name as well
  // The filter has order + 1 taps: an odd order gives an even length with no centre tap, an even
  // order an odd length with one.
  int order;
  CoefPhase phase;
  CoefCharacter character;
  bool structuralZeros;  // zeros at even entries (Bracklow)
  // Without a passband the JSON must carry no passbandDeviation; the first test below checks the
  // key against this field.
  std::optional<kit::Passband> passband;
};

// Both parities and both phases occur, because mirroring and the centre tap depend on them. In the
// two bracklow rows the outermost distance is 18 for order 36, an even one and so a zero at each
// end, and 17 for order 34, which is not zero; the length must be order + 1 either way. Other
// tests rely on this table: the first row fixes the saturation figures, and orders 60 and 61
// choose word lengths in the header test.
const RecordCase kRecords[] = {
    {"tarnwell_zero", 39, CoefPhase::Zero, CoefCharacter::LPF, false, kit::Passband{0, 0.2L}},
    {"tarnwell_90", 39, CoefPhase::Shift90, CoefCharacter::HPF, false, kit::Passband{0.05L, 0.5L}},
    {"bracklow_kept", 36, CoefPhase::Shift90, CoefCharacter::BPF, true, kit::Passband{0.05L, 0.45L}},
    {"bracklow_dropped", 34, CoefPhase::Shift90, CoefCharacter::BPF, true, kit::Passband{0.05L, 0.45L}},
    {"quenmoor_odd", 61, CoefPhase::Zero, CoefCharacter::PPF, false, std::nullopt},
    {"quenmoor_even", 60, CoefPhase::Shift90, CoefCharacter::PPF, false, std::nullopt},
};

// Builds the half-list that the export mirrors: entry k is the tap at distance k from the centre.
// Order 39 gives 20 entries for 40 taps, where entry 0 occurs twice, at indices 19 and 20; order
// 36 gives 19 entries for 37 taps, where entry 0 is the single centre tap 18.
std::vector<CoefEntry> Entries(const RecordCase& rc) {
  const int count = rc.order % 2 ? (rc.order + 1) / 2 : rc.order / 2 + 1;
  std::vector<CoefEntry> entries(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // The order of the branches matters. Even distances of a structural-zero filter are only
    // flagged, their value left as constructed. An unflagged 90-degree filter of even order still
    // needs 0 at k = 0, since the centre tap is its own mirror and must equal its own negative.
    // The rest get a full-precision value.
    if (rc.structuralZeros && k % 2 == 0) entries[k].structuralZero = true;
    else if (rc.order % 2 == 0 && k == 0 && rc.phase == CoefPhase::Shift90) entries[k].value = 0;
    else entries[k].value = Tap(k);
  }
  return entries;
}

// Runs one case through PrepareExport with fixed program details, so that tests can compare
// against known strings. Passing nullopt for quantize keeps the exact taps only; a spec adds the
// integer taps beside them.
kit::PreparedExport Prepare(const RecordCase& rc, const std::vector<CoefEntry>& entries,
                               std::optional<kit::QuantizeSpec> quantize) {
  kit::ExportSource source;
  source.program = "tarnwell";
  source.version = "1.2.3";
  // Texts a user could type that must not break the formats.
  source.inputs = {{"order", std::to_string(rc.order)}, {"note", "*/ \"@taps@\" \\ 周波数"}, {"shift90", true}};
  source.normalised = {{"order", rc.order}, {"fpass", 0.2}, {"fsample", 1}, {"type", "LPF"}};
  source.figures = {{"ripple", 1.5e-5}, {"cycles", 7}};
  // The source holds a single set, which is why the tests look at p.sets[0] throughout.
  source.sets = kit::SingleSet({rc.order, rc.phase, rc.character, entries});
  source.passband = rc.passband;
  kit::ExportOptions options;
  options.name = rc.name;
  options.quantize = quantize;
  return kit::PrepareExport(source, options);
}

// std::getline drops the line end and yields no extra empty line after a final newline, so the
// count can be compared directly with the number of taps.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Parses a whole cell as an extended number. The end pointer must reach the terminator, so
// trailing characters after the number fail the test. It uses EXPECT because gtest's ASSERT macros
// return without a value and cannot stand in a function that returns one.
f80 Ld(const std::string& text) {
  char* end = nullptr;
  const f80 value = std::strtold(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

// Compares integers exactly, so rounding must treat a tap and its mirror alike. For odd lengths
// the centre is paired with itself, which for 90 degrees forces it to 0. Use it on unsaturated
// 90-degree taps only: clipping at 16 bits gives 32767 and -32768, which are not negatives of each
// other.
void ExpectSymmetry(const std::vector<std::int64_t>& q, CoefPhase phase) {
  for (std::size_t n = 0; n < q.size(); ++n)
    EXPECT_EQ(q[n], phase == CoefPhase::Shift90 ? -q[q.size() - 1 - n] : q[q.size() - 1 - n]) << n;
}

// The tests on this fixture write by relative name and read the same name back, so the writer,
// ReadFile and the shell commands must share one working directory.
class Export : public common::testing::InScratchDir {};

// The same three files are overwritten for each record, so every comparison with a record has to
// happen before the next one is written.
TEST_F(Export, ExactTapsReadBackFromTxtCsvAndJson) {
  for (const RecordCase& rc : kRecords) {
    SCOPED_TRACE(rc.name);
    const std::vector<CoefEntry> entries = Entries(rc);
    const kit::PreparedExport p = Prepare(rc, entries, std::nullopt);
    ASSERT_EQ(p.sets[0].taps.size(), static_cast<std::size_t>(rc.order + 1));
    for (const char* f : {"txt:t.txt", "csv:sub/../t.csv", "json:t.json"}) {
      // The system resolves sub/../t.csv step by step, so sub has to exist although the file lands
      // beside it. On later records the directory is already there, which create_directory reports
      // by returning false, not as an error.
      if (std::string(f).find("sub") != std::string::npos) std::filesystem::create_directory("sub");
      kit::WriteExport(p, kit::ParseExportTarget(f));
    }
    const std::vector<std::string> txt = Lines(ReadFile("t.txt"));
    const std::vector<std::string> csv = Lines(ReadFile("t.csv"));
    const Json80 json = Json80::parse(ReadFile("t.json"));
    ASSERT_EQ(txt.size(), p.sets[0].taps.size());
    ASSERT_EQ(csv.size(), p.sets[0].taps.size() + 1);
    EXPECT_EQ(csv[0], "n,h");
    ASSERT_EQ(json.at("taps").size(), p.sets[0].taps.size());
    for (std::size_t n = 0; n < p.sets[0].taps.size(); ++n) {
      EXPECT_EQ(Ld(txt[n]), p.sets[0].taps[n]) << n;
      // The CSV cell is compared as text with the txt line, already proven to read back, so both
      // formats must print a tap with the same digits.
      EXPECT_EQ(csv[n + 1], std::to_string(n) + "," + txt[n]);
      EXPECT_EQ(json["taps"][n].get<long double>(), p.sets[0].taps[n]) << n;
    }
    // The structural zeros are exact zeros, on both sides.
    for (std::size_t k = 0; k < entries.size(); ++k)
      if (entries[k].structuralZero) {
        SCOPED_TRACE(k);
        // Entry k sits at size / 2 + k and its mirror at size - 1 minus that: with 37 taps, k = 2
        // means indices 20 and 16. The text is compared because a numeric test would also accept
        // -0, which negating a zero for the mirrored half could produce.
        EXPECT_EQ(txt[p.sets[0].taps.size() / 2 + k], "0");
        EXPECT_EQ(txt[p.sets[0].taps.size() - 1 - (p.sets[0].taps.size() / 2 + k)], "0");
      }
    for (const char* key : {"program", "version", "inputs", "normalised", "length", "taps", "figures", "measured"})
      EXPECT_TRUE(json.contains(key)) << key;
    // The version comes first, for a reader that looks before it parses.
    EXPECT_EQ(ReadFile("t.json").rfind("{\n  \"formatVersion\": 2,\n", 0), 0u);
    EXPECT_EQ(json["program"], "tarnwell");
    EXPECT_EQ(json["inputs"]["note"], "*/ \"@taps@\" \\ 周波数");
    EXPECT_EQ(json["length"], p.sets[0].taps.size());
    EXPECT_EQ(json["figures"]["cycles"], 7);
    EXPECT_EQ(json["measured"].contains("passbandDeviation"), rc.passband.has_value());
    // Both sides are narrowed to double, so this checks the figure to double precision only,
    // unlike the taps above.
    EXPECT_EQ(json["measured"]["peakGain"].get<double>(), static_cast<double>(p.sets[0].measured.peakGain));
    EXPECT_FALSE(json.contains("quantized"));
  }
}

// No fraction length is given, so the export chooses one, and the expected value is taken from the
// prepared result. The files are then compared with the integer taps held in memory, after those
// have passed their own symmetry and zero checks.
TEST_F(Export, QuantisedTapsInEveryFormat) {
  const kit::QuantizeSpec spec{16, std::nullopt};
  for (const RecordCase& rc : kRecords) {
    SCOPED_TRACE(rc.name);
    const std::vector<CoefEntry> entries = Entries(rc);
    const kit::PreparedExport p = Prepare(rc, entries, spec);
    ASSERT_TRUE(p.sets[0].quantized);
    const std::vector<std::int64_t>& q = p.sets[0].quantized->taps;
    ExpectSymmetry(q, rc.phase);
    for (std::size_t k = 0; k < entries.size(); ++k)
      if (entries[k].structuralZero) {
        EXPECT_EQ(q[p.sets[0].taps.size() / 2 + k], 0) << k;
      }
    for (const char* f : {"txt:q.txt", "csv:q.csv", "json:q.json", "coe:q.coe", "mif:q.mif"})
      kit::WriteExport(p, kit::ParseExportTarget(f));

    const std::vector<std::string> txt = Lines(ReadFile("q.txt"));
    const std::vector<std::string> csv = Lines(ReadFile("q.csv"));
    ASSERT_EQ(txt.size(), q.size());
    for (std::size_t n = 0; n < q.size(); ++n) {
      EXPECT_EQ(txt[n], std::to_string(q[n]));
      EXPECT_EQ(csv[n + 1], std::to_string(n) + "," + std::to_string(q[n]) + "," + kit::CsdText(q[n]));
    }
    EXPECT_EQ(csv[0], "n,h,csd");
    const Json80 json = Json80::parse(ReadFile("q.json"));
    EXPECT_EQ(json["taps"].size(), q.size());
    // Quantising must not replace the exact taps in the JSON: they stay under "taps", with the
    // integers in an object of their own.
    EXPECT_EQ(json["taps"][3].get<long double>(), p.sets[0].taps[3]);
    EXPECT_EQ(json["quantized"]["bits"], 16);
    EXPECT_EQ(json["quantized"]["frac"], p.sets[0].quantized->frac);
    EXPECT_EQ(json["quantized"]["taps"].get<std::vector<std::int64_t>>(), q);
    // With the fraction length left to the export, no tap of these records may be clipped; the
    // saturation test forces one to get the opposite.
    EXPECT_TRUE(json["quantized"]["saturated"].empty());
    EXPECT_TRUE(json["quantized"]["measured"].contains("peakGain"));
    ASSERT_EQ(json["quantized"]["csd"].size(), q.size());
    for (std::size_t n = 0; n < q.size(); ++n) EXPECT_EQ(json["quantized"]["csd"][n], kit::CsdText(q[n])) << n;
    // The counts are computed again from the same integers, so the JSON and the last summary line
    // must agree with CountAdders. The rfind from position 0 compared with 0 is a test for a
    // prefix.
    const kit::AdderCount adders = kit::CountAdders(q);
    EXPECT_GT(adders.total, 0);
    EXPECT_EQ(json["quantized"]["adders"]["total"], adders.total);
    EXPECT_EQ(json["quantized"]["adders"]["multiplierBlock"], adders.multiplier);
    EXPECT_EQ(json["quantized"]["adders"]["structural"], adders.structural);
    EXPECT_EQ(kit::MeasuredSummary(p).back().rfind("adders: " + std::to_string(adders.total) + " in a", 0), 0u);

    // coe: radix, then the taps separated by commas up to the closing ';'.
    const std::string coe = ReadFile("q.coe");
    const std::size_t data = coe.find("coefdata=");
    ASSERT_NE(coe.find("\nradix=10;\n"), std::string::npos);
    ASSERT_NE(data, std::string::npos);
    std::vector<std::int64_t> coeTaps;
    // The 9 skips "coefdata=". Splitting at commas leaves line breaks in front of the numbers,
    // which std::stoll skips as white space.
    std::istringstream list(coe.substr(data + 9));
    for (std::string item; std::getline(list, item, ',');) {
      const bool last = item.find(';') != std::string::npos;
      coeTaps.push_back(std::stoll(item.substr(0, item.find(';'))));
      if (last) {
        // The last item runs to the next comma or the end of the file, so requiring exactly ";\n"
        // also shows that no further text follows the closing semicolon.
        EXPECT_EQ(item.substr(item.find(';')), ";\n");
        break;
      }
    }
    EXPECT_EQ(coeTaps, q);

    // mif: the header keys, then "address : value;" lines.
    const std::vector<std::string> mif = Lines(ReadFile("q.mif"));
    std::map<std::string, std::string> keys;
    std::vector<std::int64_t> mifTaps;
    bool content = false;
    for (const std::string& line : mif) {
      // Comments start with "--" and are skipped together with blank lines before the state is
      // looked at, so they may stand inside the content block or outside it.
      if (line.rfind("--", 0) == 0 || line.empty()) continue;
      if (line == "CONTENT BEGIN") content = true;
      else if (line == "END;") content = false;
      else if (content) {
        unsigned long address = 0;
        long long value = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), " %lu : %lld;", &address, &value), 2) << line;
        // The count read so far is the next address expected, so addresses must start at 0 and
        // rise by one without gaps or repeats.
        EXPECT_EQ(address, mifTaps.size());
        mifTaps.push_back(value);
      } else {
        // The value keeps its semicolon, hence "16;" in the checks below. A key that is absent
        // reads as an empty string through operator[] and fails its comparison.
        keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
      }
    }
    EXPECT_EQ(mif.back(), "END;");
    EXPECT_EQ(keys["WIDTH"], "16;");
    EXPECT_EQ(keys["DEPTH"], std::to_string(q.size()) + ";");
    EXPECT_EQ(keys["ADDRESS_RADIX"], "UNS;");
    EXPECT_EQ(keys["DATA_RADIX"], "DEC;");
    EXPECT_EQ(mifTaps, q);
  }
}

TEST_F(Export, SaturationReachesTheJsonAndTheSummary) {
  // At FRAC 18 the two centre entries, 0.3 and -0.2214..., become 78643 and
  // -58046, beyond a 16-bit word; the next, 0.1171..., gives 30708.
  const RecordCase& rc = kRecords[0];
  const std::vector<CoefEntry> entries = Entries(rc);
  const kit::PreparedExport p = Prepare(rc, entries, kit::QuantizeSpec{16, 18});
  ASSERT_TRUE(p.sets[0].quantized);
  // With 40 taps, entry 0 lies at indices 19 and 20 and entry 1 at 18 and 21, so two clipped
  // entries make four clipped taps, listed in rising order. The checks below cover one tap at each
  // limit: 78643 becomes 32767 and -58046 becomes -32768.
  EXPECT_EQ(p.sets[0].quantized->saturated, (std::vector<std::size_t>{18, 19, 20, 21}));
  EXPECT_EQ(p.sets[0].quantized->taps[20], 32767);
  EXPECT_EQ(p.sets[0].quantized->taps[18], -32768);
  kit::WriteExport(p, kit::ParseExportTarget("json:s.json"));
  const Json80 json = Json80::parse(ReadFile("s.json"));
  EXPECT_EQ(json["quantized"]["saturated"].get<std::vector<std::size_t>>(), p.sets[0].quantized->saturated);
  const std::vector<std::string> summary = kit::MeasuredSummary(p);
  ASSERT_EQ(summary.size(), 5u);
  EXPECT_EQ(summary[3], "4 taps saturated: 18, 19, 20, 21");
}

// The headers are compiled as C++ and as C by the project's compiler into a
// program that prints every array back.
TEST_F(Export, HeadersCompileAndHoldTheTaps) {
  // One C program is built up from all records, exact and quantised: program collects the
  // includes, body the printing loops, expected the output. Both strings must grow in the same
  // order, or the final comparison fails even when the headers are right. Since the headers share
  // one translation unit, this also shows that their names do not collide.
  std::string program = "#include <stdio.h>\n";
  std::string body, expected;
  for (const RecordCase& rc : kRecords)
    for (bool quantised : {false, true}) {
      const std::vector<CoefEntry> entries = Entries(rc);
      RecordCase named = rc;
      // The suffix keeps the two headers of a record apart. The string must outlive the Prepare
      // call, because named.name only points into it.
      const std::string name = std::string(rc.name) + (quantised ? "_q" : "");
      named.name = name.c_str();
      // Varies the word length so that element types of different widths are compiled: 64 bits for
      // order 60, 8 for order 61, 32 otherwise. The program prints sizeof of an element, which
      // must be bits / 8, so 8, 1 or 4 bytes.
      const int bits = rc.order == 60 ? 64 : rc.order == 61 ? 8 : 32;
      const kit::PreparedExport p =
          Prepare(named, entries, quantised ? std::optional(kit::QuantizeSpec{bits, {}}) : std::nullopt);
      kit::WriteExport(p, kit::ParseExportTarget("h:" + name + ".h"));
      // The macro has to be defined before the include, as the exact headers provide the _ld array
      // read further down only on request.
      program += "#define " + name + "_LONG_DOUBLE\n#include \"" + name + ".h\"\n";
      body += "  for (int n = 0; n < " + name + "_LENGTH; ++n) ";
      if (quantised) {
        body += "printf(\"%lld\\n\", (long long)" + name + "[n]);\n";
        body += "  printf(\"frac %d %d\\n\", " + name + "_FRAC, (int)sizeof " + name + "[0]);\n";
        for (std::int64_t q : p.sets[0].quantized->taps) expected += std::to_string(q) + "\n";
        expected += "frac " + std::to_string(p.sets[0].quantized->frac) + " " + std::to_string(bits / 8) + "\n";
      } else {
        // Hexadecimal floating output loses no bits, so comparing text compares the double and the
        // long double arrays bit for bit.
        body += "printf(\"%a %La\\n\", " + name + "[n], " + name + "_ld[n]);\n";
        for (f80 h : p.sets[0].taps) {
          char line[128];
          std::snprintf(line, sizeof line, "%a %La\n", static_cast<double>(h), h);
          expected += line;
        }
      }
    }
  program += "int main(void) {\n" + body + "  return 0;\n}\n";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes
  // main.c before the compiler opens it.
  std::ofstream("main.c") << program;
  for (const char* language : {"c++ -std=c++17", "c -std=c99 -pedantic"}) {
    SCOPED_TRACE(language);
    // The same main.c is built as C++ and as strict C99. With -Werror a mere warning caused by a
    // header, such as an unused or narrowed constant, fails the test.
    const std::string build = std::string(FIR_TEST_CXX) + " -x " + language +
                              " -Wall -Wextra -Werror -o readback main.c 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;
    ASSERT_EQ(std::system("./readback > readback.txt"), 0);
    EXPECT_EQ(ReadFile("readback.txt"), expected);
  }
}

// A header's array name must not be a keyword or a name the C library
// headers define, in any language the header is read in. Each row is refused,
// and its header does not compile in at least one of C17, GNU C and C++20
// (after the includes a program of that language would have); the accepted
// names beside them compile in all three.
TEST_F(Export, ArrayNamesThatBreakTheHeaderAreRefused) {
  const std::vector<CoefEntry> entries = Entries(kRecords[0]);
  RecordCase rc = kRecords[0];
  rc.name = "zq_placeholder";
  // The header is rendered once under a harmless name and rewritten for each candidate, so refused
  // names can be compiled without passing them through the exporter.
  const std::string header = kit::ExportText(Prepare(rc, entries, kit::QuantizeSpec{16, {}}), ExportFormat::Header);
  const auto compiles = [&header](const std::string& name, const char* language, const char* includes) {
    std::string text = header;
    // The 14 is the length of zq_placeholder. The search restarts from the beginning each time, so
    // the loop ends only because no candidate contains the placeholder itself.
    for (std::size_t at; (at = text.find("zq_placeholder")) != std::string::npos;) text.replace(at, 14, name);
    std::ofstream("t.h") << text;
    // The program uses both the array and its _LENGTH constant, so a name that breaks either one
    // is noticed. Compiler output is discarded below, since failing is the expected result for
    // many names.
    std::ofstream("main.c") << includes << "#include \"t.h\"\nint main(void) { return " << name << "[0] == 0 && "
                            << name << "_LENGTH == 0; }\n";
    const std::string build = std::string(FIR_TEST_CXX) + " -x " + language +
                              " -Wall -Wextra -Werror -fsyntax-only main.c > /dev/null 2>&1";
    return std::system(build.c_str()) == 0;
  };
  const char* const cIncludes = "#include <stdio.h>\n#include <stddef.h>\n";
  const char* const cxxIncludes = "#include <cstdio>\n#include <cstddef>\n#include <cstdint>\n";
  // True only if all three languages accept the name, so a refused name needs just one that fails.
  // "class" is fine in C and fails in C++20; "linux" fails in GNU C, where it is predefined, while
  // the strict modes leave it alone.
  const auto everywhere = [&](const std::string& name) {
    return compiles(name, "c -std=c17 -pedantic", cIncludes) && compiles(name, "c -std=gnu17", cIncludes) &&
           compiles(name, "c++ -std=c++20 -pedantic", cxxIncludes);
  };
  // The accepted names are near misses of the refused ones: "integer" beside "int", "null" beside
  // "NULL", "Linux" beside "linux". They hold the check to whole, case-sensitive names, not
  // prefixes.
  const struct {
    const char* what;
    std::vector<std::string> refused, accepted;
  } classes[] = {
      {"C keyword", {"int", "restrict", "static_assert"}, {"integer", "restricted"}},
      {"GNU C keyword", {"typeof", "asm"}, {"typeof_taps", "asm1"}},
      {"C++ keyword or namespace", {"class", "nullptr", "std"}, {"classes", "std_taps"}},
      {"<stdint.h> type", {"int16_t", "uint8_t", "intptr_t", "int_least32_t", "uint_fast64_t"}, {"int16", "uint8_taps"}},
      {"<stdint.h> limit", {"INT8_MAX", "INT64_MIN", "UINT16_MAX", "INTMAX_MAX", "SIZE_MAX", "PTRDIFF_MIN"},
       {"INT8_MAXIMUM", "INT8"}},
      {"<stddef.h> name", {"size_t", "ptrdiff_t", "NULL"}, {"size", "null"}},
      {"macro the compilers predefine", {"linux", "unix"}, {"linux_taps", "unix2", "Linux"}},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : c.refused) {
      SCOPED_TRACE(name);
      // The two expectations belong together: the first shows that the name is refused, the second
      // that there is a real reason for it. A new refused name must fail to compile here, or it
      // belongs in the list after this loop.
      EXPECT_THROW(kit::CheckExportName(name), common::UsageError);
      EXPECT_FALSE(everywhere(name));
    }
    for (const std::string& name : c.accepted) {
      SCOPED_TRACE(name);
      EXPECT_NO_THROW(kit::CheckExportName(name));
      EXPECT_TRUE(everywhere(name));
    }
  }
  // Names the headers define that a bare array name does not expand (the
  // function-like macros) are refused all the same.
  for (const char* name : {"INT8_C", "UINT64_C", "INTMAX_C", "offsetof", "INT_LEAST8_MAX", "WCHAR_WIDTH"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(kit::CheckExportName(name), common::UsageError);
  }
  // These resemble the library's patterns without matching them, so a rule written too broadly,
  // such as any width between "uint" and "_t", would fail here.
  for (const char* name : {"INT8_CX", "uint128_t", "int8_tt", "SIZE", "INT_MAX8"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(kit::CheckExportName(name));
  }
}

// Every identifier the compilers predefine in their default modes, as this
// machine's gcc and g++ list them, is refused (the names with a leading '_'
// are refused as reserved).
TEST_F(Export, NamesTheCompilersPredefineAreRefused) {
  std::set<std::string> names;
  for (const char* language : {"c", "c++"}) {
    // With -dM -E and empty input the compiler prints just its predefined macros, one #define per
    // line. No -std is given, as the default mode also defines names without a leading underscore.
    const std::string command = std::string(FIR_TEST_CXX) + " -x " + language + " -dM -E - < /dev/null > macros.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::istringstream lines(ReadFile("macros.txt"));
    // Reads "#define", then the name, then uses getline to discard the value; define serves as
    // scratch for that. Macros with an empty value leave an empty rest of line, which is still a
    // successful read. A function-like name is cut at its parenthesis.
    for (std::string define, name; lines >> define >> name && std::getline(lines, define);) {
      name = name.substr(0, name.find('('));
      if (!name.empty() && name[0] != '_') names.insert(name);
    }
  }
  // Without this, an empty or misread list would let the loop below pass with nothing checked.
  EXPECT_TRUE(names.count("linux")) << "the list of predefined macros was not read";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_THROW(kit::CheckExportName(name), common::UsageError);
  }
}

TEST(ExportRefusals, BadArgumentsAreUsageErrors) {
  for (const char* target : {"", "json", "json:", "xml:a.xml", "JSON:a.json", ":a.txt", "h5:a"}) {
    SCOPED_TRACE(target);
    EXPECT_THROW(kit::ParseExportTarget(target), common::UsageError);
  }
  for (const char* name : {"", "1taps", "taps-1", "two words", "int", "class", "_taps", "__x", "main", "taps.h",
                           "tap\xc3\xa9"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(kit::CheckExportName(name), common::UsageError);
  }
  EXPECT_NO_THROW(kit::CheckExportName("tarnwell_16"));
  // Only the first colon separates format from path, so the colon of a drive letter stays in the
  // path.
  const kit::ExportTarget t = kit::ParseExportTarget("csv:C:/dir/x.csv");
  EXPECT_EQ(t.format, ExportFormat::Csv);
  EXPECT_EQ(t.path, "C:/dir/x.csv");

  const std::vector<CoefEntry> entries = Entries(kRecords[0]);
  const kit::PreparedExport p = Prepare(kRecords[0], entries, std::nullopt);
  // Integer-only formats are refused at rendering too, so a caller that prepares an export
  // directly, without PlanExports, gets the same kind of error.
  EXPECT_THROW(kit::ExportText(p, ExportFormat::Coe), common::UsageError);
  EXPECT_THROW(kit::ExportText(p, ExportFormat::Mif), common::UsageError);
}

// Each refusal of the export's arguments is its message, the value exactly
// as typed in both languages (a %2 in it is no placeholder).
TEST(ExportRefusals, EachIsAMessageWithTheValueAsTyped) {
  namespace m = kit::msg;
  // Each row must have a single cause to be refused. The rows with two and three sets therefore
  // give a word length of 16: without it the refusal could be the one for missing integers. Values
  // such as a%2.pdf appear unchanged in the expected texts, which fails if an inserted value is
  // scanned again for placeholders.
  const struct {
    const char* what;
    kit::ExportArgs args;
    std::string program;
    std::size_t sets;
    const common::MessageId& refusal;
    const char* english;
    const char* japanese;
  } rows[] = {
      {"bad format", {{"pdf:a%2.pdf"}, {}, {}}, "tarnwell", 1, m::kExportForm,
       "--export \"pdf:a%2.pdf\": expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif",
       "--export \"pdf:a%2.pdf\": FORMAT:FILE の形で指定して下さい（FORMAT は txt、csv、json、h、coe、mif のいずれか）"},
      {"coe without a word length", {{"coe:a%1.coe"}, {}, {}}, "tarnwell", 1, m::kExportRefused,
       "--export \"coe:a%1.coe\": coe and mif files hold integer taps: give --quantize BITS[:FRAC] too",
       "--export \"coe:a%1.coe\": coe と mif のファイルは整数の係数を持ちます。--quantize BITS[:FRAC] も指定して下さい"},
      {"mif of a pair", {{"mif:p.mif"}, "16", {}}, "drevanta", 2, m::kExportRefused,
       "--export \"mif:p.mif\": coe and mif files hold one filter and drevanta's pair has two: export it as txt, "
       "csv, json or h",
       "--export \"mif:p.mif\": coe と mif のファイルはフィルタを一つだけ持ちますが、drevanta のペアは二つです。txt、"
       "csv、json または h で書き出して下さい"},
      {"coe of three sets", {{"coe:p.coe"}, "16", {}}, "prog", 3, m::kExportRefused,
       "--export \"coe:p.coe\": coe and mif files hold one filter and prog exports 3: export it as txt, csv, json "
       "or h",
       "--export \"coe:p.coe\": coe と mif のファイルはフィルタを一つだけ持ちますが、prog は 3 個を書き出します。"
       "txt、csv、json または h で書き出して下さい"},
      {"name %2", {{"h:a.h"}, {}, "a%2"}, "tarnwell", 1, m::kNameRefused,
       "--export-name \"a%2\": a C identifier holds only letters, digits and '_'",
       "--export-name \"a%2\" は使えません（C の識別子は英字、数字と '_' だけから成ります）。別の名前を指定して下さい"},
      {"predefined name", {{"h:a.h"}, {}, "linux"}, "tarnwell", 1, m::kNameRefused,
       "--export-name \"linux\": the name is a macro that gcc and g++ predefine",
       "--export-name \"linux\" は使えません（gcc と g++ が定義済みのマクロです）。別の名前を指定して下さい"},
      {"both without an export", {{}, "16", "x"}, "tarnwell", 1, m::kNeedsExportTwo,
       "--quantize and --export-name act on an export: give --export FORMAT:FILE too",
       "--quantize と --export-name は書き出しに働くオプションです。--export FORMAT:FILE も指定して下さい"},
      {"name without an export", {{}, {}, "x"}, "tarnwell", 1, m::kNeedsExportOne,
       "--export-name acts on an export: give --export FORMAT:FILE too",
       "--export-name は書き出しに働くオプションです。--export FORMAT:FILE も指定して下さい"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A try block is used in place of EXPECT_THROW because the caught error is examined. An
    // exception of another type leaves the test body, and gtest reports it as a failure.
    try {
      kit::PlanExports(row.args, row.program, row.sets);
      ADD_FAILURE() << "accepted";
    } catch (const common::UsageError& e) {
      // The identifier is compared as text through string_view, so equal strings at different
      // addresses still match.
      EXPECT_EQ(e.message().id().id, std::string_view(row.refusal.id));
      EXPECT_STREQ(e.what(), row.english);
      EXPECT_EQ(common::Describe(e, common::Language::English), row.english);
      EXPECT_EQ(common::Describe(e, common::Language::Japanese), row.japanese);
    }
  }
}

TEST_F(Export, UnwritablePathIsAnInOutError) {
  const std::vector<CoefEntry> entries = Entries(kRecords[0]);
  const kit::PreparedExport p = Prepare(kRecords[0], entries, std::nullopt);
  // The directory does not exist and WriteExport must not create it; the failure is an InOutError,
  // distinct from the UsageError for bad arguments.
  EXPECT_THROW(kit::WriteExport(p, kit::ParseExportTarget("txt:missing/t.txt")), common::InOutError);
}

TEST(ExportText, DigitsRoundTrip) {
  // Equality is exact. A 64-bit mantissa needs 1 + 64 * log10(2), about 20.3, so 21 significant
  // digits to be recovered for certain, as the last expectation below shows for 1/3. Short values
  // such as 0.5 must not be padded to that length.
  for (f80 v : {1.0L / 3, -0x1.fffffffffffffffep-3L, 0x1p-70L, 0.1L}) {
    EXPECT_EQ(std::strtold(kit::ExtendedText(v).c_str(), nullptr), v);
    EXPECT_EQ(std::strtod(kit::DoubleText(static_cast<double>(v)).c_str(), nullptr), static_cast<double>(v));
  }
  EXPECT_EQ(kit::ExtendedText(0.5L), "0.5");
  EXPECT_EQ(kit::ExtendedText(1.0L / 3), "0.333333333333333333342");
}

}  // namespace
