#include "flatdesign/target.h"

#include <cmath>
#include <limits>
#include <regex>
#include <vector>

#include "common/cmdline.h"
#include "common/errors.h"
#include "common/numtext.h"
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

// Rounding of the bound and of the measured figures (both good to a few
// units of the extended format's last bit): a bound this close above the
// target proves nothing, and a design decides instead.
constexpr f80 kBoundMargin = 1e-15L;

// One design of the search and whether it meets the target.
struct Probe {
  bool completed = false;
  bool met = false;
  f80 deviation = 0;
  DesignRequest request;
  FlatDesignResult result;
  DesignEngine engine = DesignEngine::Exchange;
  // The fast engine's: its levelled deviation, and the bound below every
  // design of this order and passband (none when it fell back).
  f80 levelledDeviation = 0;
  std::optional<f80> bound;
  bool byCall = false;  // designed by the search's exactDesign
};

// What a probe that missed the target reached.
Message Reached(const Probe& probe) {
  return probe.completed ? Message(msg::kTargetReaches, {FloatToStr(probe.deviation)}) : Message(msg::kTargetDoesNotSettle);
}

// Whether the probe's bound proves that no design of its order and passband
// meets `target`.
bool BoundMisses(const Probe& probe, f80 target) { return probe.bound && *probe.bound > target * (1 + kBoundMargin); }

// The least deviation any filter of the design's order and passband can
// have, from the fast design's final reference: there its gain errs by
// alternating signs, and by de la Vallee Poussin's theorem no filter of the
// same n coefficients (an n-dimensional Haar space on the band: odd cosines
// of omega below pi / 2) errs by less than the least of those errors at
// those n + 1 points of the band, so none has a measured deviation below it.
// The errors are those of the taps as exported, summed in 128-bit
// precision; none when they do not alternate.
std::optional<f80> LowerBound(const DesignRequest& request, const FastDesignResult& fast,
                              const common::Evaluation& evaluation) {
  const std::size_t points = static_cast<std::size_t>(request.designN / 2) + 1;
  if (fast.referenceFs.size() != points) return std::nullopt;
  const std::vector<f80> taps = kit::FullTaps(fast.design.Record());
  const std::vector<f80> errors = kit::GainDeviationsAt(taps, fast.design.phase, fast.referenceFs, evaluation);
  f80 least = std::numeric_limits<f80>::infinity();
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (errors[i] == 0 || !std::isfinite(errors[i])) return std::nullopt;
    if (i > 0 && (errors[i] > 0) == (errors[i - 1] > 0)) return std::nullopt;
    least = std::min(least, std::fabs(errors[i]));
  }
  return least;
}

// Runs the probes: with the fast engine (which falls back to the exchange
// engine where it cannot converge), or exact designs with the exchange
// engine, by the search's own call when it has one.
class Prober {
 public:
  Prober(const TargetSearch& search, TargetOutcome& outcome) : search_(search), outcome_(outcome) {}

  Probe Fast(const DesignRequest& request) {
    DesignObserver none;
    DesignObserver& observer = search_.observer ? *search_.observer : none;
    Probe probe;
    probe.request = request;
    FastDesignResult fast =
        RunFastDesign(request, [&observer](int, f80, f80) { return !observer.StopRequested(); });
    ++outcome_.designs;
    ++outcome_.fastDesigns;
    if (fast.outcome == FastOutcome::NotConverged) {
      probe.result = RunFlatDesign(request, search_.evaluation, observer);
    } else {
      probe.engine = DesignEngine::Fast;
      probe.levelledDeviation = fast.levelledDeviation;
      probe.result = std::move(fast.design);
      observer.Finished(probe.result.outcome);
      if (fast.outcome == FastOutcome::Completed) {
        fast.design = probe.result;
        probe.bound = LowerBound(request, fast, search_.evaluation);
      }
    }
    return Measure(std::move(probe));
  }

  // viaCall: by the search's exactDesign (near the answer; the first probe,
  // which may end the search with a refusal, designs on its own).
  Probe Exact(const DesignRequest& request, bool viaCall = true) {
    Probe probe;
    probe.request = request;
    if (search_.exactDesign && viaCall) {
      probe.result = search_.exactDesign(request);
      probe.byCall = true;
    } else {
      DesignObserver none;
      probe.result = RunFlatDesign(request, search_.evaluation, search_.observer ? *search_.observer : none);
    }
    ++outcome_.designs;
    return Measure(std::move(probe));
  }

 private:
  Probe Measure(Probe probe) {
    if (probe.result.outcome == DesignOutcome::Cancelled) outcome_.cancelled = true;
    probe.completed = probe.result.outcome == DesignOutcome::Completed;
    if (probe.completed) {
      probe.deviation = MeasuredDeviation(probe.request, probe.result, search_.evaluation);
      probe.met = probe.deviation <= search_.deviation;
    }
    return probe;
  }

  const TargetSearch& search_;
  TargetOutcome& outcome_;
};

void Take(TargetOutcome& outcome, Probe&& probe, TargetProof proof) {
  outcome.request = std::move(probe.request);
  outcome.result = std::move(probe.result);
  outcome.deviation = probe.deviation;
  outcome.engine = probe.engine;
  outcome.levelledDeviation = probe.levelledDeviation;
  outcome.meets = proof;
  outcome.designedByCall = probe.byCall;
}

void Missed(TargetOutcome& outcome, const Probe& probe, TargetProof proof) {
  outcome.missedInputs = probe.request.inputs;
  outcome.misses = proof;
  outcome.missedValue = proof == TargetProof::Bound ? *probe.bound : probe.deviation;
}

// The boundary along k = 0 ... count - 1, ordered from the candidate most
// likely to meet the target (the largest order, the narrowest edge) to the
// least; `first`, the probe of k = 0, met. Finds the last k that meets: the
// fast engine's designs bisect, and with the exchange engine exact designs
// decide from there. What proves each side goes into the outcome.
template <class MakeRequest>
void SearchBoundary(const TargetSearch& search, TargetOutcome& outcome, Prober& prober, long long count,
                    Probe&& first, MakeRequest makeRequest) {
  long long good = 0, bad = count;  // met(good); bad == count: beyond the candidates
  Probe goodProbe = std::move(first), badProbe;
  while (bad - good > 1 && !outcome.cancelled) {
    const long long mid = good + (bad - good) / 2;
    Probe probe = prober.Fast(makeRequest(mid));
    if (probe.met) {
      good = mid;
      goodProbe = std::move(probe);
    } else {
      bad = mid;
      badProbe = std::move(probe);
    }
  }
  if (outcome.cancelled) return;
  const bool belowEnd = bad == count;
  if (search.engine == DesignEngine::Fast) {
    if (!belowEnd)
      Missed(outcome, badProbe, BoundMisses(badProbe, search.deviation) ? TargetProof::Bound : TargetProof::FastDesign);
    Take(outcome, std::move(goodProbe),
         goodProbe.engine == DesignEngine::Fast ? TargetProof::FastDesign : TargetProof::ExactDesign);
    return;
  }
  // The exchange engine's answer. The candidate beyond the fast answer is
  // out when its bound says so, or else when its exact design misses; then
  // the exact design of the fast answer meets, or the next ones towards k =
  // 0 are designed until one does. The exact design run last is the answer's.
  if (!belowEnd && BoundMisses(badProbe, search.deviation)) {
    Missed(outcome, badProbe, TargetProof::Bound);
  } else if (!belowEnd) {
    Probe beyond = prober.Exact(makeRequest(bad));
    if (outcome.cancelled) return;
    if (beyond.met) {
      // Rare: the exact design does better than the fast one's bound
      // allowed room for; on beyond the fast answer, one exact design at a
      // time.
      long long k = bad;
      Probe last = std::move(beyond);
      while (k + 1 < count && !outcome.cancelled) {
        Probe next = prober.Exact(makeRequest(k + 1));
        if (!next.met) {
          Missed(outcome, next, TargetProof::ExactDesign);
          break;
        }
        ++k;
        last = std::move(next);
      }
      if (outcome.cancelled) return;
      if (k + 1 < count) last = prober.Exact(makeRequest(k));  // the answer's design run last
      if (outcome.cancelled) return;
      Take(outcome, std::move(last), TargetProof::ExactDesign);
      return;
    }
    Missed(outcome, beyond, TargetProof::ExactDesign);
  }
  for (long long k = good; k >= 0 && !outcome.cancelled; --k) {
    Probe exact = prober.Exact(makeRequest(k));
    if (outcome.cancelled) return;
    if (exact.met) {
      Take(outcome, std::move(exact), TargetProof::ExactDesign);
      return;
    }
    Missed(outcome, exact, TargetProof::ExactDesign);
  }
  if (outcome.cancelled) return;
  outcome.request.reset();
  outcome.refusal = Message(msg::kTargetUnmetNearFast, {common::FloatToStr(search.deviation)});
}

}  // namespace

std::string GridText(long long units, int decimals) {
  std::string digits = std::to_string(units < 0 ? -units : units);
  if (decimals > 0) {
    // Pads with zeros so that a digit is left before the point: 45 units at 3 decimals become
    // 0045, then 0.045. Working on digits keeps binary rounding out of the text.
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    while (digits.back() == '0') digits.pop_back();
    // Trailing zeros go first, then a bare point: 1000 units at 3 decimals pass through 1.000 and
    // 1. to 1.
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
  Prober prober(search, outcome);
  Probe last = prober.Fast(admissible.back());
  if (outcome.cancelled) return outcome;
  if (!last.met && search.engine == DesignEngine::Exchange) {
    // The fast design of the largest order misses: only an exact design
    // that does better could still meet, and none can beneath the bound.
    if (!BoundMisses(last, search.deviation)) last = prober.Exact(admissible.back(), false);
    if (outcome.cancelled) return outcome;
  }
  if (!last.met) {
    const int order = admissible.back().order;
    outcome.refusal = Message(order == rules.maxOrder ? msg::kTargetUnmetLargestOrder : msg::kTargetUnmetLargestConverging,
                              {FloatToStr(search.deviation), IntToStr(order), Reached(last)});
    return outcome;
  }
  // k = 0 is the largest order.
  const long long count = static_cast<long long>(admissible.size());
  const auto make = [&admissible, count](long long k) { return admissible[static_cast<std::size_t>(count - 1 - k)]; };
  SearchBoundary(search, outcome, prober, count, std::move(last), make);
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
  Prober prober(search, outcome);
  Probe probeNarrowest = prober.Fast(*check(narrowest).request);
  if (outcome.cancelled) return outcome;
  if (!probeNarrowest.met && search.engine == DesignEngine::Exchange &&
      !BoundMisses(probeNarrowest, search.deviation)) {
    probeNarrowest = prober.Exact(*check(narrowest).request, false);
    if (outcome.cancelled) return outcome;
  }
  if (!probeNarrowest.met) {
    outcome.refusal = Message(msg::kTargetUnmetNarrowest,
                              {FloatToStr(search.deviation), search.inputs.order, Message(*rules.texts->fpassName),
                               GridText(unitsOf(narrowest), decimals), Reached(probeNarrowest)});
    return outcome;
  }
  // k = 0 is the narrowest edge.
  const auto make = [&check, narrowest](long long k) { return *check(narrowest + k).request; };
  SearchBoundary(search, outcome, prober, outcome.candidates, std::move(probeNarrowest), make);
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

namespace {

// "by its bound 1.02e-07", "by its exact design (1.1e-07)".
std::string ProofText(TargetProof proof, f80 value) {
  switch (proof) {
    case TargetProof::Bound: return "by its bound " + FloatToStr(value);
    case TargetProof::FastDesign: return "by its fast design (" + FloatToStr(value) + ")";
    case TargetProof::ExactDesign: return "by its exact design (" + FloatToStr(value) + ")";
    case TargetProof::None: break;
  }
  return "";
}

}  // namespace

BatchTarget SearchBatchTarget(const DesignInputs& fields, bool orderGiven, const std::string& deviationText,
                              const common::Evaluation& evaluation, DesignEngine engine,
                              std::function<FlatDesignResult(const DesignRequest&)> exactDesign) {
  TargetSearch search;
  search.engine = engine;
  search.exactDesign = std::move(exactDesign);
  search.inputs = fields;
  if (const auto why = TargetDeviationRefusal(deviationText))
    throw common::BadValue("--target-deviation", deviationText, *why);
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
  target.designedLast = outcome.designedByCall;
  const std::string edgeName = fields.program == Program::Bracklow ? "fpass1 " : "fpass ";
  const auto name = [&](const DesignInputs& inputs) {
    return orderGiven ? edgeName + inputs.fpass : "order " + inputs.order;
  };
  const std::string found = name(target.inputs);
  const std::string beyond =
      outcome.missedInputs ? name(*outcome.missedInputs) + " misses " + ProofText(outcome.misses, outcome.missedValue)
                           : found + (orderGiven ? " is the widest admissible" : " is the smallest admissible");
  target.line = "target deviation " + FloatToStr(search.deviation) + ": " + found + " after " +
                IntToStr(outcome.designs) + " designs (" +
                (outcome.fastDesigns > 0 ? IntToStr(outcome.fastDesigns) + " by the fast engine, " : std::string()) +
                IntToStr(outcome.candidates) + (orderGiven ? " admissible edges" : " admissible orders") +
                "), measured deviation " + FloatToStr(outcome.deviation) + "; " + beyond + ", " + found + " meets " +
                (outcome.meets == TargetProof::FastDesign ? "by its fast design" : "by its exact design");
  return target;
}

}  // namespace flatdesign
