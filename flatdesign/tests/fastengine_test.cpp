/*
 * Tests a fast design engine against the slower exchange engine, and its use through the fallback
 * and the batch path. The main test turns text settings into a checked request, gives that one
 * request to both engines, and measures both tap sets with the same routine. The others force the
 * engine to stop early, through its iteration limit or its progress callback, and look at what the
 * caller is left with. The iteration limit is also reachable through settings shared by the whole
 * process, so a test that changes them has to put them back.
 */
#include "flatdesign/fastengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/testsupport.h"
#include "flatdesign/batch.h"
#include "flatdesign/fastengine_internal.h"
#include "kit/analysis.h"
#include "kit/gainmeasure.h"
#include "kit/taps.h"

namespace flatdesign {
namespace {

// The fast design may measure worse than the exchange engine's by this much,
// relative, and its levelled deviation is checked to this.
constexpr f80 kAgreement = 1e-6L;

struct Case {
  Variant variant;
  std::string order, fpass;
};

std::string Name(const Case& c) {
  const char* v = c.variant == Variant::TarnwellZero ? "tarnwell" : c.variant == Variant::TarnwellShift90
                                                                        ? "tarnwell --shift90"
                                                                        : "bracklow";
  return std::string(v) + " --order " + c.order + " --fpass " + c.fpass;
}

// With fsample "1", fpass is read directly as a fraction of the sampling rate. The 90 degree shift
// is set for TarnwellShift90 alone.
DesignInputs Inputs(const Case& c) {
  DesignInputs in;
  in.program = c.variant == Variant::Bracklow ? Program::Bracklow : Program::Tarnwell;
  in.shift90 = c.variant == Variant::TarnwellShift90;
  in.deleteSideEndCoef = true;
  in.order = c.order;
  in.fpass = c.fpass;
  in.fsample = "1";
  return in;
}

// The defaults, the smallest and the largest designs, and a seeded random
// set over every variant and the whole order range, each with a passband
// drawn between its limit and the end of the band.
std::vector<Case> Cases(const LimitTable& limits) {
  std::vector<Case> cases = {
      {Variant::TarnwellZero, "39", "0.45"},    {Variant::TarnwellShift90, "39", "0.05"},
      {Variant::Bracklow, "36", "0.05"},        {Variant::TarnwellZero, "3", "0.01"},
      {Variant::TarnwellShift90, "3", "0.49"},  {Variant::Bracklow, "8", "0.245"},
      {Variant::TarnwellZero, "499", "0.49"},   {Variant::Bracklow, "1000", "0.005"},
  };
  // The constant seed repeats the same draws on each run, so a failing case can be reproduced.
  std::mt19937 rng(21);
  for (Variant v : {Variant::TarnwellZero, Variant::TarnwellShift90, Variant::Bracklow}) {
    const bool bracklow = v == Variant::Bracklow;
    for (int i = 0; i < 5; ++i) {
      // Four from the lower half of the range and one above: the exchange
      // engine takes seconds on the largest.
      const int step = static_cast<int>(rng() % (i < 4 ? 125 : 249));
      // With step up to 124 the orders reach 504 for Bracklow and 251 for Tarnwell. The last draw,
      // up to 248, can reach 1000 and 499. The strides keep Bracklow orders multiples of 4 and
      // Tarnwell orders odd.
      const int order = bracklow ? 8 + 4 * step : 3 + 2 * step;
      // The factor keeps the drawn edge slightly inside the limit, so that rounding on the way
      // through text does not push it over.
      const f80 low = limits.PassbandLimitForOrder(DesignSize(v, order)) * 1.0001L;
      const f80 halfWidth = low + (0.2499L - low) * std::uniform_real_distribution<double>(0, 1)(rng);
      // One width serves all three variants, each with its own edge formula: 0.2 becomes 0.4 for
      // TarnwellZero, 0.1 for TarnwellShift90 and 0.05 for Bracklow.
      const f80 fpass = v == Variant::TarnwellZero ? 2 * halfWidth
                        : v == Variant::TarnwellShift90 ? 0.5L - 2 * halfWidth
                                                        : 0.25L - halfWidth;
      cases.push_back({v, std::to_string(order), common::FloatToStr(fpass)});
    }
  }
  return cases;
}

TEST(FastEngine, AgreesWithTheExchangeEngineAndLevelsItsReference) {
  LimitTable limits;
  limits.Build();
  for (const Case& c : Cases(limits)) {
    SCOPED_TRACE(Name(c));
    const CheckResult check = CheckFlatDesign(Inputs(c), limits);
    // A fatal assertion leaves the whole test, so the remaining cases are not run after a refused
    // one.
    ASSERT_TRUE(check.request) << (check.refusal ? common::RenderAsWritten(*check.refusal) : "");
    const DesignRequest& request = *check.request;

    const FastDesignResult fast = RunFastDesign(request);
    ASSERT_EQ(fast.outcome, FastOutcome::Completed) << fast.failure;
    DesignObserver quiet;
    const FlatDesignResult exchange = RunFlatDesign(request, {}, quiet);
    ASSERT_EQ(exchange.outcome, DesignOutcome::Completed);

    // The same kind of result: the list of the same length and order.
    ASSERT_EQ(fast.design.entries.size(), exchange.entries.size());
    EXPECT_EQ(fast.design.recordOrder, exchange.recordOrder);
    EXPECT_EQ(fast.design.cosineCoef.size(), exchange.cosineCoef.size());
    EXPECT_EQ(fast.design.cosineCoef[0], 0.5L);

    const kit::Passband band = PassbandOf(request.variant, request.fpassFs);
    const std::vector<f80> fastTaps = kit::FullTaps(fast.design.Record());
    const std::vector<f80> exchangeTaps = kit::FullTaps(exchange.Record());
    // Both deviations are measured afresh from the full taps, so the comparison does not lean on
    // the figures either engine reports about itself.
    const f80 fastDeviation =
        *kit::MeasureGain(fastTaps, fast.design.phase, band).passbandDeviation;
    const f80 exchangeDeviation =
        *kit::MeasureGain(exchangeTaps, exchange.phase, band).passbandDeviation;
    // The bound is one-sided: the fast design may be better by any amount.
    EXPECT_LE(fastDeviation, exchangeDeviation * (1 + kAgreement))
        << "fast " << static_cast<double>(fastDeviation) << ", exchange " << static_cast<double>(exchangeDeviation);

    // The gain 2H - 1 alternates at the reference with twice the levelled
    // deviation, so no design does better: the exchange engine's does not.
    const f80 level = 2 * fast.levelledDeviation;
    // Without a fixed count, an empty reference would pass the loop below with nothing checked.
    ASSERT_EQ(fast.referenceFs.size(), static_cast<std::size_t>(request.designN / 2 + 1));
    for (std::size_t i = 0; i < fast.referenceFs.size(); ++i) {
      const f80 f = fast.referenceFs[i];
      EXPECT_TRUE(f >= band.low && f <= band.high) << i;
      const f80 error = std::fabs(kit::Amplitude(fastTaps, fast.design.phase, f)) - 1;
      // The first sign is compared with itself, so the alternation may start with either sign;
      // from the second point on each must be the opposite of the one before.
      EXPECT_EQ(fast.referenceSign[i], i == 0 ? fast.referenceSign[0] : -fast.referenceSign[i - 1]) << i;
      // Multiplying by the sign makes a correct error positive. An error of the right size but the
      // wrong sign gives about -level, misses by twice the level and fails.
      EXPECT_LE(std::fabs(error * fast.referenceSign[i] - level), kAgreement * level)
          << "at reference point " << i << ", " << static_cast<double>(f) << " fs";
    }
    EXPECT_GE(exchangeDeviation, level * (1 - kAgreement));
    // The ripple is in units of H, like the levelled deviation, so neither bound is doubled here.
    EXPECT_GE(fast.design.figures.ripple, fast.levelledDeviation);
    EXPECT_LE(fast.design.figures.ripple, fast.levelledDeviation * (1 + kAgreement));

    if (request.variant == Variant::Bracklow) {
      // Entries at even indices must be marked as structural zeros and be exactly 0, not merely
      // small.
      for (std::size_t i = 0; i < fast.design.entries.size(); i += 2) {
        EXPECT_TRUE(fast.design.entries[i].structuralZero) << i;
        EXPECT_EQ(fast.design.entries[i].value, 0.0L) << i;
      }
      const std::size_t centre = kit::CentreIndex(fastTaps.size());
      // The start has the parity of the centre index, so the loop visits the taps an even distance
      // from the centre, the centre included: centre 17 checks 1, 3, 5 and so on.
      for (std::size_t n = centre % 2; n < fastTaps.size(); n += 2) EXPECT_EQ(fastTaps[n], 0.0L) << n;
    }
  }
}

// Sets the fast engine's limit for one test.
class LimitedFastEngine {
 public:
  // The initialiser copies the settings before the body changes the limit; the other order would
  // save the changed value.
  explicit LimitedFastEngine(int limit) : saved_(FastEngineDefaults()) { FastEngineDefaults().iterationLimit = limit; }
  // Runs on an early return from a failed assertion too, so the limit does not leak into later
  // tests.
  ~LimitedFastEngine() { FastEngineDefaults() = saved_; }

 private:
  FastEngineSettings saved_;
};

TEST(FastEngine, SaysWhenItDoesNotConvergeAndTheCallerFallsBack) {
  LimitTable limits;
  limits.Build();
  const CheckResult check = CheckFlatDesign(Inputs({Variant::TarnwellZero, "39", "0.45"}), limits);
  ASSERT_TRUE(check.request);
  FastEngineSettings one;
  one.iterationLimit = 1;
  const FastDesignResult fast = RunFastDesign(*check.request, one);
  EXPECT_EQ(fast.outcome, FastOutcome::NotConverged);
  EXPECT_EQ(fast.design.outcome, DesignOutcome::NotSettled);
  // A run that did not converge hands back no coefficients, so a partial design cannot be taken
  // for a result.
  EXPECT_TRUE(fast.design.entries.empty());
  EXPECT_NE(fast.failure.find("1 exchanges"), std::string::npos) << fast.failure;

  // RunDesignWith is given no engine settings here, so the limit has to come from the shared
  // defaults.
  LimitedFastEngine limited(1);
  DesignObserver quiet;
  const EngineRun run = RunDesignWith(DesignEngine::Fast, *check.request, {}, quiet);
  EXPECT_TRUE(run.fellBack);
  EXPECT_EQ(run.used, DesignEngine::Exchange);
  // The direct run had the same request and limit, so its failure text must come through
  // unchanged.
  EXPECT_EQ(run.fallbackReason, fast.failure);
  ASSERT_EQ(run.result.outcome, DesignOutcome::Completed);
  EXPECT_EQ(run.result.cycles, 6);  // the exchange engine's count for the defaults
}

TEST(FastEngine, StopsWhenTheProgressSaysSo) {
  LimitTable limits;
  limits.Build();
  const CheckResult check = CheckFlatDesign(Inputs({Variant::Bracklow, "200", "0.02"}), limits);
  ASSERT_TRUE(check.request);
  int calls = 0;
  // The callback returns true on the first call and false on the second; a count of exactly 2
  // shows that it is not called again after asking to stop.
  const FastDesignResult fast = RunFastDesign(*check.request, [&calls](int, f80, f80) { return ++calls < 2; });
  EXPECT_EQ(fast.outcome, FastOutcome::Cancelled);
  EXPECT_EQ(fast.design.outcome, DesignOutcome::Cancelled);
  EXPECT_EQ(calls, 2);
}

class FastBatch : public common::testing::InScratchDir {};

TEST_F(FastBatch, WritesOnlyTheExportsAskedFor) {
  for (bool fallBack : {false, true}) {
    SCOPED_TRACE(fallBack ? "falling back" : "fast");
    // The limit lasts for one pass of the loop. The fast pass sets the default value of the
    // settings type.
    LimitedFastEngine limited(fallBack ? 1 : FastEngineSettings{}.iterationLimit);
    TForm1 form(Program::Bracklow);
    form.Create();
    BatchInput s;
    s.engine = DesignEngine::Fast;
    std::ostringstream notes;
    // Falling back still counts as success: the exit code is 0 in both passes.
    EXPECT_EQ(RunBatch(form, s, &notes), 0);
    ASSERT_TRUE(form.LastCompleted());
    const kit::ExportSource source = *form.LastExportSource("9");
    std::vector<std::string> lines;
    kit::RunExports(kit::PlanExports({{"txt:taps.txt"}, {}, {}}, "bracklow"), source, {}, lines);
    EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
    EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
    EXPECT_TRUE(std::filesystem::exists("taps.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "exported: taps.txt");
    EXPECT_EQ(source.figures.contains("engine"), !fallBack);
    EXPECT_EQ(form.LastEngineRun().used, fallBack ? DesignEngine::Exchange : DesignEngine::Fast);
    // Comparing with 0 asks whether the notes begin with this text. The fast pass must not begin
    // with it.
    EXPECT_EQ(notes.str().find("bracklow: the fast engine did not converge") == 0, fallBack) << notes.str();
    std::ostringstream report;
    WriteBatchReport(form, report);
    EXPECT_NE(report.str().find(fallBack ? "(rep = 5)" : "(fast: "), std::string::npos) << report.str();
    // Removed so that the second pass has to write the file itself to satisfy the existence check.
    std::filesystem::remove("taps.txt");
  }
  EXPECT_THROW(ParseEngine("slow"), common::UsageError);
  EXPECT_EQ(ParseEngine("exchange"), DesignEngine::Exchange);
}

}  // namespace
}  // namespace flatdesign
