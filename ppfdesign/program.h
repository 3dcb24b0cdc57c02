// quenmoor's glue to the shared window layer: the design as the response
// analysis and the coefficient export see it.
#pragma once

#include <optional>
#include <string>

#include "common/analysis.h"
#include "common/export.h"
#include "common/qtview/app.h"
#include "ppfdesign/mainform.h"

class QWidget;

namespace ppfdesign {

// The last written design's full-length taps (zero phase: even symmetry;
// 90 degrees: odd). No passband: a Kaiser-window design has no equiripple
// band to zoom into, so the ripple view is not offered.
std::optional<common::AnalysisInput> AnalysisFor(const TForm1& form);

// What the export files record of the last written design; nullopt before
// the first one.
std::optional<common::ExportSource> ExportSourceFor(const TForm1& form, const std::string& version);

// File > Export coefficients…: asks for the file, its type and the
// quantiser, writes, then shows the measured summary. Says so when there is
// no design yet.
void ExportFromWindow(const TForm1& form, QWidget* parent);

// Everything the shared entry needs to run quenmoor: batch options, the
// form, and the hooks above.
common::ProgramSpec QuenmoorSpec();

}  // namespace ppfdesign
