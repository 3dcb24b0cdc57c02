#include "ppfdesign/ppfcoef.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/coeffile.h"
#include "common/parallel.h"
#include "ppfdesign/fastresponse.h"
#include "ppfdesign/kaiser.h"

namespace ppfdesign {

PpfTable PpfCoef{};

namespace {

constexpr f80 kTwoPi = 2 * std::numbers::pi_v<f80>;

f80 Trig(bool shift90, f80 angle) { return shift90 ? std::sin(angle) : std::cos(angle); }

// The first strict maximum above 0 among the given values, as the scan
// defines it.
void Consider(PeakResult& best, f80 value, int index) {
  if (value > best.gain) {
    best.gain = value;
    best.index = index;
  }
}

// Grid points per thread at the least: enough work to pay for starting it.
long MinChunk(const PpfShape& shape) { return std::max(500L, 200000L / shape.coefNum); }

PeakResult DirectScan(const PpfTable& table, const PpfShape& shape, int threads) {
  if (threads == 1) {
    PeakResult best;
    for (int i = 0; i <= kScanLast; ++i) {
      Consider(best, PpfResponse(table, shape, static_cast<f80>(i) / kScanDenominator), i);
    }
    return best;
  }
  std::vector<f80> values(kScanLast + 1);
  common::ParallelFor(0, kScanLast + 1, 500, [&](long lo, long hi) {
    for (long i = lo; i < hi; ++i) {
      values[i] = PpfResponse(table, shape, static_cast<f80>(i) / kScanDenominator);
    }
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
    for (long c = lo; c < hi; ++c) {
      exact[c] = PpfResponse(table, shape, static_cast<f80>(candidates[c]) / kScanDenominator);
    }
  }, threads);
  PeakResult best;
  for (std::size_t c = 0; c < candidates.size(); ++c) Consider(best, exact[c], candidates[c]);
  return best;
}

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

f80 PpfResponse(const PpfTable& table, const PpfShape& shape, f80 f) {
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

PeakResult ScanPeak(const PpfTable& table, const PpfShape& shape, Evaluation how) {
  if (how.fast) {
    const FastResponse fast(table, shape);
    if (fast.Usable()) return FastScan(table, shape, fast, how.threads);
  }
  return DirectScan(table, shape, how.threads);
}

f80 DesignedCentre(int index) {
  return static_cast<f80>(common::Round(static_cast<f80>(index) / 10)) / 10000;
}

void AcceptPpfTable(PpfTable& table, const PpfShape& shape, f80 peakGain) {
  for (int k = 0; k < shape.coefNum; ++k) table[k] /= peakGain;
}

Deviation DeviationOf(f80 peakGain) {
  const f80 d = peakGain - 1;
  if (d > 0.00001L) return Deviation::Large;
  if (d > 0.000002L) return Deviation::Slight;
  return Deviation::None;
}

void WritePpfCoefficientFile(const PpfTable& table, int order, const PpfShape& shape) {
  std::array<common::CoefEntry, kPpfCapacity> entries{};
  for (int k = 0; k < shape.coefNum; ++k) entries[k].value = table[k];
  common::CoefficientRecord record;
  record.order = order;
  record.phase = shape.shift90 ? common::CoefPhase::Shift90 : common::CoefPhase::Zero;
  record.character = common::CoefCharacter::PPF;
  record.entries = std::span<const common::CoefEntry>(entries.data(), shape.coefNum);
  common::WriteCoefficientFile(record);
}

}  // namespace ppfdesign
