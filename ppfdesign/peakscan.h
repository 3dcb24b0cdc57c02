// The peak scan: where on a fine grid the response of a half-table is
// largest, and the designed centre that grid point stands for.
#pragma once

#include "common/evaluation.h"
#include "ppfdesign/ppfcoef.h"

namespace ppfdesign {

// Scan grid: f_i = i / 100000 fs for i = 0 .. 50000.
inline constexpr int kScanLast = 50000;
inline constexpr long kScanDenominator = 100000;

struct PeakResult {
  f80 gain = 0;   // the largest response on the grid (0 when none is positive)
  int index = 0;  // the first grid index holding it
};

// The fast way and the plain one give the same gain bits and index.
PeakResult ScanPeak(const PpfTable& table, const PpfShape& shape,
                    common::Evaluation how = {});

// The grid index rounded to four decimals of fs: Round(i / 10) / 10000.
f80 DesignedCentre(int index);

}  // namespace ppfdesign
