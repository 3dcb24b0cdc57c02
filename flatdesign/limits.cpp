#include "flatdesign/limits.h"

namespace flatdesign {

void LimitTable::Build() {
  static constexpr std::int32_t kOrders[kRows - 1] = {
      4,  6,  8,  10, 12, 14, 16, 18,  20,  22,  24,  26,  28,  30,  32,  34,  36,
      38, 40, 44, 50, 54, 60, 70, 80, 90, 100, 120, 150, 200, 250, 300, 400, 500};
  // Long double literals: each width is the extended value nearest its decimal.
  static constexpr f80 kPassbands[kRows - 1] = {
      0.01L,  0.043L, 0.085L, 0.125L, 0.166L, 0.2L,   0.228L, 0.253L, 0.274L,
      0.292L, 0.307L, 0.321L, 0.332L, 0.343L, 0.352L, 0.36L,  0.368L, 0.375L,
      0.381L, 0.391L, 0.404L, 0.411L, 0.42L,  0.431L, 0.44L,  0.446L, 0.452L,
      0.46L,  0.468L, 0.476L, 0.48L,  0.484L, 0.487L, 0.49L};
  for (int r = 1; r < kRows; ++r) limitOrders_[r] = kOrders[r - 1];
  for (int r = 1; r < kRows; ++r) limitPassbands_[r] = kPassbands[r - 1];
}

f80 LimitTable::PassbandLimitForOrder(std::int32_t n) const {
  int j = 0;
  for (int r = kRows - 1; r >= 1; --r) {
    if (n <= limitOrders_[r]) j = r;
  }
  if (n > 500) return 0.25L;
  if (n == limitOrders_[j]) return limitPassbands_[j] / 2;
  // For n below the first row j is 1 and row 0 holds 0, so neither
  // difference can overflow.
  const std::int32_t num = n - limitOrders_[j - 1];
  const std::int32_t den = limitOrders_[j] - limitOrders_[j - 1];
  const f80 p = (limitPassbands_[j] - limitPassbands_[j - 1]) * static_cast<f80>(num) /
                    static_cast<f80>(den) +
                limitPassbands_[j - 1];
  return p / 2;
}

f80 LimitTable::OrderLimitForPassband(f80 halfWidth) const {
  const f80 y = halfWidth * 2;
  int k = 0;
  for (int r = kRows - 1; r >= 1; --r) {
    if (y <= limitPassbands_[r]) k = r;
  }
  // The cut is 0.489, below the last row's 0.49: widths between the two get
  // 500, not a size interpolated towards it. Written as !(y <= ...) so that
  // a NaN width lands here too.
  if (!(y <= 0.489L)) return 500;
  if (y == limitPassbands_[k]) return static_cast<f80>(limitOrders_[k]);
  return static_cast<f80>(limitOrders_[k - 1]) +
         static_cast<f80>(limitOrders_[k] - limitOrders_[k - 1]) * (y - limitPassbands_[k - 1]) /
             (limitPassbands_[k] - limitPassbands_[k - 1]);
}

}  // namespace flatdesign
