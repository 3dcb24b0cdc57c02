// --analysis VIEW:FILE on the built programs, and the ripple view's figures
// checked against what the designer itself reports for the same design.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kit/analysis.h"
#include "common/coeffile.h"
#include "common/message.h"
#include "kit/taps.h"
#include "common/testsupport.h"
#include "process.h"
#include "qtview/messages.h"

namespace {

using common::f80;

class BatchAnalysis : public common::testing::InScratchDir {};

bool ParsesAsSvg(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(&file);
  bool sawSvg = false;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg")) sawSvg = true;
  return sawSvg && !xml.hasError();
}

TEST_F(BatchAnalysis, SavesEachRequestedViewOfTheDesignJustMade) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, QSize>> files;  // written, with the PNG's size
  };
  const std::vector<Case> cases = {
      {"quenmoor",
       {"--batch", "--order", "120", "--shift90", "--analysis", "magnitude:m.png", "--analysis", "taps:t.svg",
        "--analysis", "magnitude:m.svg"},
       {{"m.png", {800, 500}}, {"t.svg", {}}, {"m.svg", {}}}},
      {"drevanta",
       {"--batch", "--scroll", "45", "--analysis", "pair:p.png", "--analysis", "taps:t.png", "--analysis", "pair:p.svg"},
       {{"p.png", {800, 900}}, {"t.png", {800, 500}}, {"p.svg", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string program = batchtest::ProgramPath(c.program);
    if (program.empty()) continue;
    const batchtest::Outcome r = batchtest::Run(program, c.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const auto& [name, size] : c.files) {
      SCOPED_TRACE(name);
      if (name.ends_with(".svg")) {
        EXPECT_TRUE(ParsesAsSvg(name));
      } else {
        const QImage image(QString::fromStdString(name));
        EXPECT_EQ(image.size(), size);
      }
      std::filesystem::remove(name);
    }
  }
}

// With --quantize the views show the quantised taps beside the exact ones,
// as the same run's exports hold them; without it, the exact taps alone.
TEST_F(BatchAnalysis, QuantisedTapsAreOverlaidWhenTheRunQuantises) {
  const std::string program = batchtest::ProgramPath("tarnwell");
  if (program.empty()) GTEST_SKIP();
  for (const bool quantise : {false, true}) {
    SCOPED_TRACE(quantise ? "with --quantize 12" : "exact");
    std::vector<std::string> args{"--batch", "--analysis", "taps:t.svg", "--analysis", "ripple:r.svg"};
    if (quantise) args.insert(args.end(), {"--export", "txt:q.txt", "--quantize", "12"});
    const batchtest::Outcome r = batchtest::Run(program, args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"t.svg", "r.svg"}) {
      ASSERT_TRUE(ParsesAsSvg(name)) << name;
      EXPECT_EQ(common::testing::ReadFile(name).find("quantised") != std::string::npos, quantise) << name;
    }
  }
}

TEST_F(BatchAnalysis, RefusesBadRequestsBeforeTheRunAndReportsFailedWrites) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string message;    // a part of standard error
    bool designWritten;     // k-su.efc exists afterwards
  };
  // A usage error of the batch runner's, in Japanese, as the program prints it.
  const auto japanese = [](const char* program, const common::MessageId& id, std::vector<common::MessageArg> args) {
    const common::Message message(id, std::move(args));
    return std::string(program) + ": " + common::Render(message, common::Language::Japanese) + "\n";
  };
  const std::vector<Case> cases = {
      {"quenmoor", {"--batch", "--analysis", "phase:x.png"}, "--analysis needs VIEW:FILE", false},
      {"quenmoor", {"--batch", "--analysis", "taps:x.jpg"}, "--analysis needs VIEW:FILE", false},
      {"quenmoor", {"--batch", "--analysis", "taps"}, "--analysis needs VIEW:FILE", false},
      {"quenmoor", {"--batch", "--analysis", "pair:x.png"}, "no pair view for quenmoor", false},
      {"drevanta", {"--batch", "--analysis", "magnitude:x.png"}, "no magnitude view for drevanta", false},
      {"tarnwell", {"--batch", "--analysis", "pair:x.png"}, "no pair view for tarnwell", false},
      {"quenmoor", {"--batch", "--analysis", "ripple:x.png"}, "no ripple view for quenmoor", false},
      // In Japanese when asked, what was typed as it was typed.
      {"quenmoor", {"--batch", "--lang", "ja", "--analysis", "phase%1:x.png"},
       japanese("quenmoor", qtview::msg::kAnalysisForm, {common::MessageArg::Typed("phase%1:x.png")}), false},
      {"quenmoor", {"--batch", "--lang", "ja", "--analysis", "ripple:x.png"},
       japanese("quenmoor", qtview::msg::kNoView, {"ripple", "quenmoor"}), false},
      {"tarnwell", {"--batch", "--lang", "ja", "--compare", "x.txt"},
       japanese("tarnwell", qtview::msg::kCompareNeedsAnalysis, {}), false},
      {"quenmoor", {"--batch", "--analysis", "taps:no/such/folder/x.png"},
       "Cannot write picture file \"no/such/folder/x.png\" (No such file or directory); \"k-su.efc\" was written", true},
      {"quenmoor", {"--batch", "--analysis", "taps:ok.png", "--analysis", "magnitude:no/such/x.svg"},
       "(No such file or directory); \"k-su.efc\" and \"ok.png\" were written", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string program = batchtest::ProgramPath(c.program);
    if (program.empty()) continue;
    std::filesystem::remove("k-su.efc");
    const batchtest::Outcome r = batchtest::Run(program, c.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::exists("k-su.efc"), c.designWritten);
    EXPECT_FALSE(std::filesystem::exists("x.png"));
  }
}

// ---- The ripple view against the designer's own figure ----

// The entries of a "k-su.efc" (centre outward) with its order and phase.
struct EfcFile {
  int order = 0;
  common::CoefPhase phase = common::CoefPhase::Zero;
  std::vector<common::CoefEntry> entries;
};

EfcFile ReadEfc(const std::string& path) {
  EfcFile efc;
  bool inList = false;
  for (const std::string& line : common::testing::CrLfLines(common::testing::ReadFile(path))) {
    if (line.empty()) continue;
    if (line == "end;" || line == "End;") break;
    if (inList) {
      efc.entries.push_back({std::strtold(line.c_str(), nullptr), line == " 0"});
    } else if (line.rfind("order : ", 0) == 0) {
      efc.order = std::stoi(line.substr(8));
    } else if (line == "phase : shift90") {
      efc.phase = common::CoefPhase::Shift90;
    } else if (line == "coefList :") {
      inList = true;
    }
  }
  return efc;
}

// "ripple      = 3.214331E-0004" of monitor.txt: the figure and the number
// of significant digits it is printed with.
std::pair<f80, int> PrintedRipple(const std::string& monitor) {
  const std::regex figure(R"(ripple      = *([0-9.]+)E([-+][0-9]+))");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(monitor, m, figure));
  const std::string mantissa = m[1];
  const int digits = static_cast<int>(mantissa.size()) - 1;
  return {std::strtold((mantissa + "E" + std::string(m[2])).c_str(), nullptr), digits};
}

// designN of the run: the cosine coefficients the log lists after
// "DFT process" are numbered 0 .. designN.
int LoggedDesignN(const std::string& monitor) {
  const std::size_t dft = monitor.find("DFT process");
  EXPECT_NE(dft, std::string::npos);
  const std::regex line(R"(\[([0-9]+)\])");
  int last = -1;
  std::string rest = monitor.substr(dft, monitor.find("ripple      =", dft) - dft);
  for (std::sregex_iterator it(rest.begin(), rest.end(), line), end; it != end; ++it) last = std::stoi((*it)[1]);
  return last;
}

// The designers level an internal response H to 1 +- d over the passband and
// log d as "ripple"; the filter's gain is 2 H - 1, so its extremes over the
// passband lie at 1 +- 2d. Equiripple theory: H - 1/2 is a series of the
// designN / 2 odd harmonics, and the best one alternates at designN / 2 + 1
// points, all of them in the passband (the stopband mirrors it): the nodes
// 0 .. designN / 2 of the engine. Tarnwell's passband holds them once;
// Bracklow's gain is symmetric about fs/4, each half of its band holds them
// and the halves share the one at fs/4: designN + 1.
TEST_F(BatchAnalysis, RippleExtremeIsTwiceTheLoggedRippleAtTheAlternationCount) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int designN;
    std::size_t extremes;
    common::CoefPhase phase;
    kit::Passband passband;
  };
  const std::vector<Case> cases = {
      {"tarnwell", {"--batch"}, 40, 21, common::CoefPhase::Zero, {0, 0.45L}},  // the defaults
      {"tarnwell", {"--batch", "--order", "499", "--fpass", "0.49"}, 500, 251, common::CoefPhase::Zero, {0, 0.49L}},
      {"tarnwell", {"--batch", "--shift90", "--fpass", "0.05"}, 40, 21, common::CoefPhase::Shift90, {0.05L, 0.5L}},
      {"bracklow", {"--batch"}, 18, 19, common::CoefPhase::Shift90, {0.05L, 0.45L}},
      {"bracklow", {"--batch", "--order", "1000", "--fpass1", "0.005"}, 500, 501, common::CoefPhase::Shift90,
       {0.005L, 0.495L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " designN " + std::to_string(c.designN));
    const std::string program = batchtest::ProgramPath(c.program);
    if (program.empty()) continue;
    const batchtest::Outcome r = batchtest::Run(program, c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string monitor = common::testing::ReadFile("monitor.txt");
    ASSERT_EQ(LoggedDesignN(monitor), c.designN);
    const EfcFile efc = ReadEfc("k-su.efc");
    kit::AnalysisInput in;
    in.program = c.program;
    in.taps = kit::FullTaps({efc.order, efc.phase, common::CoefCharacter::LPF, efc.entries});
    in.phase = c.phase;
    in.passband = {c.passband};
    const kit::RippleAnalysis analysis = kit::AnalyseRipple(in);

    const auto [ripple, digits] = PrintedRipple(monitor);
    // Within half a unit of the figure's last printed digit.
    const f80 halfUnit = 0.5L * std::pow(10.0L, std::floor(std::log10(ripple)) - (digits - 1));
    EXPECT_LE(std::fabs(analysis.measured / 2 - ripple), halfUnit)
        << "measured " << static_cast<double>(analysis.measured) << " logged " << static_cast<double>(ripple);
    EXPECT_EQ(analysis.extremes.size(), c.extremes);
    // They alternate, and each reaches the level to the figure's precision.
    for (std::size_t i = 0; i < analysis.extremes.size(); ++i) {
      const kit::PassbandExtreme& x = analysis.extremes[i];
      if (i > 0) {
        EXPECT_NE(x.maximum, analysis.extremes[i - 1].maximum) << "at " << static_cast<double>(x.f);
      }
      EXPECT_LE(std::fabs(std::fabs(x.deviation) / 2 - ripple), 4 * halfUnit) << "at " << static_cast<double>(x.f);
    }
  }
}

// The largest flat designs with 16-bit taps: their quantised curve lies far
// outside the ripple view's range, which once took minutes to stroke. Each
// run must end by itself; the process is killed only after 120 s, which only
// a hang reaches (the times are in bench/analysis).
TEST_F(BatchAnalysis, QuantisedRippleViewsOfTheLargestDesignsEnd) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {"tarnwell", {"--batch", "--order", "499", "--fpass", "0.49"}},
      {"bracklow", {"--batch", "--order", "1000", "--fpass1", "0.005"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string program = batchtest::ProgramPath(c.program);
    if (program.empty()) continue;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--export", "txt:q.txt", "--quantize", "16", "--analysis", "ripple:r.png",
                             "--analysis", "magnitude:m.png", "--analysis", "taps:t.png"});
    const batchtest::Outcome r = batchtest::Run(program, args);
    ASSERT_TRUE(r.exited) << "signal " << r.status;
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"r.png", "m.png", "t.png"}) EXPECT_FALSE(QImage(name).isNull()) << name;
  }
}

}  // namespace
