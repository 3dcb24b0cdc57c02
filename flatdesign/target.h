// Designs to a target deviation: the smallest order that meets it at a given
// edge, or the widest passband edge that meets it at a given order. The
// minimax deviation cannot grow when the order grows by one step of its rule
// (the larger design's functions contain the smaller's), nor shrink when the
// passband widens, so both are bisections, run on the fast engine's designs.
// Each side of the answer is proved: a candidate misses when the bound of
// its fast design (de la Vallee Poussin: no filter of that order and
// passband deviates less) exceeds the target, or else when its design
// misses; the answer meets by its design, measured. With the exchange engine
// that design is an exact one, the only exchange design the search needs
// unless it misses where the fast design met (then the next candidate is
// designed too). The deviation is the one an export states: the largest
// ||G| - 1| of the full taps over the passband.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/evaluation.h"
#include "common/message.h"
#include "flatdesign/core.h"
#include "flatdesign/fastengine.h"

namespace flatdesign {

struct TargetSearch {
  // The fields as typed. The searched one (order or edge) is replaced.
  DesignInputs inputs;
  f80 deviation = 0;  // the target: measured passband deviation <= deviation
  // The edge's grid: multiples of 10^-edgeDecimals in the unit of fsample.
  int edgeDecimals = 6;
  common::Evaluation evaluation;
  // Hears every design of the search and may stop it after a cycle; may be null.
  DesignObserver* observer = nullptr;
  // The engine whose design the answer is: Fast needs no exchange design.
  DesignEngine engine = DesignEngine::Exchange;
  // Designs a candidate near the answer with the exchange engine (batch
  // mode clicks its form, so that the answer's design is the one whose files
  // it writes; the answer's is the last call); empty: RunFlatDesign with the
  // observer.
  std::function<FlatDesignResult(const DesignRequest&)> exactDesign;
};

// What proved a side of the answer.
enum class TargetProof {
  None,         // no candidate on that side
  Bound,        // the fast design's lower bound exceeds the target
  FastDesign,   // the fast engine's design, measured
  ExactDesign,  // the exchange engine's design, measured
};

struct TargetOutcome {
  // Found: the inputs of the design that meets the target, its request and
  // result, and its measured deviation.
  std::optional<DesignRequest> request;
  FlatDesignResult result;
  f80 deviation = 0;
  // Not found: why, naming the limit that stops the search (or the check's
  // own refusal of the fields that were given).
  std::optional<common::Message> refusal;
  RefusalKind refusalKind = RefusalKind::None;  // a refusal of the given fields
  bool cancelled = false;  // the observer stopped a design
  int designs = 0;         // designs run by the search
  int fastDesigns = 0;     // of them by the fast engine
  long long candidates = 0;  // admissible orders or edges searched over
  // Found: the engine of `result` (and the fast one's levelled deviation),
  // what proves that it meets, and the next candidate beyond it (the next
  // smaller order, the next wider edge) with what proves that it misses and
  // by how much (its bound or its measured deviation); None when the answer
  // is the last candidate.
  DesignEngine engine = DesignEngine::Exchange;
  f80 levelledDeviation = 0;
  TargetProof meets = TargetProof::None;
  TargetProof misses = TargetProof::None;
  std::optional<DesignInputs> missedInputs;
  f80 missedValue = 0;
  // The answer's design was the last call of the search's exactDesign.
  bool designedByCall = false;
};

// The measured passband deviation of a completed design.
f80 MeasuredDeviation(const DesignRequest& request, const FlatDesignResult& result,
                      const common::Evaluation& evaluation);

// The smallest admissible order (odd for Tarnwell, a multiple of 4 for
// Bracklow, within the convergence range of the edge) whose design meets
// the target. inputs.order is ignored. Conversion errors of the texts
// propagate as common::ConvertError.
TargetOutcome MinOrderForDeviation(const TargetSearch& search, const LimitTable& limits);

// The widest admissible passband edge on the grid whose design of
// inputs.order meets the target (Tarnwell zero phase: the largest fpass;
// 90 degrees and Bracklow: the smallest). inputs.fpass is ignored.
TargetOutcome WidestEdgeForDeviation(const TargetSearch& search, const LimitTable& limits);

// Why a typed target deviation cannot be used (it must be a plain positive
// decimal number that converts to a finite extended value); nothing when it
// can.
std::optional<common::Message> TargetDeviationRefusal(const std::string& text);

// Batch mode's --target-deviation: the fields as they stand (defaults and
// options applied) and whether the order was given; without it the order is
// searched, with it the edge. Found: the inputs to design and a line for the
// report. A refusal of the given fields leaves `inputs` as given with
// `refusedByCheck`, so that the design's own check says why; a target that
// cannot be met gives `refusal`. A target that TargetDeviationRefusal
// refuses throws common::UsageError. engine and exactDesign: as
// TargetSearch's.
struct BatchTarget {
  DesignInputs inputs;
  std::string line;
  // The answer's design was the last exactDesign call: what it wrote stands.
  bool designedLast = false;
  std::optional<common::Message> refusal;
  bool refusedByCheck = false;
};
BatchTarget SearchBatchTarget(const DesignInputs& fields, bool orderGiven, const std::string& deviationText,
                              const common::Evaluation& evaluation, DesignEngine engine = DesignEngine::Exchange,
                              std::function<FlatDesignResult(const DesignRequest&)> exactDesign = {});

// A multiple of 10^-decimals as typed text: "0.45" for 450000 and 6.
std::string GridText(long long units, int decimals);

}  // namespace flatdesign
