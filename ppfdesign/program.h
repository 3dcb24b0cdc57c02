// quenmoor as a program: its command line, its window's hooks, and the design
// as the response analysis and the window's export see it.
#pragma once

#include <optional>

#include "kit/analysis.h"
#include "qtview/app.h"
#include "ppfdesign/mainform.h"

class QWidget;

namespace ppfdesign {

// The last written design's full-length taps (zero phase: even symmetry;
// 90 degrees: odd). No passband: a Kaiser-window design has no equiripple
// band to zoom into, so the ripple view is not offered.
std::optional<kit::AnalysisInput> AnalysisFor(const TForm1& form);

// File > Export coefficients…: asks for the file, its type and the
// quantiser, writes, then shows the measured summary. Says so when there is
// no design yet.
void ExportFromWindow(const TForm1& form, QWidget* parent);

qtview::ProgramSpec QuenmoorSpec();

}  // namespace ppfdesign
