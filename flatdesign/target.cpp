#include "flatdesign/target.h"

#include <cmath>
#include <regex>
#include <vector>

#include "common/errors.h"
#include "common/messages.h"
#include "common/numtext.h"
#include "common/quoted.h"
#include "kit/export.h"
#include "kit/gainmeasure.h"
#include "kit/taps.h"
#include "flatdesign/fastengine.h"
#include "flatdesign/messages.h"
#include "flatdesign/variant.h"

namespace flatdesign {
namespace {

using common::FloatToStr;
using common::IntToStr;
using common::Message;
using common::MessageArg;

// One design of the search and whether it meets the target.
struct Probe {
  bool completed = false;
  bool met = false;
  f80 deviation = 0;
  DesignRequest request;
  FlatDesignResult result;
};

// What a probe that missed the target reached.
Message Reached(const Probe& probe) {
  return probe.completed ? Message(msg::kTargetReaches, {FloatToStr(probe.deviation)}) : Message(msg::kTargetDoesNotSettle);
}

// Runs the probes with the exchange engine, or with the fast one where the
// search brackets with it (which falls back to the exchange engine where it
// cannot converge).
class Prober {
 public:
  Prober(const TargetSearch& search, TargetOutcome& outcome, bool fast)
      : search_(search), outcome_(outcome), fast_(fast) {}

  Probe Run(const DesignRequest& request) {
    DesignObserver none;
    Probe probe;
    probe.request = request;
    DesignObserver& observer = search_.observer ? *search_.observer : none;
    if (fast_) {
      probe.result = RunDesignWith(DesignEngine::Fast, request, search_.evaluation, observer).result;
      ++outcome_.fastDesigns;
    } else {
      probe.result = RunFlatDesign(request, search_.evaluation, observer);
    }
    ++outcome_.designs;
    if (probe.result.outcome == DesignOutcome::Cancelled) outcome_.cancelled = true;
    probe.completed = probe.result.outcome == DesignOutcome::Completed;
    if (probe.completed) {
      probe.deviation = MeasuredDeviation(request, probe.result, search_.evaluation);
      probe.met = probe.deviation <= search_.deviation;
    }
    return probe;
  }

 private:
  const TargetSearch& search_;
  TargetOutcome& outcome_;
  bool fast_;
};

// The fast engine's boundary `at` confirmed by exact designs: the probe of
// `at` is designed again by the exchange engine and the search steps on from
// there until the met design's neighbour towards the unmet side (by
// `towardUnmet`, -1 or +1, within lo ... hi) misses the target. The fast
// engine's deviations agree with the exact ones to 1e-6 relative, so this
// is nearly always two designs.
template <class MakeRequest>
void Confirm(const TargetSearch& search, TargetOutcome& outcome, long long at, long long lo, long long hi,
             long long towardUnmet, MakeRequest makeRequest) {
  Prober exact(search, outcome, false);
  Probe probe = exact.Run(makeRequest(at));
  if (probe.met) {
    for (long long n = at + towardUnmet; n >= lo && n <= hi && !outcome.cancelled; n += towardUnmet) {
      Probe next = exact.Run(makeRequest(n));
      if (!next.met) break;
      probe = std::move(next);
    }
  } else {
    for (long long n = at - towardUnmet; !probe.met && n >= lo && n <= hi && !outcome.cancelled; n -= towardUnmet)
      probe = exact.Run(makeRequest(n));
  }
  if (outcome.cancelled) return;
  if (!probe.met) {
    outcome.request.reset();
    outcome.refusal = Message(msg::kTargetUnmetNearFast, {common::FloatToStr(search.deviation)});
    return;
  }
  outcome.request = std::move(probe.request);
  outcome.result = std::move(probe.result);
  outcome.deviation = probe.deviation;
}

void Take(TargetOutcome& outcome, Probe&& probe) {
  outcome.request = std::move(probe.request);
  outcome.result = std::move(probe.result);
  outcome.deviation = probe.deviation;
}

// The smallest index in [0, count) whose probe meets the target, with
// met(count - 1) already known true. Every probe is a design.
template <class MakeRequest>
void Bisect(Prober& prober, TargetOutcome& outcome, long long count, Probe&& last, MakeRequest makeRequest) {
  long long lo = -1, hi = count - 1;  // met(hi); lo is not met or below the range
  Probe best = std::move(last);
  while (hi - lo > 1 && !outcome.cancelled) {
    const long long mid = lo + (hi - lo) / 2;
    Probe probe = prober.Run(makeRequest(mid));
    if (probe.met) {
      hi = mid;
      best = std::move(probe);
    } else {
      lo = mid;
    }
  }
  if (!outcome.cancelled) Take(outcome, std::move(best));
}

}  // namespace

std::string GridText(long long units, int decimals) {
  std::string digits = std::to_string(units < 0 ? -units : units);
  if (decimals > 0) {
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return (units < 0 ? "-" : "") + digits;
}

f80 MeasuredDeviation(const DesignRequest& request, const FlatDesignResult& result,
                      const common::Evaluation& evaluation) {
  const kit::Passband band = PassbandOf(request.variant, request.fpassFs);
  const kit::MeasuredGain gain = kit::MeasureGain(kit::FullTaps(result.Record()), result.phase,
                                                        kit::Passband{band.low, band.high}, evaluation);
  return gain.passbandDeviation.value_or(0);
}

TargetOutcome MinOrderForDeviation(const TargetSearch& search, const LimitTable& limits) {
  TargetOutcome outcome;
  const Variant variant = VariantOf(search.inputs.program, search.inputs.shift90);
  const VariantRules& rules = Rules(variant);
  std::vector<DesignRequest> admissible;
  CheckResult firstRefusal;
  for (int order = rules.minOrder; order <= rules.maxOrder; ++order) {
    if (!OrderHasItsForm(variant, order)) continue;
    DesignInputs inputs = search.inputs;
    inputs.order = IntToStr(order);
    CheckResult check = CheckFlatDesign(inputs, limits);
    if (check.request) {
      admissible.push_back(*check.request);
    } else if (admissible.empty() && !firstRefusal.refusal) {
      firstRefusal = std::move(check);
    } else if (!admissible.empty()) {
      break;  // beyond the convergence range of the edge: so is every larger order
    }
  }
  outcome.candidates = static_cast<long long>(admissible.size());
  if (admissible.empty()) {
    outcome.refusal = firstRefusal.refusal;
    outcome.refusalKind = firstRefusal.refusalKind;
    return outcome;
  }
  Prober prober(search, outcome, search.bracketFast);
  Probe last = prober.Run(admissible.back());
  if (outcome.cancelled) return outcome;
  if (!last.met) {
    const int order = admissible.back().order;
    outcome.refusal = Message(order == rules.maxOrder ? msg::kTargetUnmetLargestOrder : msg::kTargetUnmetLargestConverging,
                              {FloatToStr(search.deviation), IntToStr(order), Reached(last)});
    return outcome;
  }
  const auto make = [&admissible](long long i) { return admissible[static_cast<std::size_t>(i)]; };
  const long long count = static_cast<long long>(admissible.size());
  Bisect(prober, outcome, count, std::move(last), make);
  if (search.bracketFast && outcome.request && !outcome.cancelled) {
    long long at = 0;
    while (admissible[static_cast<std::size_t>(at)].order != outcome.request->order) ++at;
    Confirm(search, outcome, at, 0, count - 1, -1, make);
  }
  return outcome;
}

TargetOutcome WidestEdgeForDeviation(const TargetSearch& search, const LimitTable& limits) {
  TargetOutcome outcome;
  const Variant variant = VariantOf(search.inputs.program, search.inputs.shift90);
  const VariantRules& rules = Rules(variant);
  // The given fields first, at an edge every check accepts when they do.
  DesignInputs probeInputs = search.inputs;
  probeInputs.fpass = "1";
  probeInputs.fsample = search.inputs.fsample;
  {
    const CheckResult check = CheckFlatDesign(probeInputs, limits);
    const bool givenRefused = check.refusalKind == RefusalKind::OrderRange ||
                              check.refusalKind == RefusalKind::OrderForm ||
                              check.refusalKind == RefusalKind::FsampleBad;
    if (givenRefused) {
      outcome.refusal = check.refusal;
      outcome.refusalKind = check.refusalKind;
      return outcome;
    }
  }
  const f80 fsample = common::StrToFloat(search.inputs.fsample);
  const int decimals = search.edgeDecimals;
  const f80 step = std::pow(10.0L, -decimals);
  // Candidate j = 0 ... count - 1 in the order of growing width: the edge
  // rises with j for the zero-phase type and falls for the others.
  const f80 limit = fsample * (rules.twoEdges ? 0.25L : 0.5L) / step;
  if (!(limit < 4e18L)) {
    outcome.refusal = Message(msg::kTargetGridTooFine, {IntToStr(decimals), MessageArg::Typed(search.inputs.fsample)});
    return outcome;
  }
  const long long top = static_cast<long long>(std::floor(limit));
  const bool rising = !rules.shift90;
  const auto unitsOf = [&](long long j) { return rising ? j + 1 : top - j; };
  const long long count = top;  // units 1 ... top
  const auto check = [&](long long j) {
    DesignInputs inputs = search.inputs;
    inputs.fpass = GridText(unitsOf(j), decimals);
    return CheckFlatDesign(inputs, limits);
  };
  // The widest edge the checks accept: at most a few steps inside the grid's end.
  long long widest = count - 1;
  while (widest >= 0 && !check(widest).request && count - widest < 8) --widest;
  CheckResult atWidest = check(std::max(widest, 0LL));
  if (widest < 0 || !atWidest.request) {
    outcome.refusal = atWidest.refusal;
    outcome.refusalKind = atWidest.refusalKind;
    return outcome;
  }
  // The narrowest edge the design still converges at: acceptance only grows
  // with the width from there on.
  long long lo = -1, hi = widest;
  while (hi - lo > 1) {
    const long long mid = lo + (hi - lo) / 2;
    (check(mid).request ? hi : lo) = mid;
  }
  const long long narrowest = hi;
  outcome.candidates = widest - narrowest + 1;
  Prober prober(search, outcome, search.bracketFast);
  Probe probeNarrowest = prober.Run(*check(narrowest).request);
  if (outcome.cancelled) return outcome;
  if (!probeNarrowest.met) {
    outcome.refusal = Message(msg::kTargetUnmetNarrowest,
                              {FloatToStr(search.deviation), search.inputs.order, Message(*rules.texts->fpassName),
                               GridText(unitsOf(narrowest), decimals), Reached(probeNarrowest)});
    return outcome;
  }
  const auto make = [&check](long long j) { return *check(j).request; };
  Probe probeWidest = prober.Run(*atWidest.request);
  if (outcome.cancelled) return outcome;
  if (probeWidest.met) {
    Take(outcome, std::move(probeWidest));
    if (search.bracketFast) Confirm(search, outcome, widest, narrowest, widest, +1, make);
    return outcome;
  }
  // The largest width index that meets: bisect on the reversed range.
  long long good = narrowest, bad = widest;
  Probe best = std::move(probeNarrowest);
  while (bad - good > 1 && !outcome.cancelled) {
    const long long mid = good + (bad - good) / 2;
    Probe probe = prober.Run(*check(mid).request);
    if (probe.met) {
      good = mid;
      best = std::move(probe);
    } else {
      bad = mid;
    }
  }
  if (outcome.cancelled) return outcome;
  Take(outcome, std::move(best));
  if (search.bracketFast) Confirm(search, outcome, good, narrowest, widest, +1, make);
  return outcome;
}

std::optional<Message> TargetDeviationRefusal(const std::string& text) {
  // Digits with at most one point and an optional exponent: no sign, blank,
  // hexadecimal, comma, "inf" or "nan".
  static const std::regex decimal(R"((?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)");
  if (!std::regex_match(text, decimal)) return Message(msg::kTargetNotDecimal);
  try {
    const f80 value = common::StrToFloat(text);
    if (!(value > 0) || !std::isfinite(value)) return Message(msg::kTargetNotDecimal);
  } catch (const common::ConvertError&) {
    return Message(msg::kTargetOutOfRange);
  }
  return std::nullopt;
}

BatchTarget SearchBatchTarget(const DesignInputs& fields, bool orderGiven, const std::string& deviationText,
                              const common::Evaluation& evaluation, bool bracketFast) {
  TargetSearch search;
  search.bracketFast = bracketFast;
  search.inputs = fields;
  if (const auto why = TargetDeviationRefusal(deviationText))
    throw common::UsageError(
        Message(common::msg::kBadValue, {"--target-deviation", MessageArg::Typed(deviationText, '"'), *why}));
  search.deviation = common::StrToFloat(deviationText);
  search.evaluation = evaluation;
  LimitTable limits;
  limits.Build();
  const TargetOutcome outcome =
      orderGiven ? WidestEdgeForDeviation(search, limits) : MinOrderForDeviation(search, limits);
  BatchTarget target;
  target.inputs = fields;
  if (!outcome.request) {
    target.refusedByCheck = outcome.refusalKind != RefusalKind::None;
    target.refusal = outcome.refusal;
    return target;
  }
  target.inputs = outcome.request->inputs;
  const std::string edgeName = fields.program == Program::Bracklow ? "fpass1 " : "fpass ";
  const std::string found = orderGiven ? edgeName + target.inputs.fpass : "order " + target.inputs.order;
  target.line = "target deviation " + FloatToStr(search.deviation) + ": " + found + " after " +
                IntToStr(outcome.designs) + " designs (" +
                (bracketFast ? IntToStr(outcome.fastDesigns) + " by the fast engine, " : std::string()) +
                IntToStr(outcome.candidates) +
                (orderGiven ? " admissible edges" : " admissible orders") + "), measured deviation " +
                FloatToStr(outcome.deviation);
  return target;
}

}  // namespace flatdesign
