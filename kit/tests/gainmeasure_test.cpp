#include "kit/gainmeasure.h"
#include "kit/gainmeasure_internal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "common/testsupport.h"

namespace {

using common::CoefPhase;
using common::f80;
using common::kPi;
using common::testing::NearL;

struct ClosedForm {
  const char* what;
  std::vector<f80> taps;
  CoefPhase phase;
  f80 (*gain)(f80 f);  // |G(f)|, f in fs units
  f80 peakGain, peakFrequency;
  kit::Passband passband;
};

// Small filters whose gain is known in closed form.
const ClosedForm kClosedForms[] = {
    {"[1/4, 1/2, 1/4]: cos^2(pi f)", {0.25L, 0.5L, 0.25L}, CoefPhase::Zero,
     [](f80 f) { return std::cos(kPi * f) * std::cos(kPi * f); }, 1, 0, {0, 0.1L}},
    {"[-1/2, 0, 1/2]: sin(2 pi f)", {-0.5L, 0, 0.5L}, CoefPhase::Shift90,
     [](f80 f) { return std::fabs(std::sin(2 * kPi * f)); }, 1, 0.25L, {0.2L, 0.3L}},
    {"[1/2, 1/2]: cos(pi f)", {0.5L, 0.5L}, CoefPhase::Zero, [](f80 f) { return std::cos(kPi * f); }, 1, 0,
     {0, 0.25L}},
    {"[-1/2, 1/2]: sin(pi f)", {-0.5L, 0.5L}, CoefPhase::Shift90, [](f80 f) { return std::sin(kPi * f); }, 1,
     0.5L, {0.3L, 0.5L}},
};

TEST(MeasureGain, SmallFiltersKnownInClosedForm) {
  for (const ClosedForm& c : kClosedForms) {
    SCOPED_TRACE(c.what);
    for (f80 f : {0.0L, 0.05L, 0.123L, 0.25L, 0.4L, 0.5L}) {
      EXPECT_TRUE(NearL(std::fabs(kit::SeriesAmplitude(c.taps, c.phase, f)), c.gain(f), 1e-18L)) << f;
    }
    const kit::MeasuredGain m = kit::MeasureGain(c.taps, c.phase, c.passband);
    EXPECT_EQ(m.gridPoints, 65537);
    EXPECT_TRUE(NearL(m.peakGain, c.peakGain, 1e-18L));
    EXPECT_EQ(m.peakFrequency, c.peakFrequency);
    // Each gain is monotonic over its passband: the deviation is at an edge.
    const f80 expected = std::max(std::fabs(c.gain(c.passband.low) - 1), std::fabs(c.gain(c.passband.high) - 1));
    ASSERT_TRUE(m.passbandDeviation.has_value());
    EXPECT_TRUE(NearL(*m.passbandDeviation, expected, 1e-18L));
    EXPECT_TRUE(NearL(*m.passRippleDb, 20 * std::log10((1 + expected) / (1 - expected)), 1e-16L));
  }
  EXPECT_FALSE(kit::MeasureGain(kClosedForms[0].taps, CoefPhase::Zero, std::nullopt).passbandDeviation);
}

// Peak to peak spans both excursions: about twice the upward one for a small
// deviation, and without bound as the gain's floor reaches 0.
TEST(MeasureGain, PeakToPeakRippleSpansBothExcursions) {
  EXPECT_EQ(kit::PeakToPeakRippleDb(0), 0);
  const f80 d = 6.42866e-4L;
  const f80 upward = 20 * std::log10(1 + d);
  EXPECT_TRUE(NearL(kit::PeakToPeakRippleDb(d), upward - 20 * std::log10(1 - d), 1e-18L));
  EXPECT_NEAR(static_cast<double>(kit::PeakToPeakRippleDb(d) / upward), 2.0, 1e-3);
  EXPECT_TRUE(std::isinf(kit::PeakToPeakRippleDb(1)));
  EXPECT_TRUE(std::isinf(kit::PeakToPeakRippleDb(2.5L)));
  // The cost of quantising as a ratio: a tenfold deviation is 20 dB.
  EXPECT_TRUE(NearL(kit::DeviationRatioDb(1e-4L, 1e-3L), 20, 1e-16L));
  EXPECT_TRUE(NearL(kit::DeviationRatioDb(2e-3L, 1e-3L), -20 * std::log10(2.0L), 1e-16L));
  EXPECT_EQ(kit::DeviationRatioDb(0, 0), 0);
  EXPECT_EQ(kit::DeviationRatioDb(3e-5L, 3e-5L), 0);
  EXPECT_TRUE(std::isinf(kit::DeviationRatioDb(0, 1e-9L)));
}

TEST(MeasureGain, GridHasAtLeast64PointsPerTap) {
  EXPECT_EQ(kit::GainGridIntervals(3), 65536);
  EXPECT_EQ(kit::GainGridIntervals(1024), 65536);
  EXPECT_EQ(kit::GainGridIntervals(2001), 128064);
}

// Large lists of every kind, shaped like real designs (a decaying, sign-
// alternating tail) so that the series reach a gain near 1.
// With `evenZero` the taps at even distances are zero (a Bracklow list).
std::vector<f80> TestTaps(std::size_t length, CoefPhase phase, bool evenZero = false) {
  std::vector<f80> h(length, 0);
  const std::size_t centre = length / 2;
  for (std::size_t n = centre; n < length; ++n) {
    const std::size_t k = n - centre;
    const f80 value = (k % 3 == 1 ? -1 : 1) * 0.6L / (1 + k) * std::cos(0.0123L * k * k);
    h[n] = (length % 2 == 1 && k == 0 && phase == CoefPhase::Shift90) || (evenZero && k % 2 == 0) ? 0 : value;
    const std::size_t mirror = length - 1 - n;
    if (mirror != n) h[mirror] = phase == CoefPhase::Shift90 ? -h[n] : h[n];
  }
  return h;
}

// Clenshaw's recurrence against the plain sum of one cosine or sine per
// term. Its rounding error grows with the length and, near 0 and 0.5 fs, with
// the square of it; 1e-14 is some 50 times what was seen at 2001 taps and
// far below any figure that is reported (six significant digits of a
// deviation of 1e-6 or more).
TEST(MeasureGain, RecurrenceAgreesWithTheDirectSum) {
  const f80 tolerance = 1e-14L;
  for (std::size_t length : {1000u, 1001u, 2001u, 70u, 9u})
    for (CoefPhase phase : {CoefPhase::Zero, CoefPhase::Shift90}) {
      SCOPED_TRACE(::testing::Message() << length << " taps, " << (phase == CoefPhase::Zero ? "zero" : "90"));
      const std::vector<f80> h = TestTaps(length, phase);
      f80 worst = 0;
      for (int i = 0; i <= 2000; ++i) {
        const f80 f = i / 4000.0L + (i % 7) * 1e-9L * (i < 2000);
        worst = std::max(worst, std::fabs(kit::SeriesAmplitude(h, phase, f) - kit::SeriesAmplitudeDirect(h, phase, f)));
      }
      EXPECT_LE(static_cast<double>(worst), static_cast<double>(tolerance));
    }
  for (std::size_t length : {1001u, 9u}) {
    SCOPED_TRACE(::testing::Message() << length << " taps, zero at even distances");
    const std::vector<f80> h = TestTaps(length, CoefPhase::Shift90, true);
    for (int i = 0; i <= 2000; ++i) {
      const f80 f = i / 4000.0L;
      EXPECT_LE(static_cast<double>(std::fabs(kit::SeriesAmplitude(h, CoefPhase::Shift90, f) -
                                              kit::SeriesAmplitudeDirect(h, CoefPhase::Shift90, f))),
                static_cast<double>(tolerance)) << f;
    }
  }
}

// The figures as the exports measured them until 1.1.0: the largest value on
// the grid of GainGridIntervals, each point summed in the extended format.
kit::MeasuredGain GridMaximum(const std::vector<f80>& h, CoefPhase phase, kit::Passband band) {
  const long intervals = kit::GainGridIntervals(h.size());
  kit::MeasuredGain m;
  f80 deviation = 0;
  for (long i = 0; i <= intervals; ++i) {
    const f80 f = static_cast<f80>(i) / (2 * intervals);
    const f80 g = std::fabs(kit::SeriesAmplitude(h, phase, f));
    if (g > m.peakGain) m.peakGain = g, m.peakFrequency = f;
    if (f >= band.low && f <= band.high) deviation = std::max(deviation, std::fabs(g - 1));
  }
  for (f80 edge : {band.low, band.high})
    deviation = std::max(deviation, std::fabs(std::fabs(kit::SeriesAmplitude(h, phase, edge)) - 1));
  m.passbandDeviation = deviation;
  return m;
}

// The refined extremes against the dense grid they replace, on seeded
// random filters of every kind: the figures never fall below the grid's
// (beyond the grid's own rounding) and exceed it by no more than the grid
// can miss between its points.
TEST(MeasureGain, RefinedExtremesNeverFallBelowTheGrid) {
  std::mt19937_64 random(20270103);
  std::uniform_real_distribution<double> unit(0, 1);
  const struct {
    std::size_t length;
    CoefPhase phase;
    bool evenZero;
  } kinds[] = {{40, CoefPhase::Zero, false},   {41, CoefPhase::Zero, false},  {64, CoefPhase::Shift90, false},
               {99, CoefPhase::Shift90, false}, {101, CoefPhase::Shift90, true}, {500, CoefPhase::Zero, false},
               {1001, CoefPhase::Shift90, true}, {9, CoefPhase::Zero, false}};
  for (const auto& kind : kinds)
    for (int trial = 0; trial < 3; ++trial) {
      std::vector<f80> h = TestTaps(kind.length, kind.phase, kind.evenZero);
      for (f80& v : h) v *= 1 + 0.01L * static_cast<f80>(unit(random) - 0.5);
      // Mirror again after the perturbation.
      for (std::size_t n = 0; n < h.size() / 2; ++n)
        h[n] = kind.phase == CoefPhase::Shift90 ? -h[h.size() - 1 - n] : h[h.size() - 1 - n];
      const f80 low = static_cast<f80>(0.4 * unit(random)), high = low + static_cast<f80>((0.5L - low) * unit(random));
      SCOPED_TRACE(::testing::Message() << kind.length << " taps, " << (kind.phase == CoefPhase::Zero ? "zero" : "90")
                                        << (kind.evenZero ? ", zero at even distances" : "") << ", trial " << trial
                                        << ", band " << static_cast<double>(low) << " ... " << static_cast<double>(high));
      const kit::MeasuredGain grid = GridMaximum(h, kind.phase, {low, high});
      const kit::MeasuredGain refined = kit::MeasureGain(h, kind.phase, kit::Passband{low, high});
      EXPECT_GE(refined.peakGain, grid.peakGain - 1e-15L);
      EXPECT_GE(*refined.passbandDeviation, *grid.passbandDeviation - 1e-15L);
      // Between grid points the gain moves by at most |A'| times half a
      // step, and |A'| <= m max |A| (Bernstein; m = length harmonics of pi f).
      const f80 miss = static_cast<f80>(kind.length) * kPi / (2 * kit::GainGridIntervals(h.size())) * refined.peakGain;
      EXPECT_LE(refined.peakGain - grid.peakGain, miss);
      EXPECT_LE(*refined.passbandDeviation - *grid.passbandDeviation, miss);
    }
}

TEST(MeasureGain, SameFiguresOnOneThreadAndOnAll) {
  const std::vector<f80> h = TestTaps(1001, CoefPhase::Shift90);
  const kit::Passband band{0.01L, 0.49L};
  const kit::MeasuredGain all = kit::MeasureGain(h, CoefPhase::Shift90, band, {true, 0});
  const kit::MeasuredGain one = kit::MeasureGain(h, CoefPhase::Shift90, band, {true, 1});
  EXPECT_EQ(all.peakGain, one.peakGain);
  EXPECT_EQ(all.peakFrequency, one.peakFrequency);
  EXPECT_EQ(*all.passbandDeviation, *one.passbandDeviation);
}

// A stop set before the call, or while the pool is at its points, ends the
// measurement by MeasureStopped; one never set leaves every bit as without it.
TEST(MeasureGain, AStopEndsItAndAnUnsetOneChangesNothing) {
  const std::vector<f80> h = TestTaps(1001, CoefPhase::Shift90);
  const kit::Passband band{0.01L, 0.49L};
  std::atomic<bool> stop{false};
  const kit::MeasuredGain plain = kit::MeasureGain(h, CoefPhase::Shift90, band);
  const kit::MeasuredGain heard = kit::MeasureGain(h, CoefPhase::Shift90, band, {}, &stop);
  EXPECT_EQ(heard.gridPoints, plain.gridPoints);
  EXPECT_EQ(heard.peakGain, plain.peakGain);
  EXPECT_EQ(heard.peakFrequency, plain.peakFrequency);
  EXPECT_EQ(*heard.passbandDeviation, *plain.passbandDeviation);
  EXPECT_EQ(*heard.passRippleDb, *plain.passRippleDb);

  stop = true;
  for (const int threads : {0, 1}) {
    SCOPED_TRACE(threads);
    EXPECT_THROW(kit::MeasureGain(h, CoefPhase::Shift90, band, {true, threads}, &stop), kit::MeasureStopped);
  }

  // 65536 taps take seconds on every core; the stop comes after 20 ms.
  const std::vector<f80> longTaps = TestTaps(65536, CoefPhase::Zero);
  stop = false;
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
  });
  EXPECT_THROW(kit::MeasureGain(longTaps, CoefPhase::Zero, kit::Passband{0, 0.2L}, {}, &stop), kit::MeasureStopped);
  stopper.join();
}

}  // namespace

namespace {

// A 90-degree filter whose taps at even distances from the centre are zero
// (bracklow's) has a gain symmetric about fs/4: its two highest maxima are
// equal, and the peak is reported at the lower one, as the figure promises.
TEST(MeasureGain, OfTwoEqualMaximaTheLowerFrequencyIsThePeaks) {
  std::mt19937 random(25);
  std::uniform_real_distribution<double> tap(-0.3, 0.3);
  for (int order : {8, 12, 36, 100, 252}) {
    SCOPED_TRACE(order);
    std::vector<f80> h(static_cast<std::size_t>(order) + 1, 0);
    for (int k = 1; k <= order / 2; k += 2) {
      const f80 v = tap(random);
      h[static_cast<std::size_t>(order / 2 + k)] = v;
      h[static_cast<std::size_t>(order / 2 - k)] = -v;
    }
    const kit::MeasuredGain m = kit::MeasureGain(h, CoefPhase::Shift90, kit::Passband{0.02L, 0.48L});
    EXPECT_LE(m.peakFrequency, 0.25L) << static_cast<double>(m.peakFrequency);
    // The mirror image of the peak is a maximum of the same height.
    const f80 mirror = 0.5L - m.peakFrequency;
    EXPECT_TRUE(NearL(std::fabs(kit::SeriesAmplitude(h, CoefPhase::Shift90, mirror)), m.peakGain, 1e-15L));
  }
}

}  // namespace
