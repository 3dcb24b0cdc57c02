// The PPF half-table: its shape, its generation from the Kaiser window and
// its amplitude response.
#pragma once

#include <array>

#include "common/extended.h"

namespace ppfdesign {

using common::f80;

// Capacity of the half-table: order 2000 needs 1001 entries.
inline constexpr int kPpfCapacity = 1101;
inline constexpr int kMaxOrder = 2000;
using PpfTable = std::array<f80, kPpfCapacity>;

// What a run's table looks like: entries 0 .. coefNum - 1, listed from the
// centre outward; the 90-degree type pairs +c[k] with -c[k].
struct PpfShape {
  int coefNum = 1;
  bool shift90 = false;
  bool oddOrder = false;
};

// coefNum = order div 2 + 1.
PpfShape ShapeForOrder(int order, bool shift90);

// Distance of entry k from the centre, in taps: k for even order, k + 1/2 for
// odd order.
inline f80 EntryDistance(const PpfShape& shape, int k) {
  return shape.oddOrder ? static_cast<f80>(k) + 0.5L : static_cast<f80>(k);
}

// Fills entries 0 .. coefNum - 1 with the Kaiser window (order >= 1), scales
// it to unit tap sum, shifts it to fc (fs units) by a cosine (zero phase) or
// a sine (90 degrees) and scales it to a gain of 1 at fc. Returns false when
// some entry or the centre gain is not a finite number (an overflowing alpha,
// a centre gain of 0): the table must then not be used.
bool BuildPpfTable(PpfTable& table, int order, f80 fc, f80 alpha, bool shift90);

// True when every entry is finite and no response of the table can overflow.
bool TableIsFinite(const PpfTable& table, const PpfShape& shape);

// Divides entries 0 .. coefNum - 1 by the peak gain.
void AcceptPpfTable(PpfTable& table, const PpfShape& shape, f80 peakGain);

// The signed real amplitude response at f (fs units), summed in increasing k.
f80 PpfResponse(const PpfTable& table, const PpfShape& shape, f80 f);

}  // namespace ppfdesign
