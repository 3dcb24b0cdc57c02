// The three plots of an accepted PPF design on the 509 x 900 picture. Each
// takes the table it draws; none keeps anything.
#pragma once

#include "common/canvas.h"
#include "common/evaluation.h"
#include "ppfdesign/core.h"

namespace ppfdesign {

// Stem plot of the half-table mirrored about x = 200 (band y 0 to 500).
void DrawCoefficientProfile(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape);

// |A(f)| on a linear axis, 401 points from 0 to 0.5 fs (band y 300 to 600).
void DrawLinearGain(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape,
                    common::Evaluation how = {});

// |A(f)| in decibels down to -100 dB, 4001 points (band y 600 to 900).
void DrawDecibelGain(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape,
                     common::Evaluation how = {});

// The picture of an accepted design: the three plots in this order, then
// their three headings.
void DrawPpfDesign(common::Canvas& canvas, const PpfDesign& design, common::Evaluation how = {});

}  // namespace ppfdesign
