#include "ppfdesign/peakscan.h"

#include <algorithm>
#include <vector>

#include "common/numtext.h"
#include "common/parallel.h"
#include "ppfdesign/fastresponse.h"

namespace ppfdesign {

namespace {

// The first strict maximum above 0 among the given values, as the scan
// defines it.
void Consider(PeakResult& best, f80 value, int index) {
  if (value > best.gain) {
    best.gain = value;
    best.index = index;
  }
}

// i / 100000 as one division: (i / 10) / 10000 or i * 1e-5 would round
// differently and move the grid.
f80 GridFrequency(long i) { return static_cast<f80>(i) / kScanDenominator; }

// Grid points per thread at the least: enough work to pay for starting it.
// A fast point costs about one multiply-add per entry, so the chunk holds
// some 200000 of them (and never fewer than 500 points).
long MinChunk(const PpfShape& shape) { return std::max(500L, 200000L / shape.coefNum); }

PeakResult DirectScan(const PpfTable& table, const PpfShape& shape, int threads) {
  if (threads == 1) {
    PeakResult best;
    for (int i = 0; i <= kScanLast; ++i) Consider(best, PpfResponse(table, shape, GridFrequency(i)), i);
    return best;
  }
  std::vector<f80> values(kScanLast + 1);
  common::ParallelFor(0, kScanLast + 1, 500, [&](long lo, long hi) {
    for (long i = lo; i < hi; ++i) values[i] = PpfResponse(table, shape, GridFrequency(i));
  }, threads);
  PeakResult best;
  for (int i = 0; i <= kScanLast; ++i) Consider(best, values[i], i);
  return best;
}

// Only the points whose approximate value lies within twice the error bound
// of the approximate maximum can hold the true first maximum; those alone are
// summed directly, in grid order.
PeakResult FastScan(const PpfTable& table, const PpfShape& shape, const FastResponse& fast,
                    int threads) {
  std::vector<double> approx(kScanLast + 1);
  common::ParallelFor(0, kScanLast + 1, MinChunk(shape), [&](long lo, long hi) {
    fast.Evaluate(lo, hi, kScanDenominator, approx.data() + lo);
  }, threads);
  double top = approx[0];
  for (double a : approx) top = a > top ? a : top;
  const double threshold = top - 2 * fast.Bound();
  std::vector<int> candidates;
  for (int i = 0; i <= kScanLast; ++i) {
    if (approx[i] >= threshold) candidates.push_back(i);
  }
  std::vector<f80> exact(candidates.size());
  common::ParallelFor(0, static_cast<long>(candidates.size()), 500, [&](long lo, long hi) {
    for (long c = lo; c < hi; ++c) exact[c] = PpfResponse(table, shape, GridFrequency(candidates[c]));
  }, threads);
  PeakResult best;
  for (std::size_t c = 0; c < candidates.size(); ++c) Consider(best, exact[c], candidates[c]);
  return best;
}

}  // namespace

PeakResult ScanPeak(const PpfTable& table, const PpfShape& shape, common::Evaluation how) {
  if (how.fast) {
    const FastResponse fast(table, shape);
    if (fast.Usable()) return FastScan(table, shape, fast, how.threads);
  }
  return DirectScan(table, shape, how.threads);
}

f80 DesignedCentre(int index) {
  // Two steps, Round(i / 10) then / 10000: the displayed centre is the grid
  // point rounded to four decimals, halves to even on the tenth.
  return static_cast<f80>(common::Round(static_cast<f80>(index) / 10)) / 10000;
}

}  // namespace ppfdesign
