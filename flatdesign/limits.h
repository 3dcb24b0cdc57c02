// The convergence limits of the flat-response designs: for each design size,
// the narrowest passband for which the exchange iteration still settles.
#pragma once

#include <array>
#include <cstdint>

#include "common/numtext.h"

namespace flatdesign {

using common::f80;

// Pairs of (designN, smallest passband width in fs units), rows 1..34 of
// increasing size; row 0 stays (0, 0) and anchors the interpolation below the
// first row.
class LimitTable {
 public:
  static constexpr int kRows = 35;

  // Fills rows 1..34 (done by FormCreate; until then every row is 0).
  void Build();

  // Half of the smallest passband width (fs units) for a design of size n,
  // interpolated linearly between rows; 0.25 above the table. Any n answers,
  // including the odd, negative and oversized ones of refused orders.
  f80 PassbandLimitForOrder(std::int32_t n) const;

  // The largest design size, not rounded, whose smallest passband width is
  // twice halfWidth (fs units); 500 from a width of 0.489 upwards.
  f80 OrderLimitForPassband(f80 halfWidth) const;

  const std::array<std::int32_t, kRows>& LimitOrders() const { return limitOrders_; }
  const std::array<f80, kRows>& LimitPassbands() const { return limitPassbands_; }

 private:
  std::array<std::int32_t, kRows> limitOrders_{};
  std::array<f80, kRows> limitPassbands_{};
};

}  // namespace flatdesign
