// The fast engine's knobs, for its own tests and benchmark: the exchange
// limit (a limit of 1 forces a design not to converge) and whether the
// initial reference comes from a design of half the size; the defaults
// every caller without settings gets.
#pragma once

#include "flatdesign/fastengine.h"

namespace flatdesign {

struct FastEngineSettings {
  // Exchanges of one size before the run gives up.
  int iterationLimit = 40;
  // Start from the reference of the design of half the size, scaled up
  // (below 16 unknowns: from the Chebyshev points of the passband).
  bool scaledStart = true;
};

FastDesignResult RunFastDesign(const DesignRequest& request, const FastEngineSettings& settings,
                               const FastProgress& progress = {});

// The settings of RunFastDesign(request, progress) and so of RunDesignWith
// and batch mode: a test lowers the limit to take the fallback path.
FastEngineSettings& FastEngineDefaults();

}  // namespace flatdesign
