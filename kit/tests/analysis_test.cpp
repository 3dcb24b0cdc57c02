#include "kit/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "common/testsupport.h"

namespace {

using common::f80;
using common::kPi;
using common::kUnitRoundoff;
using common::CoefPhase;
using common::testing::NearL;

// Deterministic taps of either symmetry, decaying away from the centre.
std::vector<f80> MirroredTaps(std::size_t count, CoefPhase symmetry) {
  std::vector<f80> h(count);
  unsigned state = 12345;
  for (std::size_t k = 0; k < count / 2; ++k) {
    state = state * 1103515245u + 12345u;
    const f80 value = (static_cast<f80>(state >> 8) / 16777216.0L - 0.5L) / (1 + count / 2 - k);
    h[k] = symmetry == CoefPhase::Zero ? value : -value;
    h[count - 1 - k] = value;
  }
  if (count % 2 == 1) h[count / 2] = symmetry == CoefPhase::Zero ? 0.5L : 0;
  return h;
}

// |sum h[n] e^{-i 2 pi f n}| straight from the definition.
f80 DirectGain(const std::vector<f80>& h, f80 f) {
  std::complex<f80> sum = 0;
  for (std::size_t n = 0; n < h.size(); ++n) sum += h[n] * std::polar(1.0L, -2 * kPi * f * n);
  return std::abs(sum);
}

f80 AbsSum(const std::vector<f80>& h) {
  f80 s = 0;
  for (f80 v : h) s += std::fabs(v);
  return s;
}

TEST(AnalysisTest, GainsEqualTheDirectTransformOfTheTaps) {
  struct Case {
    std::size_t count;
    CoefPhase phase;
  } cases[] = {{101, CoefPhase::Zero}, {100, CoefPhase::Zero}, {101, CoefPhase::Shift90},
               {100, CoefPhase::Shift90}, {4, CoefPhase::Zero}, {1, CoefPhase::Zero}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " taps, odd " << (c.phase == CoefPhase::Shift90));
    const auto h = MirroredTaps(c.count, c.phase);
    const auto grid = kit::FrequencyGrid(0, 0.5L, 301);
    const auto gains = kit::Gains(h, c.phase, grid);
    ASSERT_EQ(gains.size(), grid.size());
    // The direct sum rounds its arguments 2 pi f n of up to pi L: a few ulps
    // per tap, scaled by the size of the taps.
    const f80 tol = 8 * static_cast<f80>(c.count + 4) * kUnitRoundoff * AbsSum(h) * 4;
    for (std::size_t i = 0; i < grid.size(); ++i) ASSERT_TRUE(NearL(gains[i], DirectGain(h, grid[i]), tol)) << grid[i];
  }
}

TEST(AnalysisTest, GainsDoNotDependOnTheThreadCount) {
  const auto h = MirroredTaps(1001, CoefPhase::Shift90);
  const auto grid = kit::FrequencyGrid(0.1L, 0.2L, 997);
  EXPECT_EQ(kit::Gains(h, CoefPhase::Shift90, grid, common::Evaluation::Plain()),
            kit::Gains(h, CoefPhase::Shift90, grid, {true, 0}));
}

TEST(AnalysisTest, GridHasTwoPointsPerPixelAndExactEnds) {
  EXPECT_EQ(kit::CurvePoints(800), 1600);
  EXPECT_EQ(kit::CurvePoints(0), 2);
  const auto grid = kit::FrequencyGrid(0.1L, 0.3L, 5);
  ASSERT_EQ(grid.size(), 5u);
  EXPECT_EQ(grid.front(), 0.1L);
  EXPECT_EQ(grid.back(), 0.3L);
  EXPECT_TRUE(NearL(grid[2], 0.2L, common::testing::kUlpTol));
}

// A(f) = 1 + eps cos(2 pi K f): centre tap 1, taps eps / 2 at distance K. Its
// deviation has extremes +-eps at f = j / (2K), maxima for even j.
kit::AnalysisInput CosineRipple(int K, f80 eps, std::vector<kit::Passband> passband) {
  kit::AnalysisInput in;
  in.taps.assign(2 * K + 1, 0);
  in.taps[K] = 1;
  in.taps[0] = in.taps[2 * K] = eps / 2;
  in.passband = std::move(passband);
  return in;
}

TEST(AnalysisTest, RippleExtremesOfAKnownCosineRipple) {
  const int K = 10;
  const f80 eps = 3.2e-4L;
  struct Case {
    f80 a, b;
    std::vector<f80> at;  // the extremes, in fs
  } cases[] = {
      // Whole band: j = 0 .. K, both edges extremes of the cosine itself.
      {0, 0.5L, {0, 0.05L, 0.1L, 0.15L, 0.2L, 0.25L, 0.3L, 0.35L, 0.4L, 0.45L, 0.5L}},
      // Inside: three interior extremes and the two edges.
      {0.11L, 0.29L, {0.11L, 0.15L, 0.2L, 0.25L, 0.29L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << static_cast<double>(c.a) << " .. " << static_cast<double>(c.b));
    const auto r = kit::AnalyseRipple(CosineRipple(K, eps, {{c.a, c.b}}));
    ASSERT_EQ(r.extremes.size(), c.at.size());
    for (std::size_t e = 0; e < c.at.size(); ++e) {
      EXPECT_TRUE(NearL(r.extremes[e].f, c.at[e], 1e-9L)) << e;
      const f80 expected = eps * std::cos(2 * kPi * K * c.at[e]);
      EXPECT_TRUE(NearL(r.extremes[e].deviation, expected, 1e-17L)) << e;
      if (e > 0) {
        EXPECT_NE(r.extremes[e].maximum, r.extremes[e - 1].maximum) << e;
      }
    }
    EXPECT_TRUE(NearL(r.measured, eps, 1e-17L));
  }
}

TEST(AnalysisTest, RippleRefinementFindsAnExtremeBetweenGridPoints) {
  // Extremes at j / 14 fall between the 1 / (16 L) grid points; the refined
  // value must be the extreme itself, not a grid sample below it.
  const auto r = kit::AnalyseRipple(CosineRipple(7, 1e-8L, {{0.05L, 0.45L}}));
  ASSERT_EQ(r.extremes.size(), 8u);  // j = 1 .. 6 and the two edges
  for (std::size_t e = 1; e + 1 < r.extremes.size(); ++e) {
    // The deviation is flat at its extreme: its rounding (an ulp of the gain
    // near 1) leaves the place uncertain by about 1e-7 fs, the value not.
    EXPECT_TRUE(NearL(r.extremes[e].f, static_cast<f80>(e) / 14, 1e-6L)) << e;
    EXPECT_TRUE(NearL(std::fabs(r.extremes[e].deviation), 1e-8L, 2 * 0x1p-63L)) << e;
  }
  // The nearest grid samples lie 4e-11 lower.
  EXPECT_TRUE(NearL(r.measured, 1e-8L, 2 * 0x1p-63L));
}

TEST(AnalysisTest, NoPassbandNoExtremes) {
  const auto r = kit::AnalyseRipple(CosineRipple(3, 0.1L, {}));
  EXPECT_TRUE(r.extremes.empty());
  EXPECT_EQ(r.measured, 0);
}

// drevanta's pair in convolution order: entry k of each table is n(k) / 16384,
// the zero-phase one with the sign reversed for odd k; the taps at distance
// k + 1/2 on the two sides of the centre are +-entry k.
kit::PairInput BuiltInPair(f80 angleDegrees) {
  const int n[35] = {10427, 3466, 2067, 1464, 1125, 908, 755, 641, 552, 481, 423, 373,
                     331,   295,  263,  235,  210,  187, 167, 149, 133, 118, 105, 93,
                     81,    71,   62,   54,   47,   40,  34,  29,  24,  20,  47};
  kit::PairInput p;
  p.zeroPhase.assign(70, 0);
  p.shift90.assign(70, 0);
  for (int k = 0; k < 35; ++k) {
    const f80 s = n[k] / 16384.0L, z = k % 2 ? -s : s;
    p.zeroPhase[34 - k] = p.zeroPhase[35 + k] = z;
    p.shift90[34 - k] = -s;
    p.shift90[35 + k] = s;
  }
  p.angleDegrees = angleDegrees;
  return p;
}

TEST(AnalysisTest, PairGainsOfTheBuiltInPair) {
  const auto p = BuiltInPair(0);
  // Both gains are 8229 / 8192 at their band ends, and within 0.5 % of 1
  // from 0.02 to 0.48 fs.
  EXPECT_EQ(kit::AnalysePairAt(p, 0).gainU, 8229.0L / 8192);
  EXPECT_EQ(kit::AnalysePairAt(p, 0).gainV, 0);
  EXPECT_TRUE(NearL(kit::AnalysePairAt(p, 0.5L).gainV, 8229.0L / 8192, 1e-17L));
  // The tables differ only in the sign of odd entries, so Gv(f) = Gu(0.5 - f):
  // at 0.25 fs the two gains are equal and only the floor can be given.
  const auto centre = kit::AnalysePairAt(p, 0.25L);
  EXPECT_FALSE(centre.mismatchResolved);
  EXPECT_FALSE(centre.suppressionResolved);
  EXPECT_GT(centre.suppressionDb, 300);
  for (const auto& pt : kit::AnalysePair(p, kit::FrequencyGrid(0.02L, 0.48L, 47))) {
    EXPECT_NEAR(static_cast<double>(pt.gainU), 1, 0.005) << static_cast<double>(pt.f);
    EXPECT_NEAR(static_cast<double>(pt.gainV), 1, 0.005) << static_cast<double>(pt.f);
    if (std::fabs(pt.f - 0.25L) < 1e-12L) continue;
    ASSERT_TRUE(pt.mismatchResolved) << static_cast<double>(pt.f);
    EXPECT_EQ(pt.mismatchDb, 20 * std::log10(pt.gainV / pt.gainU));
    ASSERT_TRUE(pt.suppressionResolved);
    // 0.5 % apart at most: at least 20 log10(2 / 0.01) = 46 dB.
    EXPECT_GT(pt.suppressionDb, 46) << static_cast<double>(pt.f);
  }
}

TEST(AnalysisTest, PairPhaseErrorIsZeroAtAngleZeroAndMatchesTheMixedTaps) {
  const auto grid = kit::FrequencyGrid(0.01L, 0.49L, 49);
  for (const auto& pt : kit::AnalysePair(BuiltInPair(0), grid)) EXPECT_EQ(pt.phaseErrorDeg, 0);

  // At 30 degrees: the mixed filter cos(t) u + sin(t) v transformed directly,
  // its phase compared with the delay of the centre and the shift by t.
  const f80 angle = 30, t = angle * kPi / 180;
  const auto p = BuiltInPair(angle);
  bool someError = false;
  for (f80 f : grid) {
    std::complex<f80> h = 0;
    for (int n = 0; n < 70; ++n)
      h += (std::cos(t) * p.zeroPhase[n] + std::sin(t) * p.shift90[n]) * std::polar(1.0L, -2 * kPi * f * n);
    const f80 direct = std::arg(h * std::polar(1.0L, 2 * kPi * f * 34.5L + t)) * 180 / kPi;
    const f80 got = kit::AnalysePairAt(p, f).phaseErrorDeg;
    EXPECT_TRUE(NearL(got, direct, 1e-13L)) << static_cast<double>(f);
    someError = someError || std::fabs(got) > 1e-3L;
  }
  EXPECT_TRUE(someError) << "the pair is not ideal: some error must show";
}

TEST(AnalysisTest, ExactlyMatchedGainsReportTheFloorNotAFigure) {
  // u = (a, a) and v = (-a, a) have gains 2a cos(pi f) and 2a sin(pi f),
  // equal at 0.25 fs.
  kit::PairInput p;
  p.zeroPhase = {0.25L, 0.25L};
  p.shift90 = {-0.25L, 0.25L};
  const auto pt = kit::AnalysePairAt(p, 0.25L);
  EXPECT_FALSE(pt.mismatchResolved);
  EXPECT_FALSE(pt.suppressionResolved);
  // The floor: wanted 2 against an image of the rounding bound of both sums.
  const f80 rounding = kit::AmplitudeErrorBound(p.zeroPhase) + kit::AmplitudeErrorBound(p.shift90);
  const f80 au = std::fabs(pt.gainU);
  EXPECT_TRUE(NearL(pt.suppressionDb, 20 * std::log10(2 * au / rounding), 1e-12L));
  EXPECT_GT(pt.suppressionDb, 300);
  EXPECT_EQ(kit::SuppressionText(pt.suppressionDb, false).rfind("beyond ", 0), 0u);
}

TEST(AnalysisTest, SidebandSuppressionOfSyntheticGains) {
  struct Case {
    f80 g, phiDeg, floor, db;
    bool resolved;
  } cases[] = {
      {0.99L, 0, 1e-15L, 45.977061528194135L, true},     // 20 log10(1.99 / 0.01)
      {1, 1, 1e-15L, 41.18283206810419L, true},          // 20 log10(cot(0.5 deg))
      {1, 0, 1e-15L, 20 * std::log10(2e15L), false},     // matched: the floor
      {1 - 1e-16L, 0, 1e-15L, 20 * std::log10(2e15L), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "g " << static_cast<double>(c.g) << " phi " << static_cast<double>(c.phiDeg));
    bool resolved = !c.resolved;
    const f80 db = kit::SidebandSuppressionDb(c.g, c.phiDeg * kPi / 180, c.floor, &resolved);
    EXPECT_EQ(resolved, c.resolved);
    EXPECT_TRUE(NearL(db, c.db, 1e-10L));
  }
  EXPECT_EQ(kit::SuppressionText(52.314L, true), "52.31 dB");
  EXPECT_EQ(kit::SuppressionText(160.25L, false), "beyond 160.2 dB");
}

TEST(AnalysisTest, AnalysisRequestsFromTheCommandLine) {
  const auto r = kit::ParseAnalysisRequest("ripple:out/r.svg");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->view, kit::AnalysisView::Ripple);
  EXPECT_EQ(r->path, "out/r.svg");
  ASSERT_TRUE(kit::ParseAnalysisRequest("taps:C:/x.png"));
  EXPECT_EQ(kit::ParseAnalysisRequest("taps:C:/x.png")->path, "C:/x.png");
  ASSERT_TRUE(kit::ParseAnalysisRequest("taps:-"));
  EXPECT_EQ(kit::ParseAnalysisRequest("taps:-")->path, "-");
  for (const char* bad : {"phase:x.png", "magnitude:x.jpg", "magnitude", "pair:.svg", ":x.png", "taps:--", "taps:-.txt", "-"})
    EXPECT_FALSE(kit::ParseAnalysisRequest(bad)) << bad;
  for (auto v : {kit::AnalysisView::Magnitude, kit::AnalysisView::Ripple, kit::AnalysisView::Taps,
                 kit::AnalysisView::Pair})
    EXPECT_EQ(kit::AnalysisViewFromName(kit::AnalysisViewName(v)), v);
}

}  // namespace

namespace {

TEST(AnalysisReadoutTest, GainHasSevenDigitsAndItsLevelTheDecimalsTheyCarry) {
  struct Case {
    f80 gain, bound;
    const char* gainText;
    const char* levelText;
  } cases[] = {
      {0.99999996L, 1e-18L, "1", "-0.000000 dB"},  // 0.9999999: a 7th digit of 1e-7,
      {1.0000001L, 1e-18L, "1", "0.00000 dB"},
      {0.5L, 1e-18L, "0.5", "-6.02060 dB"},
      {1.5303e-8L, 1e-18L, "1.5303e-08", "-156.30447 dB"},
      {1.5303e-8L, 1e-12L, "1.5303e-08", "-156.304 dB"},  // the sum's rounding rules
      {0, 1e-18L, "0", "-inf dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.gain));
    EXPECT_EQ(kit::GainReadoutText(c.gain), c.gainText);
    EXPECT_EQ(kit::LevelReadoutText(c.gain, c.bound), c.levelText);
  }
}

}  // namespace
