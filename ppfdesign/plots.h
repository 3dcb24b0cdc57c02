// The three plots of an accepted PPF design on the 509 x 900 picture. Each
// takes the table it draws; none keeps anything.
#pragma once

#include "common/canvas.h"
#include "common/evaluation.h"
#include "ppfdesign/core.h"

namespace ppfdesign {

// The picture of an accepted design: the coefficient stems, the linear gain
// and the decibel gain (one by one in plots_internal.h), then their headings.
void DrawPpfDesign(common::Canvas& canvas, const PpfDesign& design, common::Evaluation how = {});

}  // namespace ppfdesign
