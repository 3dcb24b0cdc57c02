#include "kit/gridgains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "kit/analysis.h"

namespace {

using common::CoefPhase;
using common::f80;

// Mirrored taps of a windowed ideal low-pass (zero phase) or differentiator-
// like 90-degree filter, with a pseudo-random ripple so that no symmetry of
// the grid hides an error.
std::vector<f80> Taps(std::size_t count, CoefPhase phase, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
  std::vector<f80> h(count);
  const f80 c = (static_cast<f80>(count) - 1) / 2;
  for (std::size_t n = 0; n < (count + 1) / 2; ++n) {
    const f80 x = static_cast<f80>(n) - c;
    const f80 window = 0.5L + 0.5L * std::cos(common::kPi * x / (c + 1));
    f80 v = (x == 0 ? 0.5L : std::sin(common::kPi * x / 2) / (common::kPi * x)) * window + jitter(random);
    if (phase == CoefPhase::Shift90 && 2 * n + 1 == count) v = 0;
    h[n] = v;
    h[count - 1 - n] = phase == CoefPhase::Zero ? v : -v;
  }
  return h;
}

// The transform against the plain sum, at every point of grids of several
// spans and lengths: within the plain sum's own error bound.
TEST(GridGains, TheTransformAgreesWithThePlainSumWithinItsBound) {
  const struct {
    const char* name;
    std::size_t taps;
    CoefPhase phase;
    f80 f0, f1;
    int points;
  } cases[] = {
      {"one tap", 1, CoefPhase::Zero, 0, 0.5L, 9},
      {"four taps", 4, CoefPhase::Zero, 0, 0.5L, 33},
      {"odd zero phase, whole range", 301, CoefPhase::Zero, 0, 0.5L, 2401},
      {"even 90 degrees, whole range", 512, CoefPhase::Shift90, 0, 0.5L, 4097},
      {"odd 90 degrees, a zoom", 1001, CoefPhase::Shift90, 0.1234567L, 0.1301L, 1500},
      {"more taps than points", 4096, CoefPhase::Zero, 0.2L, 0.3L, 700},
      {"long file", 16384, CoefPhase::Zero, 0, 0.5L, 8193},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<f80> h = Taps(c.taps, c.phase, static_cast<unsigned>(c.taps));
    const std::vector<f80> grid = kit::FrequencyGrid(c.f0, c.f1, c.points);
    const std::vector<f80> plain = kit::Gains(h, c.phase, grid);
    const std::vector<f80> fast = kit::ChirpGains(h, c.f0, c.f1, c.points);
    ASSERT_EQ(fast.size(), plain.size());
    const f80 bound = 2 * kit::AmplitudeErrorBound(h);
    f80 worst = 0;
    for (std::size_t k = 0; k < plain.size(); ++k) worst = std::max(worst, std::fabs(fast[k] - plain[k]));
    EXPECT_LE(worst, bound) << "worst difference " << static_cast<double>(worst);
  }
}

// Below the size where the transform pays, and on the plain evaluation, the
// values are the plain sum's bit for bit; above it, the transform's.
TEST(GridGains, SmallCurvesAndThePlainEvaluationAreThePlainSum) {
  const std::vector<f80> small = Taps(1001, CoefPhase::Shift90, 7);
  const std::vector<f80> grid = kit::FrequencyGrid(0, 0.5L, 4004);
  EXPECT_EQ(kit::GridGains(small, CoefPhase::Shift90, 0, 0.5L, 4004), kit::Gains(small, CoefPhase::Shift90, grid));
  const std::vector<f80> large = Taps(8192, CoefPhase::Zero, 8);
  const std::vector<f80> wide = kit::FrequencyGrid(0, 0.5L, 3000);
  ASSERT_GT(4097.0 * 3000, kit::kGridDirectTerms);
  // The plain formula, on every core (the same bits as on one).
  const common::Evaluation plain{false, 0};
  EXPECT_EQ(kit::GridGains(large, CoefPhase::Zero, 0, 0.5L, 3000, plain), kit::Gains(large, CoefPhase::Zero, wide, plain));
  EXPECT_EQ(kit::GridGains(large, CoefPhase::Zero, 0, 0.5L, 3000), kit::ChirpGains(large, 0, 0.5L, 3000));
}

// A file's rounding may break the mirror slightly: the amplitude reads only
// the mirrored part, and so does the transform.
TEST(GridGains, TheUnmirroredPartOfTheTapsDoesNotEnter) {
  std::vector<f80> h = Taps(4001, CoefPhase::Shift90, 9);
  for (std::size_t n = 0; n < h.size(); n += 3) h[n] += 1e-13L;
  const std::vector<f80> grid = kit::FrequencyGrid(0, 0.5L, 3000);
  const std::vector<f80> plain = kit::Gains(h, CoefPhase::Shift90, grid);
  const std::vector<f80> fast = kit::GridGains(h, CoefPhase::Shift90, 0, 0.5L, 3000);
  const f80 bound = 2 * kit::AmplitudeErrorBound(h);
  for (std::size_t k = 0; k < grid.size(); ++k) ASSERT_LE(std::fabs(fast[k] - plain[k]), bound) << k;
}

}  // namespace
