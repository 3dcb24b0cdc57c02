#include "kit/response.h"

#include <algorithm>
#include <cmath>

#include "common/parallel.h"

namespace kit {
namespace {

// Two points at a time: the fastest on this machine's x87 (three or four
// spill the register stack).
constexpr int kResponseWays = 2;

// Horner's rule for kWays points side by side: each point's operations are
// those it would get alone, in the same order, so the values are the same;
// the points' independent chains of multiply-adds keep the x87 unit busy
// where one chain would wait on each result.
template <int kWays>
void HornerPoints(std::span<const f80> taps, const f80* freqs, f80* re, f80* im) {
  f80 c[kWays], s[kWays], x[kWays], y[kWays];
  const std::size_t last = taps.size() - 1;
  for (int j = 0; j < kWays; ++j) {
    const f80 angle = 2 * common::kPi * freqs[j];
    c[j] = std::cos(angle);
    s[j] = std::sin(angle);
    x[j] = taps[last];
    y[j] = 0;
  }
  // (x + i y) (c - i s) + h[n], written out: std::complex's product checks
  // for infinities at every step.
  for (std::size_t n = last; n-- > 0;) {
    const f80 h = taps[n];
    for (int j = 0; j < kWays; ++j) {
      const f80 nx = x[j] * c[j] + y[j] * s[j] + h;
      y[j] = y[j] * c[j] - x[j] * s[j];
      x[j] = nx;
    }
  }
  for (int j = 0; j < kWays; ++j) {
    re[j] = x[j];
    im[j] = y[j];
  }
}

}  // namespace

void FrequencyResponse(std::span<const f80> taps, std::span<const f80> freqs, std::span<f80> re, std::span<f80> im,
                       const Evaluation& evaluation) {
  const long count = static_cast<long>(freqs.size());
  // A point costs one complex multiply-add a tap: wake a thread for some
  // 20000 of them at least.
  const long minChunk = std::max(1L, 20000L / static_cast<long>(taps.size()));
  common::ParallelFor(
      0, count, minChunk,
      [&](long lo, long hi) {
        long k = lo;
        for (; k + kResponseWays <= hi; k += kResponseWays)
          HornerPoints<kResponseWays>(taps, &freqs[static_cast<std::size_t>(k)], &re[static_cast<std::size_t>(k)],
                                      &im[static_cast<std::size_t>(k)]);
        for (; k < hi; ++k)
          HornerPoints<1>(taps, &freqs[static_cast<std::size_t>(k)], &re[static_cast<std::size_t>(k)],
                          &im[static_cast<std::size_t>(k)]);
      },
      evaluation.threads);
}

}  // namespace kit
