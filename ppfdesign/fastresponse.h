// A fast stand-in for PpfResponse on the fixed frequency grids, with a
// rigorous bound on how far it may lie from the direct extended sum.
//
// Every grid frequency is f = j / den with den one of 100000 (the peak scan),
// 8000 (the decibel curve) or 800 (the linear curve), so every angle
// 2*pi*f*p of a term is a whole multiple of 2*pi / 400000. The terms are then
// read from one table of cosines in double precision instead of calling the
// extended sine or cosine, and summed in double. Callers use the result only
// where the bound proves that the direct sum would lead to the same decision
// (the maximum, its index, a pixel) and sum directly everywhere else.
#pragma once

#include <array>

#include "ppfdesign/ppfcoef.h"

namespace ppfdesign {

class FastResponse {
 public:
  FastResponse(const PpfTable& table, const PpfShape& shape);

  // False when the coefficients do not fit the double range comfortably; the
  // caller must then sum directly.
  bool Usable() const { return usable_; }

  // |Approx(j, den) - PpfResponse(table, shape, j / den)| <= Bound() for every
  // grid frequency from 0 to 0.5 fs.
  double Bound() const { return bound_; }

  // den must divide 200000.
  double Approx(long j, long den) const;
  // Approx for j = lo .. hi - 1 into out[0 .. hi - lo - 1].
  void Evaluate(long lo, long hi, long den, double* out) const;

 private:
  std::array<double, kPpfCapacity> coef_{};  // c[0] for even order, 2 c[k] otherwise
  int count_ = 0;
  bool oddOrder_ = false;
  long offset_ = 0;  // quarter-turn shift that turns the cosine into the sine
  double bound_ = 0;
  bool usable_ = false;
};

}  // namespace ppfdesign
