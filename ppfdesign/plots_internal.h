// The three plots one by one, for the plots' own tests (the window and batch
// mode draw them together, DrawPpfDesign). Not for other modules.
#pragma once

#include "ppfdesign/plots.h"

namespace ppfdesign {

// Stem plot of the half-table mirrored about x = 200 (band y 0 to 500).
void DrawCoefficientProfile(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape);

// |A(f)| on a linear axis, 401 points from 0 to 0.5 fs (band y 300 to 600).
void DrawLinearGain(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape,
                    common::Evaluation how = {});

// |A(f)| in decibels down to -100 dB, 4001 points (band y 600 to 900).
void DrawDecibelGain(common::Canvas& canvas, const PpfTable& table, const PpfShape& shape,
                     common::Evaluation how = {});

}  // namespace ppfdesign
