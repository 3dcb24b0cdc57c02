// The fast engine's knob for its own tests: the exchange limit (a limit of
// 1 forces a design not to converge), and the defaults every caller without
// settings gets.
#pragma once

#include "flatdesign/fastengine.h"

namespace flatdesign {

struct FastEngineSettings {
  // Exchanges of one size before the run gives up.
  int iterationLimit = 40;
};

FastDesignResult RunFastDesign(const DesignRequest& request, const FastEngineSettings& settings,
                               const FastProgress& progress = {});

// The settings of RunFastDesign(request, progress) and so of RunDesignWith
// and batch mode: a test lowers the limit to take the fallback path.
FastEngineSettings& FastEngineDefaults();

}  // namespace flatdesign
