// quenmoor as a program: its command line, its window's hooks, and the design
// as the response analysis sees it.
#pragma once

#include <optional>

#include "kit/analysis.h"
#include "qtview/app.h"
#include "ppfdesign/mainform.h"

namespace ppfdesign {

// The last written design's full-length taps (zero phase: even symmetry;
// 90 degrees: odd). No passband: a Kaiser-window design has no equiripple
// band to zoom into, so the ripple view is not offered.
std::optional<kit::AnalysisInput> AnalysisFor(const TForm1& form);

qtview::ProgramSpec QuenmoorSpec();

}  // namespace ppfdesign
