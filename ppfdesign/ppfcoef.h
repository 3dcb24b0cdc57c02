// The PPF half-table: generation from the Kaiser window, response, peak scan,
// acceptance and the coefficient file.
#pragma once

#include <array>

#include "common/numtext.h"

namespace ppfdesign {

using common::f80;

// Capacity of the half-table: order 2000 needs 1001 entries.
inline constexpr int kPpfCapacity = 1101;
inline constexpr int kMaxOrder = 2000;
using PpfTable = std::array<f80, kPpfCapacity>;

// The program's half-table. It keeps its values between runs; the plots read
// it after an accepted run.
extern PpfTable PpfCoef;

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

// The signed real amplitude response at f (fs units), summed in increasing k.
f80 PpfResponse(const PpfTable& table, const PpfShape& shape, f80 f);

// How responses on the scan grid and along the gain curves are evaluated.
// The fast way gives the same results bit for bit (it falls back to the
// direct sum wherever the outcome could differ); `threads` 0 means every
// core, 1 the calling thread alone.
struct Evaluation {
  bool fast = true;
  int threads = 0;
};
inline constexpr Evaluation kDirectEvaluation{false, 1};

// Scan grid: f_i = i / 100000 fs for i = 0 .. 50000.
inline constexpr int kScanLast = 50000;
inline constexpr long kScanDenominator = 100000;

struct PeakResult {
  f80 gain = 0;   // the largest response on the grid (0 when none is positive)
  int index = 0;  // the first grid index holding it
};

PeakResult ScanPeak(const PpfTable& table, const PpfShape& shape, Evaluation how = {});

// The grid index rounded to four decimals of fs: Round(i / 10) / 10000.
f80 DesignedCentre(int index);

// A peak gain above this refuses the design.
inline constexpr f80 kPeakLimit = 1.1L;

// Divides entries 0 .. coefNum - 1 by the peak gain.
void AcceptPpfTable(PpfTable& table, const PpfShape& shape, f80 peakGain);

enum class Deviation { None, Slight, Large };
// From d = peak gain - 1: above 0.00001 Large, above 0.000002 Slight.
Deviation DeviationOf(f80 peakGain);

// Writes "k-su.efc" with the entries as they stand (character "PPF").
void WritePpfCoefficientFile(const PpfTable& table, int order, const PpfShape& shape);

}  // namespace ppfdesign
