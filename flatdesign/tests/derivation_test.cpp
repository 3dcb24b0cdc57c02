#include "flatdesign/derivation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flatdesign/derivation_internal.h"
#include "flatdesign/mainform.h"
#include "flatdesign/monitorlog.h"
#include "common/testsupport.h"

namespace flatdesign {
namespace {

// The golden files beside this test (see data/README.md for how they were made).
std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FLATDESIGN_TEST_DATA) / name;
}


using common::testing::CrLfLines;
using common::testing::NearL;
using common::testing::ReadFile;

TEST(QualityFigures, FromTheFinalDeviation) {
  const QualityFigures q = ComputeQualityFigures(0.01L);
  EXPECT_EQ(q.ripple, 0.01L);
  // Golden values: python3 mpmath at 300 bits from the extended 0.01 and its
  // rounded 1 + 0.01; the tolerances allow the few units in the last place of
  // logl and the division.
  EXPECT_TRUE(NearL(q.stopGain, -40.000000000000000000177L, 1e-17L));
  EXPECT_TRUE(NearL(q.passRipple, 0.086427475652851485429L, 1e-19L));
  EXPECT_EQ(StopGainText(0.01L), "-40dB");
  EXPECT_EQ(StopGainText(3.2143e-4L), "-69.858dB");
  EXPECT_EQ(StopGainText(1e-6L), "-120dB");
  // 20 log10(0.25) = -12.0412: rounded to 1/1000 dB.
  EXPECT_EQ(StopGainText(0.25L), "-12.041dB");
}

TEST(QualityFigures, ZeroDeviationGivesMinusInfinityNotNaN) {
  const QualityFigures q = ComputeQualityFigures(0);
  EXPECT_TRUE(std::isinf(q.stopGain) && q.stopGain < 0);
  EXPECT_EQ(q.passRipple, 0);
  EXPECT_EQ(StopGainText(0), "-INFdB");
}

TEST(CleanUp, OnlyTinyNegativeResiduesBecomeZero) {
  f80 c[] = {0.5L, -3e-19L, 3e-19L, -5e-19L, -1e-18L, -0.0L};
  CleanUpCoefficients(c);
  EXPECT_EQ(c[0], 0.5L);
  EXPECT_EQ(c[1], 0.0L);
  EXPECT_FALSE(std::signbit(c[1]));
  EXPECT_EQ(c[2], 3e-19L);
  EXPECT_EQ(c[3], -5e-19L);
  EXPECT_EQ(c[4], -1e-18L);
  EXPECT_FALSE(std::signbit(c[5]));
}

TEST(CoefficientList, BracklowSelectionSignsAndSideEnd) {
  const f80 c[] = {0.5L, 0.3L, 0.01L, 0.1L, 0.02L};
  EXPECT_EQ(RecordOrder(Variant::Bracklow, 8, false), 8);
  EXPECT_EQ(Rules(Variant::Bracklow).phase, common::CoefPhase::Shift90);
  EXPECT_EQ(Rules(Variant::Bracklow).character, common::CoefCharacter::BPF);
  const auto off = CoefficientEntries(Variant::Bracklow, c, 8, false);
  ASSERT_EQ(off.size(), 5u);
  for (int i : {0, 2, 4}) EXPECT_TRUE(off[i].structuralZero) << i;
  EXPECT_FALSE(off[1].structuralZero);
  EXPECT_EQ(off[1].value, -0.6L);  // j = 0: sign -1
  EXPECT_EQ(off[3].value, 0.2L);   // j = 1: sign +1
  EXPECT_EQ(RecordOrder(Variant::Bracklow, 8, true), 6);
  const auto on = CoefficientEntries(Variant::Bracklow, c, 8, true);
  ASSERT_EQ(on.size(), 4u);
  EXPECT_EQ(on[3].value, 0.2L);
}

TEST(CoefficientList, TarnwellOddCoefficientsAndSigns) {
  const f80 c[] = {0.5L, 0.3L, 0.01L, 3e-19L, 0.02L};
  EXPECT_EQ(RecordOrder(Variant::TarnwellZero, 3, true), 3);
  EXPECT_EQ(Rules(Variant::TarnwellZero).phase, common::CoefPhase::Zero);
  EXPECT_EQ(Rules(Variant::TarnwellZero).character, common::CoefCharacter::LPF);
  const auto zero = CoefficientEntries(Variant::TarnwellZero, c, 3, true);
  ASSERT_EQ(zero.size(), 2u);
  EXPECT_EQ(zero[0].value, 0.6L);
  EXPECT_EQ(zero[1].value, 6e-19L);
  EXPECT_EQ(Rules(Variant::TarnwellShift90).phase, common::CoefPhase::Shift90);
  EXPECT_EQ(Rules(Variant::TarnwellShift90).character, common::CoefCharacter::HPF);
  const auto shifted = CoefficientEntries(Variant::TarnwellShift90, c, 3, false);
  EXPECT_EQ(shifted[0].value, -0.6L);  // even i: sign -1
  EXPECT_EQ(shifted[1].value, 6e-19L);
}

class DerivationRun : public common::testing::InScratchDir {};

// The fast transform computes each distinct cosine argument once; against
// the plain sums with a cosine per term, on interpolants of the set-up
// nodes: the smallest designs, one with a single band of cosines and the
// largest, through one thread and several.
TEST(DerivationIdentity, FastTransformGivesThePlainBits) {
  struct Case {
    Variant variant;
    int designN;
    f80 halfWidth;  // fs units
  };
  const Case cases[] = {
      {Variant::TarnwellZero, 4, 0.2L},     {Variant::TarnwellShift90, 6, 0.1L}, {Variant::Bracklow, 36, 0.05L},
      {Variant::TarnwellZero, 98, 0.23L},   {Variant::TarnwellZero, 498, 0.245L},
      {Variant::TarnwellShift90, 500, 0.0025L},
  };
  const auto sameBits = [](f80 a, f80 b) { return a == b && std::signbit(a) == std::signbit(b); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designN);
    auto engine = std::make_unique<ExchangeEngine>();
    engine->SetUpAngles(c.designN, c.halfWidth);
    engine->ComputeCosines();
    engine->ComputeWeights();
    engine->ComputeDelta();
    engine->ComputeValues();
    auto plain = std::make_unique<CoefficientDerivation>();
    plain->evaluation = common::Evaluation::Plain();
    plain->Derive(*engine, c.variant);
    // Cosine pieces filled ahead, as the cycles' spare moments would: none,
    // a few (the first band partly), or all they are offered.
    struct Run {
      int threads;
      long ahead;
    };
    for (const Run run : {Run{1, 0}, Run{3, 0}, Run{0, 0}, Run{3, 7}, Run{0, -1}}) {
      SCOPED_TRACE(run.threads);
      SCOPED_TRACE(run.ahead);
      auto fast = std::make_unique<CoefficientDerivation>();
      fast->evaluation = common::Evaluation{true, run.threads};
      if (run.ahead != 0) {
        SpareWork* spare = fast->PrepareCosines(c.designN);
        ASSERT_NE(spare, nullptr);
        for (long i = 0; (run.ahead < 0 || i < run.ahead) && spare->RunPiece(static_cast<int>(i % 3)); ++i) {
        }
      }
      fast->Derive(*engine, c.variant);
      ASSERT_EQ(fast->ResponseSamples().size(), plain->ResponseSamples().size());
      for (std::size_t k = 0; k < plain->ResponseSamples().size(); ++k) {
        ASSERT_TRUE(sameBits(fast->ResponseSamples()[k], plain->ResponseSamples()[k])) << "sample " << k;
      }
      ASSERT_EQ(fast->CosineCoef().size(), static_cast<std::size_t>(c.designN + 1));
      for (std::size_t j = 0; j < plain->CosineCoef().size(); ++j) {
        ASSERT_TRUE(sameBits(fast->CosineCoef()[j], plain->CosineCoef()[j])) << "coefficient " << j;
      }
    }
  }
}

// Every pair (c, j) of the table, band by band, against the cosine of its
// argument rounded as the plain transform rounds it: bands cut at products
// that fall inside rows, one thread and all, the smallest design, one with
// a single band and the largest.
TEST(DerivationIdentity, CosineTableHoldsThePlainCosines) {
  struct Case {
    int designN;
    std::vector<long> cuts;  // band boundaries inside 1 .. 16 n^2 + 1
  };
  const Case cases[] = {
      {4, {}},
      {98, {777, 1024 * 7, 1024 * 7 + 1}},
      {500, {3, 100000, 100001, 2000000}},
  };
  const auto sameBits = [](f80 a, f80 b) { return a == b && std::signbit(a) == std::signbit(b); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designN);
    const int n = c.designN, l = kOversampling * n;
    const f80 step = kPi / n / kOversampling;
    std::vector<long> bounds{1};
    bounds.insert(bounds.end(), c.cuts.begin(), c.cuts.end());
    bounds.push_back(static_cast<long>(l) * n + 1);
    for (const int threads : {1, 0}) {
      SCOPED_TRACE(threads);
      TransformCosines table(n);
      // (c, j) seen so far: each exactly once over the bands.
      std::vector<int> seen(static_cast<std::size_t>((n + 1) * (l + 1)));
      for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
        SCOPED_TRACE(bounds[b]);
        table.FillBand(bounds[b], bounds[b + 1], common::Evaluation{true, threads});
        for (int row = 1; row <= n; ++row) {
          const f80 t = static_cast<f80>(row) * step;
          for (int q = 0; q < table.Columns(row); ++q) {
            const int j = table.FirstColumn(row) + q;
            ASSERT_GE(static_cast<long>(j) * row, bounds[b]);
            ASSERT_LT(static_cast<long>(j) * row, bounds[b + 1]);
            ++seen[static_cast<std::size_t>(row * (l + 1) + j)];
            ASSERT_TRUE(sameBits(table.Row(row)[q], std::cos(static_cast<f80>(j) * t))) << "row " << row << " column " << j;
          }
        }
      }
      for (int row = 1; row <= n; ++row) {
        for (int j = 1; j <= l; ++j) ASSERT_EQ(seen[static_cast<std::size_t>(row * (l + 1) + j)], 1) << "row " << row << " column " << j;
      }
    }
  }
}

TEST_F(DerivationRun, SamplingTransformAndNormalisation) {
  struct Case {
    Program program;
    const char* order;
    const char* fpass;
    bool shift90;
    f80 coef1;  // CosineCoef[1], 15 digits (to 1e-15, as |coef1| < 1)
  };
  // coef1 from the "DFT process" lines of the programs' own "monitor.txt" of
  // batch runs of the same designs: regression anchors, regenerated by
  // golden_from_log.sh beside this file.
  const Case cases[] = {
      {Program::Tarnwell, "3", "0.45", false, 3.19264125403870e-1L},
      {Program::Tarnwell, "39", "0.05", true, -3.17768688282091e-1L},
      {Program::Bracklow, "8", "0.05", false, -3.13108353525041e-1L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    LimitTable limits;
    limits.Build();
    const CheckResult check = CheckFlatDesign({c.program, c.order, c.fpass, "1", c.shift90, true}, limits);
    ASSERT_TRUE(check.request);
    // The derivation of the final response, on the engine as the run leaves it.
    struct Derived : DesignObserver {
      Variant variant;
      CoefficientDerivation d;
      std::vector<f80> samples, coef, responses;
      int n = 0;
      void Settled(int, const ExchangeEngine& e) override {
        d.Derive(e, variant);
        n = e.DesignN();
        samples.assign(d.ResponseSamples().begin(), d.ResponseSamples().end());
        coef.assign(d.CosineCoef().begin(), d.CosineCoef().end());
        const f80 step = kPi / n / 16;
        for (int k : {0, 1, 16 * n / 3, 16 * n}) responses.push_back(e.InterpolateResponse(e.NodeCount(), k * step));
      }
    };
    Derived derived;
    derived.variant = check.request->variant;
    MonitorLog log;
    ObserverList observers({&log, &derived});
    const FlatDesignResult result = RunFlatDesign(*check.request, {}, observers);
    ASSERT_EQ(result.outcome, DesignOutcome::Completed);
    const int n = derived.n, l = 16 * n;
    ASSERT_EQ(static_cast<int>(derived.samples.size()), l + 1);
    ASSERT_EQ(static_cast<int>(derived.coef.size()), n + 1);
    EXPECT_EQ(derived.coef[0], 0.5L);
    const bool mirrored = c.program == Program::Bracklow || c.shift90;
    const int ks[] = {0, 1, l / 3, l};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(derived.samples[mirrored ? l - ks[i] : ks[i]], derived.responses[i]) << ks[i];
    // The result carries the same transform after its clean-up.
    CleanUpCoefficients(derived.coef);
    EXPECT_EQ(result.cosineCoef, derived.coef);
    EXPECT_TRUE(NearL(derived.coef[1], c.coef1, 0.5e-15L));
    // The log shows the normalised 0.5 on the line for n = 0.
    EXPECT_NE(ReadFile("monitor.txt").find("DFT process\r\n[0] 5.00000000000000E-0001\r\n"),
              std::string::npos);
  }
}

TEST_F(DerivationRun, CoefficientFilesOfBothPrograms) {
  {
    TForm1 form(Program::Tarnwell);
    form.Create();
    form.Button1Click();
    const auto lines = CrLfLines(ReadFile("k-su.efc"));
    ASSERT_EQ(lines.size(), 7u + 20 + 3 + 1);
    EXPECT_EQ(lines[1], "order : 39");
    EXPECT_EQ(lines[2], "phase : zero");
    EXPECT_EQ(lines[3], "character : LPF");
    EXPECT_EQ(lines[4], "coefNum : 20");
    // Entries from the program's own "k-su.efc" of the defaults (regression
    // anchors, regenerated by golden_from_log.sh).
    EXPECT_EQ(lines[7], " 0.635537376564182380");
    EXPECT_EQ(lines[8], "-0.208978107032608110");
    EXPECT_EQ(lines[26], "-0.000625409232522220");
    EXPECT_EQ(lines[27], "end;");
  }
  for (const bool deleteSideEnd : {true, false}) {
    SCOPED_TRACE(deleteSideEnd);
    TForm1 form(Program::Bracklow);
    form.Create();
    form.CheckBox1->checked = deleteSideEnd;
    form.Button1Click();
    const int count = deleteSideEnd ? 18 : 19;
    const auto lines = CrLfLines(ReadFile("k-su.efc"));
    ASSERT_EQ(static_cast<int>(lines.size()), 7 + count + 3 + 1);
    EXPECT_EQ(lines[1], deleteSideEnd ? "order : 34" : "order : 36");
    EXPECT_EQ(lines[2], "phase : shift90");
    EXPECT_EQ(lines[3], "character : BPF");
    EXPECT_EQ(lines[4], "coefNum : " + std::to_string(count));
    // Even entries are zeros by construction; the odd ones from the program's
    // own "k-su.efc" of the defaults (golden_from_log.sh), the same with
    // either check.
    for (int i = 0; i < count; i += 2) EXPECT_EQ(lines[7 + i], " 0") << i;
    EXPECT_EQ(lines[7 + 1], " 0.631853823536856650");
    EXPECT_EQ(lines[7 + 3], " 0.198261185849273190");
    EXPECT_EQ(lines[7 + 17], " 0.002312418518931520");
    EXPECT_EQ(lines[7 + count], "end;");
  }
}

// The pictures of whole default runs, at the places where the design puts
// its passband: the final dots over the convergence frame, and the ends of
// the gain curve drawn from the derived coefficients.
TEST_F(DerivationRun, DefaultDesignPictures) {
  struct Px {
    int x, y;
  };
  struct Case {
    Program program;
    const char* fpass;
    bool shift90;
    std::vector<int> markers;
    std::vector<Px> passband;  // final dots on the 1 line (y = 100)
    std::vector<int> fallen;   // grid dots on that line left green: the response has fallen
    long long curveEndRow;     // the gain curve's last point, f = 0.5
  };
  const Case cases[] = {
      {Program::Tarnwell, "0.45", false, {520}, {{72, 100}, {300, 100}, {515, 100}}, {566}, 780},
      {Program::Tarnwell, "0.05", true, {120}, {{570, 100}, {300, 100}, {125, 100}}, {74}, 500},
      {Program::Bracklow, "0.05", false, {120, 520}, {{320, 100}, {125, 100}, {515, 100}}, {74, 566}, 780},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fpass) + (c.shift90 ? " shift90" : ""));
    TForm1 form(c.program);
    form.Create();
    form.Edit2->text = c.fpass;
    if (form.RadioGroup1) form.RadioGroup1->itemIndex = c.shift90 ? 1 : 0;
    form.Button1Click();
    ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
    const common::Canvas& pic = form.Image1->canvas;
    for (int x : c.markers) EXPECT_EQ(pic.Pixel(x, 84), common::kLime) << x;
    for (const Px& p : c.passband) EXPECT_EQ(pic.Pixel(p.x, p.y), common::kBlack) << p.x << ", " << p.y;
    for (int x : c.fallen) EXPECT_EQ(pic.Pixel(x, 100), common::kLime) << x;
    // Intermediate responses stay visible in red where they differ from the
    // final one.
    int red = 0;
    for (int y = 0; y < 330; ++y)
      for (int x = 0; x < 657; ++x) red += pic.Pixel(x, y) == common::kRed;
    EXPECT_GT(red, 0);
    // The passband of the gain curve lies on the 0 dB line (the ripple is
    // far below 0.25 dB; an odd column, off the grid dots), and the pen ends
    // at f = 0.5.
    const int passColumn = c.program == Program::Bracklow || c.shift90 ? 321 : 171;
    EXPECT_EQ(pic.Pixel(passColumn, 500), common::kBlack);
    EXPECT_EQ(pic.Pixel(passColumn, 499), common::kWhite);
    EXPECT_EQ(pic.PenX(), 570);
    EXPECT_EQ(pic.PenY(), c.curveEndRow);
  }
}

TEST_F(DerivationRun, SmallestTarnwellFileMatchesTheGoldenOne) {
  TForm1 form(Program::Tarnwell);
  form.Create();
  form.Edit1->text = "3";
  form.Button1Click();
  EXPECT_EQ(ReadFile("k-su.efc"), ReadFile(DataFile("tarnwell_order3_k-su.efc")));
}

}  // namespace
}  // namespace flatdesign
