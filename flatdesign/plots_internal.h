// What the flat plots' own tests and benchmark reach beyond the two
// pictures: the caption and frame of the convergence plot, one curve of
// dots, and the plain row of the gain curve. Not for other modules.
#pragma once

#include <functional>

#include "flatdesign/plots.h"

namespace flatdesign {

// Fill (0,0)-(700,850) with the brush, then "### design monitor ###" at (50,50).
void DrawMonitorCaption(common::Canvas& canvas);

// x2 = 2 x fpass(fs) (Bracklow: 2 x fpass1(fs)).
void DrawConvergenceFrame(common::Canvas& canvas, Variant variant, common::f80 x2);

// The 501 dots of the current interpolant: response(omega, cosOmega) returns
// InterpolateResponse(nodeCount, omega, cosOmega) of the current state, where
// cosOmega is std::cos of the very omega (the fast path keeps the 501 cosines
// from one run to the next); it may be called from several threads at once.
// nodeCount is the number of nodes the response interpolates through: a dot
// costs about one pass over them, so it decides whether threads pay.
using DotResponse = std::function<common::f80(common::f80 omega, common::f80 cosOmega)>;
DotRows PlotResponseDots(common::Canvas& canvas, Variant variant, common::Rgb colour,
                         const DotResponse& response, common::Evaluation evaluation, int nodeCount);

// Screen row of the gain curve for amplitude a (the -140 dB floor included),
// exactly as the plain formula computes it.
long long DecibelRow(common::f80 amplitude);

}  // namespace flatdesign
