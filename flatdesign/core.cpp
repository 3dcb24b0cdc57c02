#include "flatdesign/core.h"

#include <cmath>
#include <limits>
#include <memory>

#include "common/entry.h"
#include "common/numtext.h"
#include "flatdesign/messages.h"

namespace flatdesign {
namespace {

using common::FloatToStr;
using common::IntToStr;
using common::Message;

// Floor of a real as an int, saturating: an overflowing passband ratio gives
// an infinite limit here, and the hint must still show something.
long long SaturatedInt(f80 value) {
  if (std::isnan(value)) return 0;
  constexpr f80 kMax = std::numeric_limits<int>::max();
  constexpr f80 kMin = std::numeric_limits<int>::min();
  if (value >= kMax) return std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  return static_cast<long long>(value);
}

// A typed real: its value when the text is a real number, nothing otherwise.
std::optional<f80> TypedReal(const std::string& text) {
  if (!common::IsRealNumberText(text, false)) return std::nullopt;
  return common::StrToFloat(text);
}

Message UnsettledMessage(Variant variant, const Message& reason) {
  return Message(msg::kUnsettled, {reason, Message(*Rules(variant).texts->fpassName)});
}

}  // namespace

std::string CycleLine(int cycles) { return "(rep = " + IntToStr(cycles) + ")"; }

Variant VariantOf(Program program, bool shift90) {
  if (program == Program::Bracklow) return Variant::Bracklow;
  return shift90 ? Variant::TarnwellShift90 : Variant::TarnwellZero;
}

namespace {

// The fields of a click as read, before anything is decided.
struct TypedInputs {
  Variant variant = Variant::TarnwellZero;
  bool orderIsInteger = false;
  int order = 0;  // 0 when the text is not an integer
  int designN = 0;
  std::optional<f80> fpass;
  std::optional<f80> fsample;
};

TypedInputs ReadInputs(const DesignInputs& inputs) {
  TypedInputs typed;
  typed.variant = VariantOf(inputs.program, inputs.shift90);
  typed.orderIsInteger = common::IsIntegerText(inputs.order, false);
  if (typed.orderIsInteger) typed.order = common::StrToInt(inputs.order);
  typed.designN = DesignSize(typed.variant, typed.order);
  typed.fpass = TypedReal(inputs.fpass);
  typed.fsample = TypedReal(inputs.fsample);
  return typed;
}

// What a usable fsample lets the check work out: the texts shown back and
// where the passband stands against the limits.
struct PassbandFacts {
  ReadBack readBack;
  f80 fpassFs = 0;
  f80 halfWidth = 0;
  f80 bound = 0;             // the passband limit the hint shows
  long long shownOrder = 0;  // the order limit the hint shows
  bool edgeAtZero = false;
  bool outOfRange = false;
  bool beyondConvergenceRange = false;
};

std::optional<PassbandFacts> ReadPassband(const TypedInputs& typed, const LimitTable& limits) {
  if (!typed.fsample || *typed.fsample <= 0) return std::nullopt;
  const Variant variant = typed.variant;
  const VariantRules& rules = Rules(variant);
  PassbandFacts facts;
  // A refused fpass text counts as 0 here, as it would have been read.
  facts.fpassFs = typed.fpass.value_or(0) / *typed.fsample;
  facts.halfWidth = HalfWidth(variant, facts.fpassFs);
  // 100000: the limits are shown and compared to 5 decimals.
  const f80 minHalfWidth = common::Ceil(100000 * limits.PassbandLimitForOrder(typed.designN)) / 100000;
  const long long maxN =
      2 * SaturatedInt(std::trunc(common::Floor(limits.OrderLimitForPassband(facts.halfWidth)) / 2));
  facts.shownOrder = ShownOrder(variant, maxN);
  facts.bound = PassbandBound(variant, minHalfWidth);
  // Cut to 5 decimals; an edge beyond the extended range divided by 1e5
  // would read "INF", so such an edge is shown as it is.
  const f80 fs = facts.fpassFs;
  const f80 shownFs = std::isfinite(fs * 100000) ? common::Floor(fs * 100000) / 100000 : fs;
  facts.readBack = ReadBack{common::ReadBackText(shownFs), "order < " + IntToStr(facts.shownOrder),
                            rules.passbandHintPrefix + FloatToStr(facts.bound) + "(fs)"};
  // An edge so close to 0 that the half width rounds to a quarter puts the
  // two edge nodes on one angle, where the set-up divides by zero: as far
  // as the design can tell the edge is 0 (Edit4 shows 0 as well).
  facts.edgeAtZero = rules.shift90 && facts.halfWidth >= 0.25L;
  facts.outOfRange = PassbandOutOfRange(variant, fs);
  // The 90-degree limits sit exactly on a table width; the hint shows the
  // bound to 6 decimals, and typing that value back must be accepted.
  const bool onShownBound = rules.shift90 && fs == static_cast<f80>(common::Round(facts.bound * 1000000)) / 1000000;
  facts.beyondConvergenceRange = facts.halfWidth < minHalfWidth && !onShownBound;
  return facts;
}

struct CheckFacts {
  const TypedInputs& typed;
  const std::optional<PassbandFacts>& passband;
  const VariantRules& rules;
};

Message BeyondConvergenceText(const CheckFacts& f) {
  const long long order = f.passband->shownOrder;
  const bool atLeast = f.rules.texts->boundAtLeast;
  const Message edge(*f.rules.texts->fpassName);
  const std::string bound = FloatToStr(f.passband->bound);
  if (order >= f.rules.minOrder)
    return Message(atLeast ? msg::kConvergenceOrderAtLeast : msg::kConvergenceOrderAtMost, {IntToStr(order), edge, bound});
  return Message(atLeast ? msg::kConvergenceAtLeast : msg::kConvergenceAtMost, {edge, bound});
}

struct RefusalRule {
  RefusalKind kind;
  bool (*refused)(const CheckFacts& f);
  Message (*text)(const CheckFacts& f);
};

// The refusals in their priority: the first that applies is the one shown.
constexpr RefusalRule kRefusals[] = {
    {RefusalKind::OrderRange,
     [](const CheckFacts& f) {
       return !f.typed.orderIsInteger || f.typed.order < f.rules.minOrder || f.typed.order > f.rules.maxOrder;
     },
     [](const CheckFacts& f) { return Message(*f.rules.texts->orderRange); }},
    {RefusalKind::OrderForm, [](const CheckFacts& f) { return !OrderHasItsForm(f.typed.variant, f.typed.order); },
     [](const CheckFacts& f) { return Message(*f.rules.texts->orderForm); }},
    {RefusalKind::FpassBad,
     [](const CheckFacts& f) {
       return !f.typed.fpass || *f.typed.fpass <= 0 || (f.passband && f.passband->edgeAtZero);
     },
     [](const CheckFacts& f) { return Message(*f.rules.texts->fpassBad); }},
    {RefusalKind::FsampleBad, [](const CheckFacts& f) { return !f.passband; },
     [](const CheckFacts& f) { return Message(*f.rules.texts->fsampleBad); }},
    {RefusalKind::PassbandRange, [](const CheckFacts& f) { return f.passband->outOfRange; },
     [](const CheckFacts& f) { return Message(*f.rules.texts->passbandRange); }},
    {RefusalKind::ConvergenceRange, [](const CheckFacts& f) { return f.passband->beyondConvergenceRange; },
     BeyondConvergenceText},
};

}  // namespace

CheckResult CheckFlatDesign(const DesignInputs& inputs, const LimitTable& limits) {
  const TypedInputs typed = ReadInputs(inputs);
  const std::optional<PassbandFacts> passband = ReadPassband(typed, limits);
  const CheckFacts facts{typed, passband, Rules(typed.variant)};

  CheckResult result;
  if (passband) result.readBack = passband->readBack;
  for (const RefusalRule& rule : kRefusals) {
    if (rule.refused(facts)) {
      result.refusal = rule.text(facts);
      result.refusalKind = rule.kind;
      return result;
    }
  }

  DesignRequest request;
  request.inputs = inputs;
  request.variant = typed.variant;
  request.order = typed.order;
  request.designN = typed.designN;
  request.fpass = *typed.fpass;
  request.fsample = *typed.fsample;
  request.fpassFs = passband->fpassFs;
  request.halfWidth = passband->halfWidth;
  request.deleteSideEndCoef = typed.variant == Variant::Bracklow && inputs.deleteSideEndCoef;
  result.request = request;
  return result;
}

common::CoefficientRecord FlatDesignResult::Record() const {
  common::CoefficientRecord record;
  record.order = recordOrder;
  record.phase = phase;
  record.character = character;
  record.entries = entries;
  return record;
}

FlatDesignResult RunFlatDesign(const DesignRequest& request, const common::Evaluation& evaluation,
                               DesignObserver& observer) {
  FlatDesignResult result;
  result.variant = request.variant;
  result.designN = request.designN;
  result.fpassFs = request.fpassFs;

  // Some 300 KB of node arrays: on the heap, so that a worker thread's stack
  // need not hold them.
  auto engine = std::make_unique<ExchangeEngine>();
  engine->evaluation = evaluation;
  // The transform's cosines depend on the size alone: the cycles' idle
  // threads start on them.
  auto derivation = std::make_unique<CoefficientDerivation>();
  derivation->evaluation = evaluation;
  engine->spareWork = derivation->PrepareCosines(request.designN);
  engine->SetUpAngles(request.designN, request.halfWidth);
  observer.SetUpAngles(engine->NodeAngle());
  engine->ComputeCosines();
  observer.SetUpCosines(engine->NodeCosine());
  engine->ComputeWeights();
  observer.SetUpWeights(engine->NodeWeight());
  engine->ComputeDelta();
  observer.SetUpDelta(engine->Delta());
  engine->ComputeValues();
  observer.SetUpValues(engine->NodeValue());
  observer.ResponseReady(*engine);

  for (;;) {
    const CycleOutcome outcome = engine->RunCycle(observer);
    result.cycles = engine->CycleCount();
    if (outcome == CycleOutcome::AllZero) {
      result.outcome = DesignOutcome::AllZero;
      result.message = UnsettledMessage(request.variant, Message(msg::kAllZero));
      observer.Finished(result.outcome);
      return result;
    }
    observer.ResponseReady(*engine);
    if (outcome == CycleOutcome::Converged) break;
    if (engine->CycleCount() >= request.cycleLimit) {
      result.outcome = DesignOutcome::NotSettled;
      result.message =
          UnsettledMessage(request.variant, Message(msg::kNotSettled, {IntToStr(request.cycleLimit)}));
      observer.Finished(result.outcome);
      return result;
    }
    if (observer.StopRequested()) {
      result.outcome = DesignOutcome::Cancelled;
      observer.Finished(result.outcome);
      return result;
    }
  }
  observer.Settled(result.cycles, *engine);

  derivation->Derive(*engine, request.variant);
  result.figures = ComputeQualityFigures(engine->MaxDeviation());
  observer.Transformed(derivation->CosineCoef(), result.figures);
  derivation->CleanUp();
  result.outcome = DesignOutcome::Completed;
  observer.Finished(result.outcome);

  const VariantRules& rules = Rules(request.variant);
  const auto coef = derivation->CosineCoef();
  result.cosineCoef.assign(coef.begin(), coef.end());
  result.recordOrder = RecordOrder(request.variant, request.order, request.deleteSideEndCoef);
  result.phase = rules.phase;
  result.character = rules.character;
  result.entries = CoefficientEntries(request.variant, coef, request.order, request.deleteSideEndCoef);
  result.stopGainText = StopGainText(engine->MaxDeviation());
  return result;
}

void ObserverList::SetUpAngles(std::span<const f80> v) {
  for (auto* o : observers_) o->SetUpAngles(v);
}
void ObserverList::SetUpCosines(std::span<const f80> v) {
  for (auto* o : observers_) o->SetUpCosines(v);
}
void ObserverList::SetUpWeights(std::span<const f80> v) {
  for (auto* o : observers_) o->SetUpWeights(v);
}
void ObserverList::SetUpDelta(f80 delta) {
  for (auto* o : observers_) o->SetUpDelta(delta);
}
void ObserverList::SetUpValues(std::span<const f80> v) {
  for (auto* o : observers_) o->SetUpValues(v);
}
void ObserverList::ResponseReady(const ExchangeEngine& engine) {
  for (auto* o : observers_) o->ResponseReady(engine);
}
void ObserverList::CycleHeader(int cycle) {
  for (auto* o : observers_) o->CycleHeader(cycle);
}
void ObserverList::ZeroDeviation(int cycle, int node, int steps) {
  for (auto* o : observers_) o->ZeroDeviation(cycle, node, steps);
}
void ObserverList::RippleLine(f80 maxDeviation, f80 minDeviation) {
  for (auto* o : observers_) o->RippleLine(maxDeviation, minDeviation);
}
void ObserverList::ContinueLine(bool another) {
  for (auto* o : observers_) o->ContinueLine(another);
}
void ObserverList::Settled(int cycles, const ExchangeEngine& engine) {
  for (auto* o : observers_) o->Settled(cycles, engine);
}
void ObserverList::Transformed(std::span<const f80> cosineCoef, const QualityFigures& figures) {
  for (auto* o : observers_) o->Transformed(cosineCoef, figures);
}
void ObserverList::Finished(DesignOutcome outcome) {
  for (auto* o : observers_) o->Finished(outcome);
}
bool ObserverList::StopRequested() {
  bool stop = false;
  for (auto* o : observers_) stop = o->StopRequested() || stop;
  return stop;
}

}  // namespace flatdesign
