#include "kit/gainmeasure.h"
#include "kit/gainmeasure_internal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/parallel.h"
#include "kit/taps.h"

namespace kit {

namespace {

// The half from the centre on as the coefficients of one of four series,
// with x = angleScale * f:
//   odd harmonics, zero phase:  A = sum a_k cos((2k+1) x)
//   odd harmonics, 90 degrees:  A = sum a_k sin((2k+1) x)
//   all harmonics, zero phase:  A = sum a_k cos(k x)
//   all harmonics, 90 degrees:  A = sum a_k sin((k+1) x)   (the zero centre left out)
// An even length gives odd harmonics of x = pi f (distances k + 1/2); an odd
// length all harmonics of x = 2 pi f, except a 90-degree list whose even
// distances are all zero (Bracklow), which is an odd-harmonic series of
// x = 2 pi f with half the terms. Each term's trigonometric factor y_k obeys
// y_{k+1} = alpha y_k - y_{k-1} with alpha = 2 cos of the step, which is what
// lets Clenshaw's recurrence sum the series with one trigonometric
// evaluation per point instead of one per term.
struct Series {
  bool oddHarmonics = false;
  f80 angleScale = common::kPi;
  CoefPhase phase = CoefPhase::Zero;
  std::vector<f80> a;
};

Series MakeSeries(std::span<const f80> taps, CoefPhase phase) {
  Series s;
  s.phase = phase;
  const std::size_t length = taps.size(), centre = CentreIndex(length);
  if (length % 2 == 0) {
    s.oddHarmonics = true;
    for (std::size_t n = centre; n < length; ++n) s.a.push_back(2 * taps[n]);
    return s;
  }
  s.angleScale = 2 * common::kPi;
  bool evenDistancesZero = phase == CoefPhase::Shift90;
  for (std::size_t n = centre + 2; n < length && evenDistancesZero; n += 2) evenDistancesZero = taps[n] == 0;
  if (evenDistancesZero) {
    s.oddHarmonics = true;
    for (std::size_t n = centre + 1; n < length; n += 2) s.a.push_back(2 * taps[n]);
    return s;
  }
  for (std::size_t n = centre; n < length; ++n) {
    if (n == centre) {
      if (phase == CoefPhase::Zero) s.a.push_back(taps[n]);
      continue;
    }
    s.a.push_back(2 * taps[n]);
  }
  return s;
}

struct Step {
  f80 alpha;  // 2 cos(step)
  f80 c, sn;  // cos and sin of x
};

Step StepAt(const Series& s, f80 f) {
  const f80 x = s.angleScale * f;
  const f80 c = std::cos(x), sn = std::sin(x);
  // The step is 2x for odd harmonics, x otherwise.
  const f80 alpha = s.oddHarmonics ? 2 * (c * c - sn * sn) : 2 * c;
  return {alpha, c, sn};
}

// From b0 = b_0 and b1 = b_1 of the backward recurrence to the sum.
f80 Finish(const Series& s, const Step& st, f80 b0, f80 b1) {
  if (s.oddHarmonics) return s.phase == CoefPhase::Zero ? st.c * (b0 - b1) : st.sn * (b0 + b1);
  return s.phase == CoefPhase::Zero ? b0 - b1 * st.c : b0 * st.sn;
}

// Two points at once: the recurrence of one point is a chain of dependent
// multiply-adds, and a second independent chain keeps the floating-point unit
// busy; two chains are what the eight x87 registers hold without spilling.
constexpr int kBlock = 2;

void AmplitudeBlock(const Series& s, const f80* f, f80* out, int count) {
  const f80* a = s.a.data();
  const std::size_t n = s.a.size();
  if (count == 2) {
    const Step s0 = StepAt(s, f[0]), s1 = StepAt(s, f[1]);
    const f80 alpha0 = s0.alpha, alpha1 = s1.alpha;
    f80 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t k = n; k-- > 0;) {
      const f80 ak = a[k];
      const f80 x = ak + alpha0 * x1 - x2;
      const f80 y = ak + alpha1 * y1 - y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
    }
    out[0] = Finish(s, s0, x1, x2);
    out[1] = Finish(s, s1, y1, y2);
    return;
  }
  for (int j = 0; j < count; ++j) {
    const Step st = StepAt(s, f[j]);
    f80 b1 = 0, b2 = 0;
    for (std::size_t k = n; k-- > 0;) {
      const f80 t = a[k] + st.alpha * b1 - b2;
      b2 = b1;
      b1 = t;
    }
    out[j] = Finish(s, st, b1, b2);
  }
}

f80 GridFrequency(long i, long intervals) { return static_cast<f80>(i) / static_cast<f80>(2 * intervals); }

}  // namespace

long GainGridIntervals(std::size_t length) {
  return std::max(65536L, 64L * static_cast<long>(length));
}

f80 SeriesAmplitude(std::span<const f80> taps, CoefPhase phase, f80 f) {
  const Series s = MakeSeries(taps, phase);
  f80 out;
  AmplitudeBlock(s, &f, &out, 1);
  return out;
}

f80 SeriesAmplitudeDirect(std::span<const f80> taps, CoefPhase phase, f80 f) {
  const std::size_t length = taps.size(), centre = CentreIndex(length);
  const bool odd = length % 2 == 1;
  f80 sum = 0;
  for (std::size_t n = centre; n < length; ++n) {
    const f80 distance = odd ? static_cast<f80>(n - centre) : static_cast<f80>(n - centre) + 0.5L;
    const f80 angle = 2 * common::kPi * f * distance;
    const f80 weight = odd && n == centre ? taps[n] : 2 * taps[n];
    sum += weight * (phase == CoefPhase::Zero ? std::cos(angle) : std::sin(angle));
  }
  return sum;
}

f80 DeviationRatioDb(f80 exact, f80 quantised) {
  if (quantised == exact) return 0;
  if (exact == 0) return std::numeric_limits<f80>::infinity();
  return 20 * std::log10(quantised / exact);
}

f80 PeakToPeakRippleDb(f80 deviation) {
  if (!(deviation < 1)) return std::numeric_limits<f80>::infinity();
  return 20 * std::log10((1 + deviation) / (1 - deviation));
}

MeasuredGain MeasureGain(std::span<const f80> taps, CoefPhase phase, std::optional<Passband> passband,
                         const Evaluation& evaluation) {
  const Series s = MakeSeries(taps, phase);
  const long intervals = GainGridIntervals(taps.size());
  const long points = intervals + 1;
  std::vector<f80> gain(static_cast<std::size_t>(points));
  const auto blocks = [&](long lo, long hi) {
    for (long b = lo; b < hi; ++b) {
      const long first = b * kBlock;
      const int count = static_cast<int>(std::min<long>(kBlock, points - first));
      f80 f[kBlock];
      for (int j = 0; j < count; ++j) f[j] = GridFrequency(first + j, intervals);
      f80* out = &gain[static_cast<std::size_t>(first)];
      AmplitudeBlock(s, f, out, count);
      for (int j = 0; j < count; ++j) out[j] = std::fabs(out[j]);
    }
  };
  const long blockCount = (points + kBlock - 1) / kBlock;
  if (evaluation.threads == 1)
    blocks(0, blockCount);
  else
    common::ParallelFor(0, blockCount, 64, blocks);

  MeasuredGain result;
  result.gridPoints = points;
  for (long i = 0; i < points; ++i)
    if (gain[static_cast<std::size_t>(i)] > result.peakGain) {
      result.peakGain = gain[static_cast<std::size_t>(i)];
      result.peakFrequency = GridFrequency(i, intervals);
    }
  if (passband) {
    // The edges themselves count: an equiripple passband reaches its
    // deviation there, between grid points.
    f80 deviation = std::max(std::fabs(std::fabs(SeriesAmplitude(taps, phase, passband->low)) - 1),
                             std::fabs(std::fabs(SeriesAmplitude(taps, phase, passband->high)) - 1));
    for (long i = 0; i < points; ++i) {
      const f80 f = GridFrequency(i, intervals);
      if (f >= passband->low && f <= passband->high)
        deviation = std::max(deviation, std::fabs(gain[static_cast<std::size_t>(i)] - 1));
    }
    result.passbandDeviation = deviation;
    result.passRippleDb = PeakToPeakRippleDb(deviation);
  }
  return result;
}

}  // namespace kit
