#include "shiftersim/waves.h"

#include <cmath>

namespace shiftersim {
namespace {

// The waves were written with pi as 3.14159265358979323851L; that literal is
// the extended pi.
static_assert(3.14159265358979323851L == common::kPi);
using common::kPi;
constexpr f80 kSineRate = 0.05L;
constexpr f80 kSweepDivisor = 2000.0L;
constexpr f80 kTriangleStep = 0.0625L;
constexpr f80 kWeight3 = 0.195L;
constexpr f80 kWeight5 = 0.0325L;
// 2 pi / 50, 3 x 2 pi / 50 and 5 x 2 pi / 50, as literals: 3 * 2 * kPi / 50
// would round to a different last bit of the second.
constexpr f80 kOmega1 = 0.125663706143591729535L;
constexpr f80 kOmega3 = 0.376991118430775188605L;
constexpr f80 kOmega5 = 0.628318530717958647703L;

}  // namespace

std::optional<f80> WaveGenerator::Sample(int w, int i) {
  const f80 x = static_cast<f80>(i);
  switch (w) {
    case 0:
      return i == 50 ? 1.0L : 0.0L;
    case 1:
      return (i % 50) <= 25 ? 0.0L : 1.0L;
    case 2:
      return std::sin((x - 100.0L) * kPi * kSineRate);
    case 3: {
      const int k = (i + 16) % 64;
      if (k < 32) {
        triangle_ = triangle_ + kTriangleStep;
      } else {
        triangle_ = triangle_ - kTriangleStep;
      }
      return triangle_;
    }
    case 4:
      // Both products as written: x * kPi * x / 2000 differs in the last bit
      // at about a third of the samples.
      return std::sin((x * kPi) * (x / kSweepDivisor));
    case 5: {
      const f80 t = x - 100.0L;
      return std::cos(t * kOmega1) - kWeight3 * std::cos(t * kOmega3) +
             kWeight5 * std::cos(t * kOmega5);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace shiftersim
