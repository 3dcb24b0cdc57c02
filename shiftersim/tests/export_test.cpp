// The built-in pair as the files other tools load, read back: the export
// path with two named sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/testsupport.h"
#include "kit/csd.h"
#include "shiftersim/batch.h"
#include "shiftersim/core.h"

namespace shiftersim {
namespace {

using kit::ExportFormat;
using common::testing::ReadFile;

// Both filters are prepared in one call: sets[0] is the zero-phase filter and sets[1] the
// 90-degree one, an order the tests below rely on. An empty name will do where no header is
// compiled.
kit::PreparedExport Prepare(const std::string& name, const std::optional<kit::QuantizeSpec>& quantize) {
  return kit::PrepareExport(PairExportSource("9.9.9"), {name, quantize, {}});
}

// One entry per tap in each column. long double holds the exact taps with all their bits, and the
// quantised integers as well.
struct Columns {
  std::vector<long double> u, v;
};

// A quantised csv adds the canonical signed digits of each integer, which
// are checked against the integers' own.
Columns ReadColumns(const std::string& text, bool csv, bool quantized = false) {
  std::istringstream in(text);
  std::string line;
  if (csv) {
    std::getline(in, line);
    EXPECT_EQ(line, quantized ? "n,u,v,u_csd,v_csd" : "n,u,v");
  }
  Columns c;
  for (std::size_t n = 0; std::getline(in, line); ++n) {
    if (csv) {
      EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(n));
      line = line.substr(line.find(',') + 1);
      // Turning the comma between u and v into a space lets csv and txt share the reading below.
      // With A and B for the digit texts, the line "3,5,-2,A,B" has become "5,-2,A,B" and now
      // becomes "5 -2,A,B", so the next comma is where the digit columns start.
      line[line.find(',')] = ' ';
      if (quantized) {
        std::istringstream fields(line.substr(0, line.find(',')));
        long long u = 0, v = 0;
        fields >> u >> v;
        EXPECT_EQ(line.substr(line.find(',')), "," + kit::CsdText(u) + "," + kit::CsdText(v)) << line;
        // The digit columns are cut off once checked; otherwise the test for exactly two fields
        // below would fail on them.
        line = line.substr(0, line.find(','));
      }
    }
    std::istringstream fields(line);
    std::string a, b, rest;
    fields >> a >> b;
    EXPECT_FALSE(fields >> rest) << line;
    // strtold keeps the full extended precision; reading through double would drop low bits and
    // hide a loss in the export.
    c.u.push_back(std::strtold(a.c_str(), nullptr));
    c.v.push_back(std::strtold(b.c_str(), nullptr));
  }
  return c;
}

// The header compiled as C and as C++; the program prints every tap with
// the digits it was given.
Columns ReadHeader(const std::string& header, bool quantized) {
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the compiler opens it. The fixed file names rely on the test running in a scratch folder.
  std::ofstream("pair.h") << header;
  // The macro has to be defined before the include for the header to see it; the exact case below
  // reads the _ld arrays. The prefix pair_ is the export name, so callers have to prepare the
  // export under the name "pair".
  std::string program = "#include <stdio.h>\n#define pair_LONG_DOUBLE\n#include \"pair.h\"\nint main(void) {\n"
                        "  for (int n = 0; n < pair_LENGTH; ++n)\n";
  // Quantised taps print one line each. Exact taps print two, first the long double value with 21
  // digits and then the double with 17, enough for each type to read back unchanged.
  program += quantized ? "    printf(\"%lld %lld\\n\", (long long)pair_zeroPhase[n], (long long)pair_shift90[n]);\n"
                       : "    printf(\"%.21Lg %.21Lg\\n%.17g %.17g\\n\", pair_zeroPhase_ld[n], pair_shift90_ld[n],"
                         " pair_zeroPhase[n], pair_shift90[n]);\n";
  program += "  return 0;\n}\n";
  std::ofstream("main.c") << program;
  // -x c makes the compiler take main.c as C whatever its default language, and -Werror turns any
  // warning about the header into a failure.
  const std::string build = std::string(FIR_TEST_CXX) + " -x c -std=c99 -pedantic -Wall -Wextra -Werror -o readback main.c";
  EXPECT_EQ(std::system(build.c_str()), 0) << build;
  EXPECT_EQ(std::system("./readback > readback.txt"), 0);
  const Columns all = ReadColumns(ReadFile("readback.txt"), false);
  if (quantized) return all;
  // Even lines: the long double arrays; odd lines: the double arrays, which
  // must be the same values rounded to double.
  Columns c;
  for (std::size_t n = 0; n + 1 < all.u.size(); n += 2) {
    EXPECT_EQ(static_cast<double>(all.u[n]), static_cast<double>(all.u[n + 1]));
    EXPECT_EQ(static_cast<double>(all.v[n]), static_cast<double>(all.v[n + 1]));
    c.u.push_back(all.u[n]);
    c.v.push_back(all.v[n]);
  }
  return c;
}

Columns ReadBack(const std::string& text, ExportFormat format, bool quantized) {
  // Json is the format that leaves the switch and is parsed below; the others return from their
  // case.
  switch (format) {
    case ExportFormat::Txt: return ReadColumns(text, false);
    case ExportFormat::Csv: return ReadColumns(text, true, quantized);
    case ExportFormat::Header: return ReadHeader(text, quantized);
    default: break;
  }
  const auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["program"], "drevanta");
  EXPECT_EQ(j["length"], 70);
  EXPECT_EQ(j["measured"]["band"], nlohmann::json({0.02, 0.48}));
  const auto& taps = quantized ? j["quantized"]["taps"] : j["taps"];
  return {taps["zeroPhase"].get<std::vector<long double>>(), taps["shift90"].get<std::vector<long double>>()};
}

using PairExport = common::testing::InScratchDir;

TEST_F(PairExport, EveryFormatReadsBackAsTheBuiltInPair) {
  const TapPair taps = BuiltInTaps();
  for (ExportFormat format : {ExportFormat::Txt, ExportFormat::Csv, ExportFormat::Json, ExportFormat::Header}) {
    // An empty optional exports the exact taps; {12, 10} asks for 12 bits with FRAC 10. The
    // largest tap, 10427/16384, becomes 651.6875 at that scale and rounds to 652, well inside the
    // 12-bit limit of 2047.
    for (const std::optional<kit::QuantizeSpec>& quantize :
         {std::optional<kit::QuantizeSpec>{}, std::optional(kit::QuantizeSpec{12, 10})}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + (quantize ? " quantised" : " exact"));
      const kit::PreparedExport pair = Prepare("pair", quantize);
      const Columns c = ReadBack(kit::ExportText(pair, format), format, quantize.has_value());
      // The sizes are asserted, not just expected, because the loop indexes both columns up to 69.
      ASSERT_EQ(c.u.size(), 70u);
      ASSERT_EQ(c.v.size(), 70u);
      for (std::size_t n = 0; n < 70; ++n) {
        if (!quantize) {
          // JSON numbers come back through double; the other forms keep all 21 digits.
          const bool viaDouble = format == ExportFormat::Json;
          EXPECT_EQ(c.u[n], viaDouble ? static_cast<double>(taps.zeroPhase[n]) : taps.zeroPhase[n]) << n;
          EXPECT_EQ(c.v[n], viaDouble ? static_cast<double>(taps.shift90[n]) : taps.shift90[n]) << n;
        } else {
          EXPECT_EQ(c.u[n], pair.sets[0].quantized->taps[n]) << n;
          EXPECT_EQ(c.v[n], pair.sets[1].quantized->taps[n]) << n;
          // Within half a step of the exact tap (nothing saturates at 12 bits, FRAC 10).
          EXPECT_LE(std::abs(c.u[n] / 1024 - taps.zeroPhase[n]), 0.5L / 1024) << n;
          // Dividing by 1024, which is 2 to the FRAC of 10, brings the integer back to the scale
          // of the tap.
          EXPECT_LE(std::abs(c.v[n] / 1024 - taps.shift90[n]), 0.5L / 1024) << n;
        }
      }
    }
  }
}

TEST(PairQuantize, SymmetryIsExactAndBothShareTheSmallerFrac) {
  const TapPair taps = BuiltInTaps();
  for (int bits : {4, 8, 12, 16, 24}) {
    SCOPED_TRACE(bits);
    const kit::PreparedExport pair = Prepare("", kit::QuantizeSpec{bits, {}});
    const auto& u = *pair.sets[0].quantized;
    const auto& v = *pair.sets[1].quantized;
    // Each filter is quantised alone here to learn the FRAC it would get by itself; the pair has
    // to use the smaller of the two for both, or u and v would differ in scale.
    const int fracU = kit::Quantize(taps.zeroPhase, common::CoefPhase::Zero, {bits, {}}).frac;
    const int fracV = kit::Quantize(taps.shift90, common::CoefPhase::Shift90, {bits, {}}).frac;
    EXPECT_EQ(u.frac, std::min(fracU, fracV));
    EXPECT_EQ(v.frac, u.frac);
    EXPECT_TRUE(u.fracChosen && v.fracChosen);
    EXPECT_TRUE(u.saturated.empty() && v.saturated.empty());
    for (std::size_t n = 0; n < 70; ++n) {
      EXPECT_EQ(u.taps[n], u.taps[69 - n]) << n;
      EXPECT_EQ(v.taps[n], -v.taps[69 - n]) << n;
      // The limit is the same on both sides, 7 for 4 bits and not -8, so the negative of a tap
      // always fits and the antisymmetry of v can hold exactly.
      EXPECT_LE(std::abs(u.taps[n]), (std::int64_t{1} << (bits - 1)) - 1);
    }
  }
  // The taps are multiples of 2^-15 below 1: 16 bits hold them exactly.
  const kit::PreparedExport p16 = Prepare("", kit::QuantizeSpec{16, {}});
  // At FRAC 15 the largest tap is 20854, below the 16-bit limit of 32767; at FRAC 16 it would be
  // 41708 and no longer fit.
  EXPECT_EQ(p16.sets[0].quantized->frac, 15);
  // Equal to the last bit, since the quantised taps are the very same numbers as the exact ones.
  EXPECT_EQ(*p16.sets[0].quantizedMeasured->passbandDeviation, *p16.sets[0].measured.passbandDeviation);
}

TEST(PairMeasured, BothFiltersStayWithinHalfAPercentOverTheBand) {
  const kit::PreparedExport pair = Prepare("", {});
  ASSERT_EQ(pair.sets.size(), 2u);
  for (const auto* p : {&pair.sets[0], &pair.sets[1]}) {
    EXPECT_LT(*p->measured.passbandDeviation, 0.005L);
    EXPECT_GT(*p->measured.passbandDeviation, 0.001L);  // the band's edges are not flat
    EXPECT_GE(p->measured.peakGain, 1.0L);
  }
  const std::vector<std::string> lines = kit::MeasuredSummary(pair);
  // One heading, then one line per filter. The assertion guards the three indexed checks that
  // follow.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "measured over 0.02 ... 0.48 fs (deviation of the gain from 1):");
  // rfind with position 0 is a test for a prefix: the digits after 0.0049 are left open.
  EXPECT_EQ(lines[1].rfind("zeroPhase, measured, exact taps: deviation 0.0049", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("shift90, measured, exact taps: deviation 0.0049", 0), 0u) << lines[2];
}

TEST(PairExportRefusals, BadRequestsAreUsageErrors) {
  // Each row gives targets, quantise text and name. The coe and mif rows are refused even with a
  // bit width, because there are two sets. One unknown format spoils a list with a good target in
  // it, 1 and 65 bits are out of range, a C keyword or a leading digit is no array prefix, and a
  // quantise text or a name without any target is refused too.
  const std::vector<kit::ExportArgs> bad = {
      {{"coe:pair.coe"}, "16", {}},
      {{"mif:pair.mif"}, "16", {}},
      {{"txt:a.txt", "xml:a.xml"}, {}, {}},
      {{"txt:"}, {}, {}},
      {{"txt:a.txt"}, "1", {}},
      {{"txt:a.txt"}, "65", {}},
      {{"txt:a.txt"}, "16:127", {}},
      {{"txt:a.txt"}, "16:", {}},
      {{"h:a.h"}, {}, "int"},
      {{"h:a.h"}, {}, "2taps"},
      {{}, "16", {}},
      {{}, {}, "pair"},
  };
  for (const kit::ExportArgs& r : bad) {
    // back() on an empty vector is undefined, and the last two rows have no targets.
    SCOPED_TRACE(r.targets.empty() ? std::string("(no target)") : r.targets.back());
    EXPECT_THROW(kit::PlanExports(r, "drevanta", 2), common::UsageError);
  }
  // Only the first colon of a target separates the format from the path, so "h:b:c.h" means a
  // header written to "b:c.h". In "18:17" the 17 is the FRAC.
  const kit::ExportPlan plan = kit::PlanExports({{"txt:a.txt", "h:b:c.h"}, "18:17", "shifter"}, "drevanta", 2);
  ASSERT_EQ(plan.targets.size(), 2u);
  EXPECT_EQ(plan.targets[1].path, "b:c.h");
  EXPECT_EQ(plan.options.quantize->frac, 17);
  EXPECT_EQ(plan.options.name, "shifter");
}

TEST(PairCoefficients, TextIsTwoColumnsOfTheExactTaps) {
  const TapPair taps = BuiltInTaps();
  const Columns c = ReadColumns(PairCoefficientsText(), false);
  // Comparing whole vectors checks the number of taps along with their values, with no tolerance.
  EXPECT_EQ(c.u, std::vector<long double>(taps.zeroPhase.begin(), taps.zeroPhase.end()));
  EXPECT_EQ(c.v, std::vector<long double>(taps.shift90.begin(), taps.shift90.end()));
}

}  // namespace
}  // namespace shiftersim
