#include "kit/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

Ticks NiceTicks(double low, double high, int maxTicks) {
  Ticks t;
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return t;
  maxTicks = std::max(maxTicks, 2);
  const double rough = (high - low) / (maxTicks - 1);
  int exponent = static_cast<int>(std::floor(std::log10(rough)));
  double step = 0;
  // The power of ten is found by logarithm; rounding can leave it one off,
  // so the mantissas are tried across three decades.
  for (int e = exponent - 1; e <= exponent + 1 && step == 0; ++e)
    for (int m : {1, 2, 5}) {
      const double candidate = m * std::pow(10.0, e);
      if (std::floor(high / candidate) - std::ceil(low / candidate) + 1 <= maxTicks) {
        step = candidate;
        exponent = e;
        break;
      }
    }
  if (step == 0) step = 10 * std::pow(10.0, exponent + 1), exponent += 2;
  t.step = step;
  // Multiples of the step, each computed from its integer index: 0 is 0
  // exactly, and no error accumulates along the axis.
  for (double k = std::ceil(low / step); k * step <= high; ++k) t.values.push_back(k == 0 ? 0.0 : k * step);
  const double largest = std::max(std::fabs(low), std::fabs(high));
  char format[16];
  if (largest >= 1e-5 && largest < 1e7 && exponent >= -5) {
    std::snprintf(format, sizeof format, "%%.%df", std::max(0, -exponent));
  } else {
    // Far from 1: the mantissa's digits down to the step's.
    const int digits = std::max(0, static_cast<int>(std::floor(std::log10(largest))) - exponent);
    std::snprintf(format, sizeof format, "%%.%de", std::min(digits, 15));
  }
  t.labelFormat = format;
  return t;
}

}  // namespace kit
