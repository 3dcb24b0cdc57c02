#include "ppfdesign/kaiser.h"

#include <cmath>

namespace ppfdesign {

f80 BesselI0(f80 x) {
  // i! and (x/2)^i are built up one factor per term. Forming each afresh from
  // 1 would repeat the same chain of products, so the values are the same
  // bits either way; this way costs 100 products instead of 5050.
  const f80 half = x / 2;
  f80 sum = 1;
  f80 factorial = 1;
  f80 power = 1;
  for (int i = 1; i <= 100; ++i) {
    factorial *= i;
    power *= half;
    // The quotient is squared, not power^2 / factorial^2 formed apart: the
    // two round differently, and every bit of the window reaches the file.
    const f80 term = power / factorial;
    sum += term * term;
  }
  return sum;
}

f80 KaiserWindow(f80 alpha, f80 pos, f80 half) {
  const f80 r = pos / half;
  const f80 s = std::sqrt(1 - r * r);
  return BesselI0(alpha * s) / BesselI0(alpha);
}

}  // namespace ppfdesign
