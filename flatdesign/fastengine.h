// The second design engine of the flat-response designs: the same minimax
// problem as the exchange engine (flatdesign/engine.h), solved by a
// Parks-McClellan exchange on the passband alone, for callers that design
// many filters (sweeps, target searches, scripts). The exchange engine stays
// the only source of "k-su.efc" and "monitor.txt"; this one writes nothing.
//
// Its answer is at least as good as the exchange engine's: it stops when the
// largest error of the response agrees with its levelled deviation to 1e-10
// relative (rounding permitting), and it checks the final coefficients
// against the levelled reference before it reports a design. Where it cannot
// get there it says so (NotConverged), and the caller runs the exchange
// engine instead; RunDesignWith does exactly that.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/evaluation.h"
#include "common/extended.h"
#include "flatdesign/core.h"

namespace flatdesign {

using common::f80;

enum class FastOutcome {
  Completed,     // the design is in the result, within the bound above
  NotConverged,  // no design: `failure` says why; run the exchange engine
  Cancelled,     // the progress callback asked to stop
};

struct FastDesignResult {
  FastOutcome outcome = FastOutcome::NotConverged;
  std::string failure;  // NotConverged: why, in a sentence

  // Completed: filled as RunFlatDesign fills its result (the coefficient
  // list, the cosine coefficients with [0] = 0.5, the figures from the
  // largest error of the final response, the stop gain text); `cycles` are
  // the exchanges. Otherwise its outcome is NotSettled or
  // Cancelled and it holds no design.
  FlatDesignResult design;

  // |delta| of the final reference: the response H errs by exactly this
  // much, with alternating signs, at the reference, so no design of this
  // order and passband does better (de la Vallee Poussin). The filter's gain
  // 2H - 1 errs by twice this; design.figures.ripple bounds H from above.
  f80 levelledDeviation = 0;
  // The final reference as passband frequencies in fs units, ascending, and
  // the sign of H - 1 at each (+1 or -1, alternating).
  std::vector<f80> referenceFs;
  std::vector<int> referenceSign;
};

// Called after each exchange of the final size with its count, the largest
// error found and the levelled deviation; returning false stops the run.
using FastProgress = std::function<bool(int iteration, f80 maxDeviation, f80 levelledDeviation)>;

// The design of an accepted request (CheckFlatDesign), on the calling thread.
FastDesignResult RunFastDesign(const DesignRequest& request, const FastProgress& progress = {});

enum class DesignEngine { Exchange, Fast };

struct EngineRun {
  FlatDesignResult result;
  DesignEngine used = DesignEngine::Exchange;
  // Fast asked, the exchange engine ran: why the fast one gave up.
  bool fellBack = false;
  std::string fallbackReason;
  // The fast engine's levelled deviation (0 when the exchange engine ran).
  f80 levelledDeviation = 0;
};

// The design with the engine asked for. Exchange: RunFlatDesign with the
// observer. Fast: RunFastDesign; when it does not converge, RunFlatDesign
// with the observer, and the run says it fell back. The observer hears the
// exchange engine only; a fast run that completes calls its Finished alone,
// and its StopRequested is asked after each exchange.
EngineRun RunDesignWith(DesignEngine engine, const DesignRequest& request, const common::Evaluation& evaluation,
                        DesignObserver& observer);

}  // namespace flatdesign
