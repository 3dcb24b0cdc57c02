/*
 * Checks the search for integer taps that spoil the passband less than rounding does, and the
 * export options that look for the shortest word meeting a deviation target. Two designs built
 * from formulas run through FullTaps and Quantize, then through OptimiseTaps or PrepareExport. The
 * deviations that come back are compared with figures measured afresh from the integers, so the
 * search is not taken at its word. The last test covers the argument rules of PlanExports and
 * needs no filter.
 */
#include "kit/wordlength.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "kit/export.h"
#include "kit/messages.h"

namespace {

using common::CoefCharacter;
using common::CoefEntry;
using common::CoefPhase;
using common::f80;
using common::kPi;

// Designs with the shapes of the programs', from closed forms: the odd
// cosine series of a square wave under a taper (a Tarnwell-like zero-phase
// low-pass of even length, flat from 0 to about 0.4 fs) and the ideal
// 90-degree band-pass 2 / (pi i) at odd distances (Bracklow-like, zeros at
// even distances, odd length).
struct TestDesign {
  const char* what;
  int order;
  CoefPhase phase;
  CoefCharacter character;
  std::vector<CoefEntry> entries;
  kit::Passband band;
};

std::vector<TestDesign> Designs() {
  std::vector<TestDesign> designs;
  {
    TestDesign d{"zero phase, 40 taps", 39, CoefPhase::Zero, CoefCharacter::LPF, {}, {0, 0.4L}};
    for (int k = 0; k < 20; ++k) {
      // Falls from 1 at k = 0 to about 0.006 at k = 19 without reaching 0, so this design has no
      // zero taps.
      const f80 taper = 0.5L + 0.5L * std::cos(kPi * k / 20);
      // The divisor is an f80, so nothing is divided as integers: before the taper, k = 0 gives 2
      // / pi = 0.637 and k = 1 gives -2 / (3 pi) = -0.212.
      d.entries.push_back({(k % 2 ? -1 : 1) * 2 / (kPi * (2 * k + 1)) * taper, false});
    }
    designs.push_back(d);
  }
  {
    TestDesign d{"90 degrees, 61 taps with zeros", 60, CoefPhase::Shift90, CoefCharacter::BPF, {}, {0.05L, 0.45L}};
    for (int i = 0; i <= 30; ++i) {
      // The centre i = 0 goes this way too, which keeps 2 / (pi i) below from dividing by zero.
      if (i % 2 == 0) {
        d.entries.push_back({0, true});
        continue;
      }
      const f80 taper = 0.5L + 0.5L * std::cos(kPi * i / 31);
      d.entries.push_back({2 / (kPi * i) * taper, false});
    }
    designs.push_back(d);
  }
  return designs;
}

std::vector<f80> Taps(const TestDesign& d) { return kit::FullTaps({d.order, d.phase, d.character, d.entries}); }

// Scales the integers back by 2^-frac and measures the result as ordinary taps. The optional is
// read unchecked, so the band passed must be one for which MeasureGain gives a deviation.
f80 Deviation(const std::vector<std::int64_t>& q, int frac, CoefPhase phase, const kit::Passband& band) {
  kit::QuantizedTaps t;
  t.taps = q;
  t.frac = frac;
  return *kit::MeasureGain(kit::ScaledBack(t), phase, band).passbandDeviation;
}

// The budget has to let the search converge in each row of the first test, which asserts that end;
// a larger design or a costlier search may need more.
kit::SearchLimits Quick() {
  kit::SearchLimits limits;
  limits.budget = 3e7;
  return limits;
}

TEST(OptimiseTaps, NeverWorseThanRoundingAndKeepsTheirShape) {
  int better = 0, rows = 0;
  for (const TestDesign& d : Designs()) {
    const std::vector<f80> taps = Taps(d);
    for (int bits : {6, 8, 12}) {
      SCOPED_TRACE(std::string(d.what) + ", " + std::to_string(bits) + " bits");
      // Rounding chooses the fraction here and the search has to keep it, so both results stay on
      // the same scale.
      const kit::QuantizedTaps rounded = kit::Quantize(taps, d.phase, {bits, std::nullopt});
      const kit::OptimisedTaps o = kit::OptimiseTaps(taps, d.phase, rounded, d.band, {}, Quick());
      const std::vector<std::int64_t>& q = o.quantized.taps;
      ASSERT_EQ(q.size(), taps.size());
      EXPECT_EQ(o.quantized.bits, bits);
      EXPECT_EQ(o.quantized.frac, rounded.frac);
      // For 8 bits top is 127. Zero phase may use -128 as well, but with 90 degrees its mirror
      // +128 would not fit, so the lowest value is -127.
      const std::int64_t top = (std::int64_t{1} << (bits - 1)) - 1;
      for (std::size_t n = 0; n < q.size(); ++n) {
        const std::size_t mirror = q.size() - 1 - n;
        // In the odd 90-degree design the centre is its own mirror, so q = -q also forces it to 0.
        EXPECT_EQ(q[n], d.phase == CoefPhase::Zero ? q[mirror] : -q[mirror]) << n;
        if (taps[n] == 0) {
          EXPECT_EQ(q[n], 0) << n;
        }
        EXPECT_LE(q[n], top) << n;
        EXPECT_GE(q[n], d.phase == CoefPhase::Zero ? -top - 1 : -top) << n;
      }
      // Both figures measured again from the integers.
      EXPECT_EQ(o.roundedDeviation, Deviation(rounded.taps, rounded.frac, d.phase, d.band));
      EXPECT_EQ(o.deviation, Deviation(q, o.quantized.frac, d.phase, d.band));
      EXPECT_LE(o.deviation, o.roundedDeviation);
      EXPECT_EQ(o.end, kit::SearchEnd::Converged);
      // Adds 1 for a strict improvement only; of the 6 rows at least 3 must have one.
      better += o.deviation < o.roundedDeviation;
      ++rows;
    }
  }
  // A search that never moves would pass the rest.
  EXPECT_GE(better, rows / 2);
}

TEST(OptimiseTaps, StopsAtOnceWhenAskedAndKeepsTheRounding) {
  const TestDesign d = Designs()[0];
  const std::vector<f80> taps = Taps(d);
  const kit::QuantizedTaps rounded = kit::Quantize(taps, d.phase, {8, std::nullopt});
  // Set before the call, so the stop request is already there when the search starts. The limits
  // hold only a pointer to it, so the flag has to outlive the search.
  std::atomic<bool> stop{true};
  kit::SearchLimits limits = Quick();
  limits.stop = &stop;
  const kit::OptimisedTaps o = kit::OptimiseTaps(taps, d.phase, rounded, d.band, {}, limits);
  EXPECT_EQ(o.end, kit::SearchEnd::Interrupted);
  EXPECT_LE(o.deviation, o.roundedDeviation);
  EXPECT_EQ(kit::SearchEndText(o.end, limits), "stopped by Ctrl+C");
  // The flag still reads true, so it is detached first; the small budget is then what ends the
  // run.
  limits.stop = nullptr;
  limits.budget = 1e5;
  EXPECT_EQ(kit::OptimiseTaps(taps, d.phase, rounded, d.band, {}, limits).end, kit::SearchEnd::StepLimit);
}

// The passband goes in with the coefficients because a deviation target is measured over it;
// PlanExports refuses a target without one.
kit::ExportSource Source(const TestDesign& d) {
  kit::ExportSource source;
  source.program = "tarnwell";
  source.sets = kit::SingleSet({d.order, d.phase, d.character, d.entries});
  source.passband = d.band;
  return source;
}

// The word length found meets the target, and no smaller one does:
// checked against the quantiser and the measured figure at each.
TEST(MinBits, TheSmallestWordLengthThatMeetsTheTarget) {
  for (const TestDesign& d : Designs()) {
    const std::vector<f80> taps = Taps(d);
    // Deviation of the unrounded taps, from which the targets are scaled: 1.001 leaves rounding
    // almost no room, 10 leaves plenty.
    const f80 exact = *kit::MeasureGain(taps, d.phase, d.band).passbandDeviation;
    for (f80 factor : {1.001L, 1.1L, 2.0L, 10.0L}) {
      const f80 target = exact * factor;
      SCOPED_TRACE(std::string(d.what) + ", target " + std::to_string(static_cast<double>(factor)) + " x exact");
      kit::WordLengthOptions w;
      // In the options minBits is the deviation allowed, not a number of bits; in the result
      // p.minBits carries the word length found.
      w.minBits = target;
      const kit::PreparedExport p = kit::PrepareExport(Source(d), {}, w);
      ASSERT_TRUE(p.minBits);
      const int bits = p.minBits->bits;
      const kit::QuantizedTaps at = kit::Quantize(taps, d.phase, {bits, std::nullopt});
      EXPECT_EQ(p.sets[0].quantized->taps, at.taps);
      EXPECT_EQ(p.minBits->deviation, Deviation(at.taps, at.frac, d.phase, d.band));
      EXPECT_LE(p.minBits->deviation, target);
      // The deviation need not fall with each added bit, so a miss at bits - 1 would not prove
      // that shorter words miss too. 2 is the shortest word a quantize spec accepts.
      for (int smaller = 2; smaller < bits; ++smaller) {
        const kit::QuantizedTaps q = kit::Quantize(taps, d.phase, {smaller, std::nullopt});
        const f80 deviation = Deviation(q.taps, q.frac, d.phase, d.band);
        EXPECT_GT(deviation, target) << smaller << " bits";
        if (smaller == bits - 1) {
          ASSERT_TRUE(p.minBits->smaller);
          EXPECT_EQ(*p.minBits->smaller, deviation);
        }
      }
      // Optimised taps need no more bits, and meet the target too.
      if (factor != 1.1L) continue;
      // The target in w stays as it was. The search does no worse than rounding at the same
      // length, so the length found above still suffices and the new one may only be equal or
      // smaller.
      w.optimise = true;
      w.search = Quick();
      const kit::PreparedExport o = kit::PrepareExport(Source(d), {}, w);
      EXPECT_LE(o.minBits->bits, bits);
      const kit::QuantizedTaps& q = *o.sets[0].quantized;
      EXPECT_EQ(q.bits, o.minBits->bits);
      EXPECT_EQ(o.minBits->deviation, Deviation(q.taps, q.frac, d.phase, d.band));
      EXPECT_LE(o.minBits->deviation, target);
    }
  }
}

TEST(MinBits, ATargetBelowTheExactDeviationIsRefused) {
  const TestDesign d = Designs()[1];
  const f80 exact = *kit::MeasureGain(Taps(d), d.phase, d.band).passbandDeviation;
  kit::WordLengthOptions w;
  // Longer words bring the rounded taps closer to the exact ones, whose own deviation is twice
  // this target, so adding bits does not help.
  w.minBits = exact / 2;
  try {
    kit::PrepareExport(Source(d), {}, w);
    // Reached only if nothing was thrown; an exception of another type leaves the test and fails
    // it as well.
    ADD_FAILURE() << "no refusal";
  } catch (const kit::TargetNotMet& e) {
    EXPECT_EQ(&e.message().id(), &kit::msg::kTargetNotMet) << e.what();
  }
}

TEST(MinBits, BadArgumentsAreUsageErrors) {
  // Each row names the message expected for it, so a refusal for some other reason counts as a
  // failure too.
  const struct {
    const char* what;
    kit::ExportArgs args;
    kit::WordLengthArgs wordLength;
    bool passband;
    const common::MessageId& refusal;
  } rows[] = {
      {"no export", {{}, {}, {}}, {"1e-4", false}, true, kit::msg::kNeedsExportOne},
      {"--optimise alone", {{"txt:a.txt"}, {}, {}}, {{}, true}, true, kit::msg::kOptimiseNeedsWordLength},
      {"both word lengths", {{"txt:a.txt"}, "16", {}}, {"1e-4", false}, true, kit::msg::kMinBitsOrQuantize},
      {"no passband", {{"txt:a.txt"}, {}, {}}, {"1e-4", false}, false, kit::msg::kNoPassband},
      {"zero", {{"txt:a.txt"}, {}, {}}, {"0", false}, true, kit::msg::kMinBitsTarget},
      {"negative", {{"txt:a.txt"}, {}, {}}, {"-1e-4", false}, true, kit::msg::kMinBitsTarget},
      {"word", {{"txt:a.txt"}, {}, {}}, {"small", false}, true, kit::msg::kMinBitsTarget},
      {"beyond the range", {{"txt:a.txt"}, {}, {}}, {"1e99999", false}, true, kit::msg::kMinBitsTarget},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      kit::PlanExports(row.args, "quenmoor", 1, row.passband, row.wordLength);
      ADD_FAILURE() << "accepted";
    } catch (const kit::UsageError& e) {
      // The view makes this a comparison of the ids' text, not of addresses.
      EXPECT_EQ(e.message().id().id, std::string_view(row.refusal.id)) << e.what();
    }
  }
  // coe and mif need integers, which --min-bits gives.
  const kit::ExportPlan plan = kit::PlanExports({{"coe:a.coe"}, {}, {}}, "tarnwell", 1, true, {"5e-5", true});
  ASSERT_TRUE(plan.wordLength.minBits);
  // 5e-5 has no exact binary form, so this equality needs the text read at f80 precision; going
  // through double would give another value.
  EXPECT_EQ(*plan.wordLength.minBits, 5e-5L);
  EXPECT_TRUE(plan.wordLength.optimise);
}

}  // namespace
