// The two pictures of a flat-response design on Image1: the convergence plot
// (upper part, drawn while the exchange runs) and the characteristic plot
// (gain in dB of the listed coefficients, from y = 430 down).
//
// Frequencies on both plots are in fs units (x = 70 + 1000 f); angles handed
// to the response are design angles in radians (0 to pi/2 on the upper plot).
#pragma once

#include <array>
#include <span>

#include "common/canvas.h"
#include "common/evaluation.h"
#include "common/extended.h"
#include "flatdesign/core.h"
#include "flatdesign/variant.h"

namespace flatdesign {

// The plots are evaluated by common::Evaluation: `fast` false draws every
// point by the plain formula, one after the other, on the calling thread (the
// reference the fast path is checked against).

// What the fast curve did: points whose row came from the fast evaluation,
// points recomputed by the plain formula because the error bound straddled a
// row boundary, and points settled without evaluation because a whole run of
// them provably fell into one row.
struct CurveStats {
  long fastPoints = 0;
  long fallbackPoints = 0;
  long skippedPoints = 0;
};

// The rows of the 501 dots, p = 0 .. 500, as they were set.
using DotRows = std::array<long long, 501>;

// The decibel plot below; cosineCoef = CosineCoef after its clean-up (indices
// 0..designN at least), entryCount = K (the entry count of the coefficient
// list), designN as in the design run.
CurveStats DrawCharacteristicPlot(common::Canvas& canvas, Variant variant,
                                  std::span<const common::f80> cosineCoef, int entryCount,
                                  int designN, common::Evaluation evaluation = {});

// The convergence plot of a run as an observer of it: the caption, the frame
// and the first red curve once the set-up is done, a red curve per cycle, and
// the final curve in black once the cycles settle.
class ConvergencePlot : public DesignObserver {
 public:
  ConvergencePlot(common::Canvas& canvas, const DesignRequest& request, common::Evaluation evaluation)
      : canvas_(canvas), variant_(request.variant), fpassFs_(request.fpassFs), evaluation_(evaluation) {}
  void ResponseReady(const ExchangeEngine& engine) override;
  void Settled(int cycles, const ExchangeEngine& engine) override;

 private:
  common::Canvas& canvas_;
  Variant variant_;
  common::f80 fpassFs_;
  common::Evaluation evaluation_;
  bool framed_ = false;
  DotRows lastRows_{};
};

}  // namespace flatdesign
