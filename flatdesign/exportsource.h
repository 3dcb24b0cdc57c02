// A completed flat-response design as the exporter sees it: the typed
// inputs, the normalised values, the figures and the coefficient list. The
// window, batch mode and the Python module export through this one source.
#pragma once

#include <optional>
#include <optional>
#include <string>

#include "kit/export.h"
#include "flatdesign/core.h"

namespace flatdesign {

// The record in the source points into `result`, which must outlive it.
// A design of the fast engine gives its levelled deviation: the figures then
// name the engine.
kit::ExportSource FlatExportSource(const DesignRequest& request, const FlatDesignResult& result,
                                   const std::string& version, std::optional<f80> fastLevelledDeviation = std::nullopt);

}  // namespace flatdesign
