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

// A(f) at one point.
f80 AmplitudeAt(const Series& s, f80 f) {
  f80 out;
  AmplitudeBlock(s, &f, &out, 1);
  return out;
}

// The series' terms are a_j T(m_j x), T the cosine (zero phase) or the sine
// (90 degrees), m_j = m0 + j delta: m0 is 1 for odd harmonics and for an
// all-harmonic sine series (which leaves the zero centre out), 0 for an
// all-harmonic cosine series; delta is 2 for odd harmonics, 1 otherwise.
int FirstMultiple(const Series& s) { return s.oddHarmonics || s.phase == CoefPhase::Shift90 ? 1 : 0; }
int MultipleStep(const Series& s) { return s.oddHarmonics ? 2 : 1; }

// T(m x) for m = -1, 0, 1 from c = cos x and sn = sin x.
template <class R>
R TrigOfMultiple(bool cosine, int m, R c, R sn) {
  if (m == 0) return cosine ? R(1) : R(0);
  return cosine ? c : (m > 0 ? sn : -sn);
}

// Clenshaw's sum of sum c_j T((m0 + j delta) x) from b_0 and b_1 of the
// backward recurrence: b_0 T(m0 x) - b_1 T((m0 - delta) x), which is
// Finish above for the four series of MakeSeries.
template <class R>
R FinishAny(bool cosine, int m0, int delta, R b0, R b1, R c, R sn) {
  return b0 * TrigOfMultiple(cosine, m0, c, sn) - b1 * TrigOfMultiple(cosine, m0 - delta, c, sn);
}

// The first and second derivative of the amplitude with respect to x, for
// Newton's method on A' = 0: two more series of the same angles, A' with the
// other trigonometric function and coefficients +-m_j a_j, A'' with the same
// one and -m_j^2 a_j, summed by one recurrence each over the same alpha.
struct Derivatives {
  std::vector<f80> first, second;
  bool firstCosine = false;
};

Derivatives MakeDerivatives(const Series& s) {
  Derivatives d;
  const bool cosine = s.phase == CoefPhase::Zero;
  d.firstCosine = !cosine;
  const int m0 = FirstMultiple(s), delta = MultipleStep(s);
  for (std::size_t j = 0; j < s.a.size(); ++j) {
    const f80 m = static_cast<f80>(m0 + static_cast<long>(j) * delta);
    d.first.push_back((cosine ? -m : m) * s.a[j]);
    d.second.push_back(-m * m * s.a[j]);
  }
  return d;
}

// dA/dx and d2A/dx2 at f (fs units).
std::pair<f80, f80> DerivativesAt(const Series& s, const Derivatives& d, f80 f) {
  const Step st = StepAt(s, f);
  f80 p1 = 0, p2 = 0, q1 = 0, q2 = 0;
  for (std::size_t k = d.first.size(); k-- > 0;) {
    const f80 p = d.first[k] + st.alpha * p1 - p2;
    const f80 q = d.second[k] + st.alpha * q1 - q2;
    p2 = p1;
    p1 = p;
    q2 = q1;
    q1 = q;
  }
  const int m0 = FirstMultiple(s), delta = MultipleStep(s);
  return {FinishAny(d.firstCosine, m0, delta, p1, p2, st.c, st.sn),
          FinishAny(s.phase == CoefPhase::Zero, m0, delta, q1, q2, st.c, st.sn)};
}

// The amplitude in binary128 (113-bit significand, about 34 digits; the
// compiler's own software arithmetic, no library): the figures are
// deviations of 1e-8 and less from a gain of 1, which the extended format
// resolves to 5e-20 at best, and Clenshaw's recurrence near 0 and 0.5 fs
// loses a few more digits; here the sum errs by some 1e-30 and the figure is
// good to the last bit of the extended format it is stored in.
using f128 = __float128;

// pi as the sum of the extended pi and its remainder: good to about 1e-38.
const f128 kPi128 = static_cast<f128>(common::kPi) + static_cast<f128>(-5.016557612668332023557327080330757e-20L);

// cos and sin of 0 <= x <= pi: Taylor's series at x / 8, then three
// doublings.
void CosSin128(f128 x, f128& c, f128& s) {
  static const std::vector<f128> inverseFactorial = [] {
    std::vector<f128> v{1};
    for (int k = 1; k <= 30; ++k) v.push_back(v.back() / k);
    return v;
  }();
  const f128 y = x / 8, y2 = y * y;
  f128 sinSum = 0, cosSum = 0;
  for (int k = 29; k >= 1; k -= 2) sinSum = inverseFactorial[k] - y2 * sinSum;
  for (int k = 30; k >= 0; k -= 2) cosSum = inverseFactorial[k] - y2 * cosSum;
  // The alternating signs: Horner above sums 1/k! - y2 (1/(k+2)! - ...).
  s = y * sinSum;
  c = cosSum;
  for (int i = 0; i < 3; ++i) {
    const f128 s2 = 2 * s * c;
    c = 1 - 2 * s * s;
    s = s2;
  }
}

f128 Amplitude128Exact(const Series& s, const std::vector<f128>& a, f80 f) {
  const f128 x = (s.angleScale == common::kPi ? kPi128 : 2 * kPi128) * static_cast<f128>(f);
  f128 c, sn;
  CosSin128(x, c, sn);
  const f128 alpha = s.oddHarmonics ? 2 * (1 - 2 * sn * sn) : 2 * c;
  f128 b1 = 0, b2 = 0;
  for (std::size_t k = a.size(); k-- > 0;) {
    const f128 t = a[k] + alpha * b1 - b2;
    b2 = b1;
    b1 = t;
  }
  return FinishAny(s.phase == CoefPhase::Zero, FirstMultiple(s), MultipleStep(s), b1, b2, c, sn);
}

f80 Amplitude128(const Series& s, const std::vector<f128>& a, f80 f) {
  return static_cast<f80>(Amplitude128Exact(s, a, f));
}

// Coarse samples per period of the highest harmonic; each extremum of the
// gain lies between two samples of its own, eight samples from the next.
constexpr long kSamplesPerPeriod = 16;
constexpr int kNewtonSteps = 8;

// An extremum of A between the samples lo and hi (fs units) from the sample
// at f: Newton's method on A' from the vertex of the parabola through the
// three samples. Near the extremum A' is a first-order quantity, so its
// position comes out to a small multiple of the rounding of A' (an error in
// A of only its square); a step that leaves the bracket keeps the sample.
f80 RefineExtremum(const Series& s, const Derivatives& d, f80 lo, f80 f, f80 hi, f80 aLo, f80 a, f80 aHi) {
  f80 x = f;
  const f80 slopeLo = (a - aLo) / (f - lo), slopeHi = (aHi - a) / (hi - f);
  const f80 curvature = (slopeHi - slopeLo) / (hi - lo);
  if (curvature != 0) {
    const f80 vertex = (lo + f) / 2 - slopeLo / (2 * curvature);
    if (vertex > lo && vertex < hi) x = vertex;
  }
  for (int k = 0; k < kNewtonSteps; ++k) {
    const auto [d1, d2] = DerivativesAt(s, d, x);
    if (!(d2 != 0) || !std::isfinite(d1 / d2)) break;
    const f80 step = d1 / d2 / s.angleScale;
    const f80 next = x - step;
    if (!(next > lo && next < hi)) return f;
    x = next;
    if (std::fabs(step) <= 4 * common::kUnitRoundoff * (std::fabs(x) + (hi - lo))) break;
  }
  return x;
}

// Read before each point: a relaxed load beside a sum of thousands of terms.
bool StopAsked(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

}  // namespace

long GainGridIntervals(std::size_t length) {
  return std::max(65536L, 64L * static_cast<long>(length));
}

f80 SeriesAmplitude(std::span<const f80> taps, CoefPhase phase, f80 f) {
  return AmplitudeAt(MakeSeries(taps, phase), f);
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

std::vector<f80> GainDeviationsAt(std::span<const f80> taps, CoefPhase phase, std::span<const f80> frequencies,
                                  const Evaluation& evaluation) {
  const Series s = MakeSeries(taps, phase);
  const std::vector<f128> a128(s.a.begin(), s.a.end());
  std::vector<f80> out(frequencies.size());
  common::ParallelFor(
      0, static_cast<long>(frequencies.size()), 4,
      [&](long lo, long hi) {
        for (long k = lo; k < hi; ++k) {
          const f128 a = Amplitude128Exact(s, a128, frequencies[static_cast<std::size_t>(k)]);
          out[static_cast<std::size_t>(k)] = static_cast<f80>((a < 0 ? -a : a) - 1);
        }
      },
      evaluation.threads == 1 ? 1 : 0);
  return out;
}

MeasuredGain MeasureGain(std::span<const f80> taps, CoefPhase phase, std::optional<Passband> passband,
                         const Evaluation& evaluation, const std::atomic<bool>* stop) {
  const Series s = MakeSeries(taps, phase);
  const Derivatives derivatives = MakeDerivatives(s);
  const std::vector<f128> a128(s.a.begin(), s.a.end());
  const int threads = evaluation.threads == 1 ? 1 : 0;

  // The coarse samples: the highest harmonic's period is 1 / ((length - 1)
  // / 2) fs.
  const long intervals = std::max(64L, kSamplesPerPeriod / 4 * static_cast<long>(taps.size()));
  const long points = intervals + 1;
  const auto frequency = [intervals](long i) { return static_cast<f80>(i) / static_cast<f80>(2 * intervals); };
  std::vector<f80> amp(static_cast<std::size_t>(points));
  const long blockCount = (points + kBlock - 1) / kBlock;
  common::ParallelFor(
      0, blockCount, 64,
      [&](long lo, long hi) {
        for (long b = lo; b < hi && !StopAsked(stop); ++b) {
          const long first = b * kBlock;
          const int count = static_cast<int>(std::min<long>(kBlock, points - first));
          f80 f[kBlock];
          for (int j = 0; j < count; ++j) f[j] = frequency(first + j);
          AmplitudeBlock(s, f, &amp[static_cast<std::size_t>(first)], count);
        }
      },
      threads);
  if (StopAsked(stop)) throw MeasureStopped();

  // Where an extremum can be: every local maximum of |A| among the samples
  // (for the peak) and, inside the passband and next to it, every local
  // minimum too (|A| - 1 has its negative extrema there). Bernstein's
  // inequality bounds |A''| by m^2 max |A| (m the highest multiple of x), so
  // a maximum between samples exceeds the nearer sample by at most
  // m^2 h^2 / 8 of the peak (h the sample step in x): lower maxima cannot
  // hold the peak.
  const f80 h = s.angleScale / static_cast<f80>(2 * intervals);
  const f80 mTop = static_cast<f80>(FirstMultiple(s) + static_cast<long>(s.a.size()) * MultipleStep(s));
  const f80 rise = std::min<f80>(mTop * mTop * h * h / 8, 0.5L);
  f80 coarsePeak = 0;
  for (f80 v : amp) coarsePeak = std::max(coarsePeak, std::fabs(v));
  const f80 peakFloor = coarsePeak * (1 - 2 * rise / (1 - rise));
  const f80 step = frequency(1);
  const auto nearBand = [&](f80 f) { return passband && f >= passband->low - step && f <= passband->high + step; };
  std::vector<long> starts;
  for (long i = 1; i + 1 < points; ++i) {
    const f80 m = std::fabs(amp[i]), l = std::fabs(amp[i - 1]), r = std::fabs(amp[i + 1]);
    const bool band = nearBand(frequency(i));
    const bool isMax = m >= l && m >= r && m > 0 && (m >= peakFloor || band);
    const bool isMin = m <= l && m <= r && band;
    if (isMax || isMin) starts.push_back(i);
  }
  struct Found {
    f80 f = 0;
    f80 amplitude = 0;  // in the extended format, to choose what to sum exactly
  };
  std::vector<Found> found(starts.size());
  common::ParallelFor(
      0, static_cast<long>(starts.size()), 8,
      [&](long lo, long hi) {
        for (long k = lo; k < hi && !StopAsked(stop); ++k) {
          const long i = starts[static_cast<std::size_t>(k)];
          const f80 f = RefineExtremum(s, derivatives, frequency(i - 1), frequency(i), frequency(i + 1), amp[i - 1],
                                       amp[i], amp[i + 1]);
          found[static_cast<std::size_t>(k)] = {f, std::fabs(AmplitudeAt(s, f))};
        }
      },
      threads);
  if (StopAsked(stop)) throw MeasureStopped();

  // The candidates summed exactly: those within the extended sum's rounding
  // (generously bounded) of the best. The ends of the range and the edges of
  // the passband always count.
  f80 magnitude = 0;
  for (f80 v : s.a) magnitude += std::fabs(v);
  const f80 margin = 1e-14L * magnitude;
  struct Exact {
    f80 f;
    bool peak, band;
    f80 amplitude = 0;
  };
  std::vector<Exact> exact{{0, true, false}, {0.5L, true, false}};
  const auto inBand = [&](f80 f) { return passband && f >= passband->low && f <= passband->high; };
  f80 bestPeak = 0, bestDeviation = 0;
  for (const Found& x : found) {
    bestPeak = std::max(bestPeak, x.amplitude);
    if (inBand(x.f)) bestDeviation = std::max(bestDeviation, std::fabs(x.amplitude - 1));
  }
  if (passband) {
    exact.push_back({passband->low, false, true});
    exact.push_back({passband->high, false, true});
    for (const f80 edge : {passband->low, passband->high})
      bestDeviation = std::max(bestDeviation, std::fabs(std::fabs(AmplitudeAt(s, edge)) - 1));
  }
  for (const Found& x : found) {
    const bool peak = x.amplitude >= bestPeak - margin;
    const bool band = inBand(x.f) && std::fabs(x.amplitude - 1) >= bestDeviation - margin;
    if (peak || band) exact.push_back({x.f, peak, band});
  }
  common::ParallelFor(
      0, static_cast<long>(exact.size()), 4,
      [&](long lo, long hi) {
        for (long k = lo; k < hi && !StopAsked(stop); ++k) {
          Exact& e = exact[static_cast<std::size_t>(k)];
          e.amplitude = std::fabs(Amplitude128(s, a128, e.f));
        }
      },
      threads);
  if (StopAsked(stop)) throw MeasureStopped();

  MeasuredGain result;
  result.gridPoints = GainGridIntervals(taps.size()) + 1;
  result.peakFrequency = 0.5L;
  bool anyPeak = false;
  for (const Exact& e : exact)
    if (e.peak && (!anyPeak || e.amplitude > result.peakGain ||
                   (e.amplitude == result.peakGain && e.f < result.peakFrequency))) {
      anyPeak = true;
      result.peakGain = e.amplitude;
      result.peakFrequency = e.f;
    }
  if (passband) {
    f80 deviation = 0;
    for (const Exact& e : exact)
      if (e.band) deviation = std::max(deviation, std::fabs(e.amplitude - 1));
    // A gain that passes through 0 inside the passband deviates by 1 there.
    f80 previous = AmplitudeAt(s, passband->low);
    for (long i = 0; i <= points; ++i) {
      const f80 f = i < points ? frequency(i) : passband->high;
      if (i < points && !(f > passband->low && f < passband->high)) continue;
      const f80 v = i < points ? amp[static_cast<std::size_t>(i)] : AmplitudeAt(s, f);
      if ((v <= 0 && previous >= 0) || (v >= 0 && previous <= 0)) deviation = std::max(deviation, 1.0L);
      previous = v;
    }
    result.passbandDeviation = deviation;
    result.passRippleDb = PeakToPeakRippleDb(deviation);
  }
  return result;
}

}  // namespace kit
