/*
 * Checks the path from a one-sided coefficient list to fixed-point integers and back. FullTaps
 * unfolds the list around the centre; besides being compared with written-out lists, its result is
 * convolved with test signals, so that a wrong order or sign shows as a wrong output. Quantize
 * then turns taps into integers of a given word length, with a fraction that is given or chosen,
 * and ScaledBack undoes the scaling. Expected values are worked out by hand or by a second, plain
 * loop. Comparisons are exact except where sums run in different orders or the claim itself is
 * approximate.
 */
#include "kit/taps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using common::CoefCharacter;
using common::CoefEntry;
using common::CoefPhase;
using common::f80;

// V leaves the flag false even for a zero value, as the 90-degree case of order 4 does at its
// centre; Z sets it. Both must come out as a plain 0 tap.
CoefEntry V(f80 v) { return {v, false}; }
const CoefEntry Z{0, true};

// There are order + 1 taps and order / 2 + 1 entries, rounded down: order 3 has 2 entries for 4
// taps and no centre tap, order 8 has 5 entries for 9 taps, the first being the centre.
struct TapCase {
  const char* what;
  int order;
  CoefPhase phase;
  std::vector<CoefEntry> entries;
  std::vector<f80> taps;  // expected, in convolution order
};

// Each expected list is written out by the rule: entry k after the centre
// with its own sign, its mirror before the centre.
TEST(FullTaps, MirrorsEveryKindOfList) {
  const f80 a = 0.5L, b = -0.125L, c = 0.03125L;
  const TapCase cases[] = {
      {"Tarnwell-like zero phase, order 3", 3, CoefPhase::Zero, {V(a), V(b)}, {b, a, a, b}},
      {"Tarnwell-like 90 degrees, order 3", 3, CoefPhase::Shift90, {V(a), V(b)}, {-b, -a, a, b}},
      {"Bracklow-like order 8, end taps kept", 8, CoefPhase::Shift90, {Z, V(a), Z, V(b), Z},
       {0, -b, 0, -a, 0, a, 0, b, 0}},
      {"Bracklow-like order 8 without end taps (order 6)", 6, CoefPhase::Shift90, {Z, V(a), Z, V(b)},
       {-b, 0, -a, 0, a, 0, b}},
      {"Quenmoor-like even order, zero phase", 4, CoefPhase::Zero, {V(a), V(b), V(c)}, {c, b, a, b, c}},
      {"Quenmoor-like even order, 90 degrees", 4, CoefPhase::Shift90, {V(0), V(b), V(c)}, {-c, -b, 0, b, c}},
      {"Quenmoor-like odd order, 90 degrees", 5, CoefPhase::Shift90, {V(a), V(b), V(c)},
       {-c, -b, -a, a, b, c}},
      {"single tap", 0, CoefPhase::Zero, {V(a)}, {a}},
  };
  for (const TapCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    const std::vector<f80> taps = kit::FullTaps({tc.order, tc.phase, CoefCharacter::PPF, tc.entries});
    ASSERT_EQ(taps.size(), tc.taps.size());
    for (std::size_t n = 0; n < taps.size(); ++n) {
      EXPECT_EQ(taps[n], tc.taps[n]) << "tap " << n;
      // EXPECT_EQ takes -0 and 0 as equal, so the sign bit is tested apart: negating a zero entry
      // for its 90-degree mirror would give -0.
      EXPECT_FALSE(std::signbit(taps[n]) && taps[n] == 0) << "tap " << n << " is -0";
    }
  }
}

TEST(FullTaps, RefusesListsThatDoNotFitTheirOrder) {
  const std::vector<CoefEntry> three{V(0.5L), V(0.25L), V(0.125L)};
  const std::vector<CoefEntry> centred{V(0.5L), V(0.25L)};
  // Three entries are one too many for order 3 and, below, one too few for order 6.
  EXPECT_THROW(kit::FullTaps({3, CoefPhase::Zero, CoefCharacter::LPF, three}), std::invalid_argument);
  EXPECT_THROW(kit::FullTaps({6, CoefPhase::Zero, CoefCharacter::PPF, three}), std::invalid_argument);
  // Two entries do fit order 2, but a 90-degree centre tap is its own mirror with the sign
  // reversed, so it can only be 0, not 0.5.
  EXPECT_THROW(kit::FullTaps({2, CoefPhase::Shift90, CoefCharacter::PPF, centred}), std::invalid_argument);
}

// The simulator's built-in pair: n(k) / 16384, the zero-phase entry with the
// sign reversed at odd k. Its filter step, for step i with d = i - 35:
//   u = sum_k (x(d-k) + x(d+1+k)) Z[k],  v = sum_k (x(d-k) - x(d+1+k)) S[k].
const int kPairN[35] = {10427, 3466, 2067, 1464, 1125, 908, 755, 641, 552, 481, 423, 373,
                        331,   295,  263,  235,  210,  187, 167, 149, 133, 118, 105, 93,
                        81,    71,   62,   54,   47,   40,  34,  29,  24,  20,  47};

struct Pair {
  std::vector<CoefEntry> zero, shift90;
};

Pair BuiltInPair() {
  Pair p;
  for (int k = 0; k < 35; ++k) {
    // Dividing by 2^14 is exact in binary, so the two lists differ in sign alone and no rounding
    // enters before the convolution.
    const f80 s = kPairN[k] / 16384.0L;
    p.shift90.push_back(V(s));
    p.zero.push_back(V(k % 2 == 1 ? -s : s));
  }
  return p;
}

// Samples before x[0] count as 0 and the output is cut to the length of x, so the first h.size() -
// 1 outputs are the filter's run-in.
std::vector<f80> Convolve(const std::vector<f80>& h, const std::vector<f80>& x) {
  std::vector<f80> y(x.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i)
    for (std::size_t m = 0; m < h.size() && m <= i; ++m) y[i] += h[m] * x[i - m];
  return y;
}

TEST(FullTaps, ConvolvedLikeTheSimulatorsFilterStep) {
  const Pair pair = BuiltInPair();
  const std::vector<f80> hu = kit::FullTaps({69, CoefPhase::Zero, CoefCharacter::LPF, pair.zero});
  const std::vector<f80> hv = kit::FullTaps({69, CoefPhase::Shift90, CoefCharacter::HPF, pair.shift90});
  std::vector<f80> x(200);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.37L * i) + (i == 80 ? 1 : 0);
  // Only the lower end needs a guard: the largest index is d + 1 + k = 164 + 1 + 34 = 199, the
  // last sample.
  const auto at = [&](long j) { return j >= 0 ? x[static_cast<std::size_t>(j)] : 0.0L; };
  const std::vector<f80> u = Convolve(hu, x), v = Convolve(hv, x);
  for (long i = 0; i < 200; ++i) {
    f80 su = 0, sv = 0;
    // Entry k sits at tap 35 + k and its mirror at 34 - k, so they meet x[i - 35 - k] = x[d - k]
    // and x[i - 34 + k] = x[d + 1 + k].
    const long d = i - 35;
    for (long k = 0; k < 35; ++k) {
      su += (at(d - k) + at(d + 1 + k)) * pair.zero[k].value;
      sv += (at(d - k) - at(d + 1 + k)) * pair.shift90[k].value;
    }
    // Same products, summed in another order: a few roundings apart.
    EXPECT_NEAR(static_cast<double>(u[i]), static_cast<double>(su), 1e-15) << "u at " << i;
    EXPECT_NEAR(static_cast<double>(v[i]), static_cast<double>(sv), 1e-15) << "v at " << i;
  }
}

TEST(FullTaps, NinetyDegreeOutputLagsTheZeroPhaseOneByAQuarterPeriod) {
  const Pair pair = BuiltInPair();
  const std::vector<f80> hu = kit::FullTaps({69, CoefPhase::Zero, CoefCharacter::LPF, pair.zero});
  const std::vector<f80> hv = kit::FullTaps({69, CoefPhase::Shift90, CoefCharacter::HPF, pair.shift90});
  const int period = 40;  // 0.025 fs, where both gains are within 0.5 % of 1
  std::vector<f80> x(400);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(2 * common::kPi * i / period);
  const std::vector<f80> u = Convolve(hu, x), v = Convolve(hv, x);
  // 70 taps reach back 69 samples and u is read 10 samples earlier, so from i = 100 on neither
  // side includes the run-in. The tolerance leaves room for two gains that each miss 1 by up to
  // 0.5 %.
  for (std::size_t i = 100; i < x.size(); ++i) {
    // A lead would give v[i] = u[i + 10] = -u[i - 10].
    EXPECT_NEAR(static_cast<double>(v[i]), static_cast<double>(u[i - period / 4]), 0.012) << i;
  }
}

// A missing fraction has to stay distinct from a fraction of 0, since Quantize picks one itself
// only when none is given. 64:126 and 2:0 are the ends of both ranges.
TEST(ParseQuantizeSpec, AcceptsBitsAndFraction) {
  EXPECT_EQ(kit::ParseQuantizeSpec("16").bits, 16);
  EXPECT_FALSE(kit::ParseQuantizeSpec("16").frac);
  const kit::QuantizeSpec s = kit::ParseQuantizeSpec("64:126");
  EXPECT_EQ(s.bits, 64);
  EXPECT_EQ(s.frac, 126);
  EXPECT_EQ(kit::ParseQuantizeSpec("2:0").frac, 0);
}

// 1 and 65 lie just outside the word lengths, 127 just outside the fractions. Others catch a
// lenient number parser: signs, blanks, trailing text, exponents and a number too long for an
// integer type.
TEST(ParseQuantizeSpec, RefusesEverythingElse) {
  for (const char* text : {"", "1", "65", "0", "16:", ":15", "16:127", "16:-1", "-16", "+16", " 16", "16 ",
                           "16:3:1", "16.0", "sixteen", "99999999999999999999", "16:1e2"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(kit::ParseQuantizeSpec(text), common::UsageError);
  }
}

TEST(Quantize, RoundsHalvesToEvenAndPicksTheLargestFittingFraction) {
  struct Case {
    const char* what;
    std::vector<f80> taps;
    CoefPhase phase;
    kit::QuantizeSpec spec;
    int frac;
    std::vector<std::int64_t> q;
  };
  // A tap h is stored as h * 2^frac, rounded. In the 64-bit row (0.5 + 2^-63) * 2^63 = 2^62 + 1,
  // and one more fraction bit would pass 2^63 - 1. With no tap to limit it, the all-zero row ends
  // at 126, the top of the range.
  const Case cases[] = {
      // 0.5 * 2^7 = 64 fits 8 bits, 0.5 * 2^8 = 128 does not.
      {"cos^2 filter, 8 bits", {0.25L, 0.5L, 0.25L}, CoefPhase::Zero, {8, {}}, 7, {32, 64, 32}},
      {"halves to even", {2.5L, 3.5L, -0.5L, 3.5L, 2.5L}, CoefPhase::Zero, {8, 0}, 0, {2, 4, 0, 4, 2}},
      {"negative halves", {1.5L, -2.5L, -2.5L, 1.5L}, CoefPhase::Zero, {8, 0}, 0, {2, -2, -2, 2}},
      // 127.6 / 128 rounds to 128 at FRAC 7, which 8 bits cannot hold.
      {"rounding counts for the fit", {127.6L / 128, 127.6L / 128}, CoefPhase::Zero, {8, {}}, 6, {64, 64}},
      // -128 fits 8 bits but its mirror +128 does not.
      {"90 degrees keeps the mirror in the word", {1.0L, 0, -1.0L}, CoefPhase::Shift90, {8, {}}, 6,
       {64, 0, -64}},
      {"all zero", {0, 0}, CoefPhase::Zero, {16, {}}, 126, {0, 0}},
      // 0.5 + 2^-63 needs all 64 bits of the mantissa.
      {"64-bit word", {-(0.5L + 0x1p-63L), 0.5L + 0x1p-63L}, CoefPhase::Shift90, {64, {}}, 63,
       {-((std::int64_t{1} << 62) + 1), (std::int64_t{1} << 62) + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kit::QuantizedTaps q = kit::Quantize(c.taps, c.phase, c.spec);
    EXPECT_EQ(q.frac, c.frac);
    EXPECT_EQ(q.fracChosen, !c.spec.frac.has_value());
    EXPECT_EQ(q.taps, c.q);
    EXPECT_TRUE(q.saturated.empty());
  }
}

TEST(Quantize, ReportsSaturatedTapsAndTheirMirrors) {
  // 1.0 * 2^7 = 128 is one beyond an 8-bit word; -1.0 likewise for 90 degrees.
  const std::vector<f80> sym{1.0L, 0.25L, 0.25L, 1.0L};
  const kit::QuantizedTaps s = kit::Quantize(sym, CoefPhase::Zero, {8, 7});
  EXPECT_EQ(s.taps, (std::vector<std::int64_t>{127, 32, 32, 127}));
  EXPECT_EQ(s.saturated, (std::vector<std::size_t>{0, 3}));
  // -1.0 * 2^7 = -128 would fit the word on its own, but it must stay the negative of its mirror,
  // which is clamped to 127.
  const std::vector<f80> anti{1.0L, 0.25L, 0, -0.25L, -1.0L};
  const kit::QuantizedTaps a = kit::Quantize(anti, CoefPhase::Shift90, {8, 7});
  EXPECT_EQ(a.taps, (std::vector<std::int64_t>{127, 32, 0, -32, -127}));
  EXPECT_EQ(a.saturated, (std::vector<std::size_t>{0, 4}));
  // Two bits hold -2 to 1, so 3.0 does not fit even at FRAC 0; the choice stops there and the taps
  // saturate, rather than the fraction going negative.
  const kit::QuantizedTaps w = kit::Quantize(std::vector<f80>{3.0L, 3.0L}, CoefPhase::Zero, {2, {}});
  EXPECT_EQ(w.frac, 0);
  EXPECT_EQ(w.taps, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(w.saturated.size(), 2u);
}

TEST(Quantize, ScaledBackIsExact) {
  kit::QuantizedTaps q;
  q.frac = 70;
  // INT64_MIN * 2^-70 is -2^-7, and INT64_MAX gives 2^-7 - 2^-70, which takes 63 significant bits:
  // a step through double would round it to 2^-7.
  q.taps = {INT64_MIN, -3, 0, 5, INT64_MAX};
  const std::vector<f80> h = kit::ScaledBack(q);
  EXPECT_EQ(h[0], -0x1p-7L);
  EXPECT_EQ(h[1], -3 * 0x1p-70L);
  EXPECT_EQ(h[4], 0x1p-7L - 0x1p-70L);
}

}  // namespace
