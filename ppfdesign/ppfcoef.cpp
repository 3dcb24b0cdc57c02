#include "ppfdesign/ppfcoef.h"

#include <cmath>

#include "ppfdesign/kaiser.h"

namespace ppfdesign {

namespace {

constexpr f80 kTwoPi = 2 * common::kPi;

f80 Trig(bool shift90, f80 angle) { return shift90 ? std::sin(angle) : std::cos(angle); }

}  // namespace

PpfShape ShapeForOrder(int order, bool shift90) {
  return PpfShape{order / 2 + 1, shift90, order % 2 != 0};
}

bool BuildPpfTable(PpfTable& table, int order, f80 fc, f80 alpha, bool shift90) {
  const PpfShape shape = ShapeForOrder(order, shift90);
  const int m = shape.coefNum;
  const f80 half = shape.oddOrder ? static_cast<f80>(m) - 0.5L : static_cast<f80>(m - 1);
  for (int k = 0; k < m; ++k) table[k] = KaiserWindow(alpha, EntryDistance(shape, k), half);

  f80 sum = shape.oddOrder ? 2 * table[0] : table[0];
  for (int k = 1; k < m; ++k) sum += 2 * table[k];
  for (int k = 0; k < m; ++k) table[k] /= sum;

  // (2 pi fc) p, then trig times (2 c): the products are rounded in this
  // order, and the file shows every bit of the result.
  for (int k = 0; k < m; ++k) {
    table[k] = Trig(shift90, kTwoPi * fc * EntryDistance(shape, k)) * (2 * table[k]);
  }
  const f80 gain = PpfResponse(table, shape, fc);
  for (int k = 0; k < m; ++k) table[k] /= gain;
  return std::isfinite(gain) && gain != 0 && TableIsFinite(table, shape);
}

bool TableIsFinite(const PpfTable& table, const PpfShape& shape) {
  // Every partial sum of a response is bounded by the sum of the magnitudes
  // of its terms, so no response can overflow when this sum is finite.
  f80 magnitude = 0;
  for (int k = 0; k < shape.coefNum; ++k) magnitude += std::fabs(table[k]);
  return std::isfinite(2 * magnitude);
}

void AcceptPpfTable(PpfTable& table, const PpfShape& shape, f80 peakGain) {
  // A division per entry, not a product with 1 / peakGain: the two round
  // differently.
  for (int k = 0; k < shape.coefNum; ++k) table[k] /= peakGain;
}

f80 PpfResponse(const PpfTable& table, const PpfShape& shape, f80 f) {
  // w = 2 pi f once, then w p per term: the fast evaluation's error bound and
  // the file's bits both rest on this order, and on each term being
  // trig(angle) * (2 c[k]) rather than 2 * (trig(angle) * c[k]).
  const f80 w = kTwoPi * f;
  f80 sum = 0;
  int k = 0;
  if (!shape.oddOrder) {
    sum = table[0];
    k = 1;
  }
  for (; k < shape.coefNum; ++k) {
    sum += Trig(shape.shift90, w * EntryDistance(shape, k)) * (2 * table[k]);
  }
  return sum;
}

}  // namespace ppfdesign
