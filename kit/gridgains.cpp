#include "kit/gridgains.h"

#include <algorithm>
#include <cmath>

#include "common/parallel.h"
#include "kit/analysis.h"

namespace kit {

namespace {

struct Cx {
  f80 re = 0, im = 0;
};
Cx Mul(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// The whole number nearest x (|x| < 2^62), without the library's rounding
// call and its save of the floating-point state.
f80 Nearest(f80 x) { return static_cast<f80>(static_cast<long long>(x < 0 ? x - 0.5L : x + 0.5L)); }

// A factor x split for TurnsOf: a head of 30 bits, whose product with a whole
// number below 2^34 is exact, and the small rest.
struct Split {
  f80 head = 0, rest = 0;
};
Split SplitOf(f80 x) {
  if (x == 0) return {};
  const int scale = 29 - std::ilogb(x);
  const f80 head = std::ldexp(Nearest(std::ldexp(x, scale)), -scale);
  return {head, x - head};
}

// x * n in turns, less whole turns: within about 1/2 of zero, with hardly a
// rounding (the head's product is exact, the rest's is small).
f80 TurnsOf(const Split& x, unsigned long long n) {
  const f80 nn = static_cast<f80>(n);
  f80 whole = x.head * nn;
  whole -= Nearest(whole);
  const f80 t = whole + x.rest * nn;
  return t - Nearest(t);
}

// e^{i 2 pi t}: the quarter turns are taken off exactly first, so that the
// library's sine and cosine run on their own range (beyond pi / 4 they reduce
// the argument again, the dearest part of the call).
Cx Rotation(f80 t) {
  t -= Nearest(t);
  const f80 q = Nearest(4 * t);
  long double s, c;
  ::sincosl(2 * common::kPi * (t - q / 4), &s, &c);
  switch (static_cast<int>(q)) {
    case 1: return {-s, c};
    case -1: return {s, -c};
    case 2:
    case -2: return {-c, -s};
    default: return {c, s};
  }
}

// In place, length a power of two: X[k] = sum x[j] e^{-i 2 pi j k / n}
// (inverse: e^{+i ...}, unscaled). Every twiddle is computed on its own, not
// by repeated multiplication, so the error does not grow along a stage.
void Fft(std::vector<Cx>& x, const std::vector<Cx>& twiddles, bool inverse, int threads) {
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each stage's n / 2 butterflies are independent: spread over the pool
  // whatever the stage (its last has a single block of n).
  Cx* const data = x.data();
  const Cx* const tw = twiddles.data();
  int shift = 0;
  for (std::size_t len = 2; len <= n; len <<= 1, ++shift) {
    const std::size_t half = len / 2, step = n / len;
    common::ParallelFor(
        0, static_cast<long>(n / 2), 4096,
        [=](long lo, long hi) {
          for (auto t = static_cast<std::size_t>(lo); t < static_cast<std::size_t>(hi); ++t) {
            const std::size_t k = t & (half - 1), i = ((t >> shift) << (shift + 1)) + k;
            const Cx w = tw[k * step];
            const Cx v = inverse ? Cx{data[i + half].re * w.re + data[i + half].im * w.im,
                                      data[i + half].im * w.re - data[i + half].re * w.im}
                                 : Mul(data[i + half], w);
            const Cx u = data[i];
            data[i] = {u.re + v.re, u.im + v.im};
            data[i + half] = {u.re - v.re, u.im - v.im};
          }
        },
        threads);
  }
}

}  // namespace

std::vector<f80> ChirpGains(std::span<const f80> taps, f80 f0, f80 f1, int points, const Evaluation& evaluation) {
  points = std::max(points, 2);
  const std::size_t count = taps.size(), m = static_cast<std::size_t>(points);
  std::vector<f80> gains(m, 0);
  if (count == 0) return gains;
  const f80 d = (f1 - f0) / static_cast<f80>(m - 1);
  // X(f0 + k d) = sum_n h[n] e^{-i 2 pi (f0 + k d) n}; with
  // n k = (n^2 + k^2 - (k - n)^2) / 2 it is e^{-i pi d k^2} times the
  // convolution of a[n] = h[n] e^{-i 2 pi (f0 n + d n^2 / 2)} with
  // b[j] = e^{i pi d j^2}, and only its modulus is wanted.
  std::size_t size = 1;
  while (size < count + m - 1) size <<= 1;
  std::vector<Cx> twiddles(size / 2);
  const int threads = evaluation.threads;
  common::ParallelFor(
      0, static_cast<long>(size / 2), 1024,
      [&](long lo, long hi) {
        for (long j = lo; j < hi; ++j)
          twiddles[j] = Rotation(-static_cast<f80>(j) / static_cast<f80>(size));
      },
      threads);
  std::vector<Cx> a(size), b(size);
  const Split halfStep = SplitOf(d / 2), start = SplitOf(f0);
  common::ParallelFor(
      0, static_cast<long>(std::max(count, m)), 1024,
      [&](long lo, long hi) {
        for (long i = lo; i < hi; ++i) {
          const auto n = static_cast<unsigned long long>(i);
          const f80 chirp = TurnsOf(halfStep, n * n);
          if (n < count) {
            const Cx r = Rotation(-(TurnsOf(start, n) + chirp));
            a[n] = {taps[n] * r.re, taps[n] * r.im};
          }
          const Cx c = Rotation(chirp);
          if (n < m) b[n] = c;
          if (n > 0 && n < count) b[size - n] = c;
        }
      },
      threads);
  Fft(a, twiddles, false, threads);
  Fft(b, twiddles, false, threads);
  common::ParallelFor(
      0, static_cast<long>(size), 4096,
      [&](long lo, long hi) {
        for (long i = lo; i < hi; ++i) a[i] = Mul(a[i], b[i]);
      },
      threads);
  Fft(a, twiddles, true, threads);
  const f80 scale = static_cast<f80>(size);
  for (std::size_t k = 0; k < m; ++k) gains[k] = std::hypot(a[k].re, a[k].im) / scale;
  return gains;
}

bool GridTransformed(std::size_t taps, int points, const Evaluation& evaluation) {
  return evaluation.fast && (static_cast<double>(taps) / 2 + 1) * std::max(points, 2) > kGridDirectTerms;
}

std::vector<f80> GridGains(std::span<const f80> taps, CoefPhase phase, f80 f0, f80 f1, int points,
                           const Evaluation& evaluation) {
  if (!GridTransformed(taps.size(), points, evaluation))
    return Gains(taps, phase, FrequencyGrid(f0, f1, points), evaluation);
  // The amplitude reads the taps in mirrored pairs: the part of them that
  // breaks the symmetry does not enter, so it is taken off first.
  const std::size_t count = taps.size();
  std::vector<f80> mirrored(count);
  for (std::size_t n = 0; n < count; ++n) {
    const f80 mirror = taps[count - 1 - n];
    mirrored[n] = phase == CoefPhase::Zero ? (taps[n] + mirror) / 2 : (taps[n] - mirror) / 2;
  }
  return ChirpGains(mirrored, f0, f1, points, evaluation);
}

}  // namespace kit
