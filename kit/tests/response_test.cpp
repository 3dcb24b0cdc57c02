#include "kit/response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

using common::f80;
using common::kPi;

// H(f) of taps whose response is known in closed form, f in fs units.
struct ClosedForm {
  const char* what;
  std::vector<f80> taps;
  std::complex<f80> (*response)(f80 f);
};

const ClosedForm kClosedForms[] = {
    {"[1]: 1", {1}, [](f80) { return std::complex<f80>(1, 0); }},
    {"[0, 1]: a delay, e^{-i 2 pi f}",
     {0, 1},
     [](f80 f) { return std::complex<f80>(std::cos(2 * kPi * f), -std::sin(2 * kPi * f)); }},
    {"[1/2, 1/2]: cos(pi f) e^{-i pi f}",
     {0.5L, 0.5L},
     [](f80 f) { return std::cos(kPi * f) * std::complex<f80>(std::cos(kPi * f), -std::sin(kPi * f)); }},
    {"[-1/2, 0, 1/2]: -i sin(2 pi f) e^{-i 2 pi f}, i.e. (1 - e^{-i 4 pi f}) (-1/2)",
     {-0.5L, 0, 0.5L},
     [](f80 f) {
       return std::complex<f80>(0, -1) * std::sin(2 * kPi * f) *
              std::complex<f80>(std::cos(2 * kPi * f), -std::sin(2 * kPi * f));
     }},
};

TEST(FrequencyResponse, SmallFiltersKnownInClosedForm) {
  const std::vector<f80> freqs = {0, 0.0625L, 0.125L, 0.25L, 0.3L, 0.5L, 0.75L, -0.2L};
  for (const ClosedForm& c : kClosedForms) {
    SCOPED_TRACE(c.what);
    std::vector<f80> re(freqs.size()), im(freqs.size());
    kit::FrequencyResponse(c.taps, freqs, re, im);
    for (std::size_t k = 0; k < freqs.size(); ++k) {
      SCOPED_TRACE(static_cast<double>(freqs[k]));
      const std::complex<f80> want = c.response(freqs[k]);
      EXPECT_NEAR(static_cast<double>(re[k]), static_cast<double>(want.real()), 1e-18);
      EXPECT_NEAR(static_cast<double>(im[k]), static_cast<double>(want.imag()), 1e-18);
    }
  }
}

// Each point is summed on its own, two at a time or alone: the thread
// count and a point's neighbours change no bit.
TEST(FrequencyResponse, SameBitsOnOneThreadAndOnThePool) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> tap(-1, 1);
  std::vector<f80> taps(501);
  for (f80& t : taps) t = tap(random);
  std::vector<f80> freqs(4099);
  for (std::size_t k = 0; k < freqs.size(); ++k) freqs[k] = static_cast<f80>(k) / 8198;
  std::vector<f80> re(freqs.size()), im(freqs.size()), re1(freqs.size()), im1(freqs.size());
  kit::FrequencyResponse(taps, freqs, re, im);
  kit::FrequencyResponse(taps, freqs, re1, im1, {true, 1});
  EXPECT_EQ(re, re1);
  EXPECT_EQ(im, im1);
  // The odd last point alone gives what it gives among the others.
  std::vector<f80> one(1), oneIm(1);
  kit::FrequencyResponse(taps, std::span(freqs).subspan(1234, 1), one, oneIm, {true, 1});
  EXPECT_EQ(one[0], re[1234]);
  EXPECT_EQ(oneIm[0], im[1234]);
}

// Against the plain sum of h[n] (cos - i sin)(2 pi f n), term by term.
TEST(FrequencyResponse, AgreesWithThePlainSumToTheExtendedRounding) {
  std::mt19937_64 random(30);
  std::uniform_real_distribution<double> tap(-1, 1);
  std::vector<f80> taps(300);
  for (f80& t : taps) t = tap(random);
  const std::vector<f80> freqs = {0.01L, 0.123L, 0.25L, 0.4999L};
  std::vector<f80> re(freqs.size()), im(freqs.size());
  kit::FrequencyResponse(taps, freqs, re, im);
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    f80 x = 0, y = 0;
    for (std::size_t n = 0; n < taps.size(); ++n) {
      x += taps[n] * std::cos(2 * kPi * freqs[k] * static_cast<f80>(n));
      y -= taps[n] * std::sin(2 * kPi * freqs[k] * static_cast<f80>(n));
    }
    // 300 terms of magnitude up to 1; Horner's rotation by e^{-i 2 pi f}
    // gathers a rounding of 2^-64 a step, so the two differ by some
    // 300^2 2^-64 at most, a hundredth of what a double sum would.
    EXPECT_NEAR(static_cast<double>(re[k] - x), 0, 1e-15) << k;
    EXPECT_NEAR(static_cast<double>(im[k] - y), 0, 1e-15) << k;
  }
}

}  // namespace
