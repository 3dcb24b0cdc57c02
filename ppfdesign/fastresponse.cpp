#include "ppfdesign/fastresponse.h"

#include <cmath>
#include <mutex>

#include "common/parallel.h"

namespace ppfdesign {

namespace {

constexpr long kTurn = 400000;  // table entries per full turn
constexpr long kQuarter = kTurn / 4;

// cos(2 pi m / kTurn) for m = 0 .. kTurn - 1, rounded to double. Only the
// first quarter is computed; the rest follows by symmetry with no further
// rounding, so every entry is within 1.2 units of double rounding (2^-53) of
// the true cosine.
const double* CosineTable() {
  static std::array<double, kTurn> table;
  static std::once_flag once;
  std::call_once(once, [] {
    common::ParallelFor(0, kQuarter + 1, 4096, [](long lo, long hi) {
      // (2 pi m) / kTurn, in extended and in this order: the table is then
      // the extended cosine of the same angle the direct sum would form,
      // rounded once to double, which the error bound counts on.
      constexpr common::f80 kTwoPi = 2 * common::kPi;
      for (long m = lo; m < hi; ++m) {
        const double c = m == kQuarter ? 0.0 : static_cast<double>(std::cos(kTwoPi * m / kTurn));
        table[m] = c;
        table[kTurn / 2 - m] = -c;
        if (m > 0) {
          table[kTurn / 2 + m] = -c;
          if (m < kQuarter) table[kTurn - m] = c;
        }
      }
    });
  });
  return table.data();
}

}  // namespace

FastResponse::FastResponse(const PpfTable& table, const PpfShape& shape)
    : count_(shape.coefNum), oddOrder_(shape.oddOrder), offset_(shape.shift90 ? 3 * kQuarter : 0) {
  // The same coefficients as the direct sum, each rounded once to double.
  f80 magnitude = 0;
  for (int k = 0; k < count_; ++k) {
    const f80 b = (k == 0 && !oddOrder_) ? table[0] : 2 * table[k];
    coef_[k] = static_cast<double>(b);
    magnitude += std::fabs(b);
  }
  usable_ = std::isfinite(magnitude) && magnitude <= 1e300L;
  if (!usable_) return;

  // Both sums against the exact sum of the same coefficients:
  //  - direct (extended, unit u80): the angle 2*pi*f*p carries at most four
  //    roundings, i.e. 4 u80 |angle| with |angle| <= pi * coefNum; the
  //    extended sine/cosine within 4 u80; one rounding per product and
  //    (coefNum + 1) u80 for the running sum;
  //  - fast (double, unit u): table entry 1.2 u, coefficient and product one
  //    rounding each, (coefNum + 3) u for the four partial sums combined,
  //    plus absolute underflow of coefficients below the double range.
  // Each term is at most |b| in magnitude, so both scale with the magnitude
  // sum. The result is doubled to leave room for the rounding of this bound
  // and of the comparisons made with it.
  // 4.01 and 1.01 rather than the counted 4 and 1, and m + 7 rather than
  // m + 6.2, leave slack for the rounding of this bound's own arithmetic: do
  // not trim them to the exact counts.
  const f80 u = 0x1p-53L;  // unit roundoff of double
  const f80 u80 = common::kUnitRoundoff;
  const f80 m = count_;
  const f80 angle = common::kPi * m;
  const f80 relative = u * (m + 7) + u80 * (4.01L * angle + m + 5);
  bound_ = static_cast<double>(2 * (1.01L * magnitude * relative + m * 1e-300L));
}

double FastResponse::Approx(long j, long den) const {
  double out;
  Evaluate(j, j + 1, den, &out);
  return out;
}

void FastResponse::Evaluate(long lo, long hi, long den, double* out) const {
  const double* cosine = CosineTable();
  const long perTap = kTurn / (2 * den);  // table steps per half tap of distance
  for (long j = lo; j < hi; ++j) {
    const long halfStep = (j * perTap) % kTurn;
    const long step = (2 * halfStep) % kTurn;
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int k = 0;
    long idx = 0;
    if (oddOrder_) {
      idx = (offset_ + halfStep) % kTurn;
    } else {
      s0 = coef_[0];
      k = 1;
      idx = (offset_ + step) % kTurn;
    }
    auto next = [&] {
      idx += step;
      if (idx >= kTurn) idx -= kTurn;
    };
    for (; k + 3 < count_; k += 4) {
      s0 += coef_[k] * cosine[idx];
      next();
      s1 += coef_[k + 1] * cosine[idx];
      next();
      s2 += coef_[k + 2] * cosine[idx];
      next();
      s3 += coef_[k + 3] * cosine[idx];
      next();
    }
    for (; k < count_; ++k) {
      s0 += coef_[k] * cosine[idx];
      next();
    }
    out[j - lo] = (s0 + s1) + (s2 + s3);
  }
}

}  // namespace ppfdesign
