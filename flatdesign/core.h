// One flat-response design as a plain call: the check of the typed inputs,
// and the run from the initial reference set to the coefficient list. No
// form, canvas or toolkit: the window, batch mode and a worker thread call
// the same two functions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "common/extended.h"
#include "common/message.h"
#include "flatdesign/derivation.h"
#include "flatdesign/engine.h"
#include "flatdesign/limits.h"
#include "flatdesign/variant.h"

namespace flatdesign {

using common::f80;

enum class Program { Tarnwell, Bracklow };

// The program's command name: its window, batch messages and exports say it.
constexpr const char* ProgramName(Program program) {
  return program == Program::Bracklow ? "bracklow" : "tarnwell";
}

// The fields of one "design coef." click, as typed and selected.
struct DesignInputs {
  Program program = Program::Tarnwell;
  std::string order;    // Edit1
  std::string fpass;    // Edit2 (Bracklow: fpass1)
  std::string fsample;  // Edit3
  bool shift90 = false;            // Tarnwell: an item other than item 0 is selected
  bool deleteSideEndCoef = false;  // Bracklow: the check box
};

// An accepted request: the inputs as typed and the values the run needs.
struct DesignRequest {
  DesignInputs inputs;
  Variant variant = Variant::TarnwellZero;
  int order = 0;
  int designN = 0;
  f80 fpass = 0;
  f80 fsample = 0;
  f80 fpassFs = 0;    // the passband edge (Bracklow: fpass1) in fs units
  f80 halfWidth = 0;  // fs units
  bool deleteSideEndCoef = false;
  // Designs at and near their convergence limits settle within 74 cycles.
  // The 90-degree designs whose passband fills the band to within about
  // 1e-18 fs (an edge that hardly differs from 0) take hundreds, and some
  // of them do not settle at all; a run still cycling after this many is
  // stopped with a message instead of running on.
  int cycleLimit = 500;
};

// What the window shows back from a check with a usable fsample.
struct ReadBack {
  std::string fpassFs;       // Edit4: fpass(fs) cut to 5 decimals
  std::string orderHint;     // "order < ..."
  std::string passbandHint;  // "0.5 > fpass > ...(fs)" or "0 < fpass < ...(fs)"
};

// Which check refused a click, in their priority.
enum class RefusalKind { None, OrderRange, OrderForm, FpassBad, FsampleBad, PassbandRange, ConvergenceRange };

struct CheckResult {
  std::optional<ReadBack> readBack;      // absent when fsample was refused
  std::optional<DesignRequest> request;  // absent when refused
  std::optional<common::Message> refusal;  // the message of the refusal of highest priority
  RefusalKind refusalKind = RefusalKind::None;
};

Variant VariantOf(Program program, bool shift90);

// The checks of a click in their priority. A text that passes its shape
// check but does not convert throws common::ConvertError before anything is
// decided. limits must have been built.
CheckResult CheckFlatDesign(const DesignInputs& inputs, const LimitTable& limits);

enum class DesignOutcome {
  Completed,   // settled, transformed: the coefficient list is in the result
  NotSettled,  // still cycling at the cycle limit
  AllZero,     // every deviation of a cycle was exactly 0: nothing to level
  Cancelled,   // the observer asked to stop
};

struct FlatDesignResult {
  DesignOutcome outcome = DesignOutcome::Cancelled;
  int cycles = 0;
  std::optional<common::Message> message;  // NotSettled, AllZero: the message the window shows

  // Completed only. The record of "k-su.efc" (entries from the centre out).
  Variant variant = Variant::TarnwellZero;
  int designN = 0;
  int recordOrder = 0;
  common::CoefPhase phase = common::CoefPhase::Zero;
  common::CoefCharacter character = common::CoefCharacter::LPF;
  std::vector<common::CoefEntry> entries;
  std::vector<f80> cosineCoef;  // 0..designN, cleaned up; [0] is 0.5
  QualityFigures figures;
  std::string stopGainText;  // Edit5
  f80 fpassFs = 0;           // where the convergence plot marks the edge

  // A view of the record; it points into this result.
  common::CoefficientRecord Record() const;
};

// The memo's cycle count line after a run settled in `cycles`: "(rep = 6)".
// The window, batch mode and Python all show this one text.
std::string CycleLine(int cycles);

// Hears a design run as it goes, on the thread that runs it.
class DesignObserver : public CycleListener {
 public:
  // The initial reference set, each array as soon as it is computed.
  virtual void SetUpAngles(std::span<const f80> nodeAngle) { (void)nodeAngle; }
  virtual void SetUpCosines(std::span<const f80> nodeCosine) { (void)nodeCosine; }
  virtual void SetUpWeights(std::span<const f80> nodeWeight) { (void)nodeWeight; }
  virtual void SetUpDelta(f80 delta) { (void)delta; }
  virtual void SetUpValues(std::span<const f80> nodeValue) { (void)nodeValue; }
  // A new interpolant: after the set-up and after each cycle that rebuilt it.
  // The engine is valid for the call only.
  virtual void ResponseReady(const ExchangeEngine& engine) { (void)engine; }
  // The cycles settled after `cycles`; the engine holds the final response.
  virtual void Settled(int cycles, const ExchangeEngine& engine) { (void)cycles, (void)engine; }
  // The transform of the final response, before its clean-up, and the figures.
  virtual void Transformed(std::span<const f80> cosineCoef, const QualityFigures& figures) {
    (void)cosineCoef, (void)figures;
  }
  // The run ends (after the last line of its log).
  virtual void Finished(DesignOutcome outcome) { (void)outcome; }
  // Asked after each cycle that did not end the run: true stops it there.
  virtual bool StopRequested() { return false; }
};

// Passes every call on to several observers, in the order given; a stop
// asked by any of them stops the run. A null observer (a monitor log not
// asked for) is left out: the window and Python list theirs, the log first.
class ObserverList : public DesignObserver {
 public:
  explicit ObserverList(std::vector<DesignObserver*> observers) : observers_(std::move(observers)) {
    std::erase(observers_, nullptr);
  }
  void SetUpAngles(std::span<const f80> v) override;
  void SetUpCosines(std::span<const f80> v) override;
  void SetUpWeights(std::span<const f80> v) override;
  void SetUpDelta(f80 delta) override;
  void SetUpValues(std::span<const f80> v) override;
  void ResponseReady(const ExchangeEngine& engine) override;
  void CycleHeader(int cycle) override;
  void ZeroDeviation(int cycle, int node, int steps) override;
  void RippleLine(f80 maxDeviation, f80 minDeviation) override;
  void ContinueLine(bool another) override;
  void Settled(int cycles, const ExchangeEngine& engine) override;
  void Transformed(std::span<const f80> cosineCoef, const QualityFigures& figures) override;
  void Finished(DesignOutcome outcome) override;
  bool StopRequested() override;

 private:
  std::vector<DesignObserver*> observers_;
};

// The run of an accepted request. Writes nothing itself: "monitor.txt" is an
// observer (MonitorLog), "k-su.efc" is the caller's, from the result.
FlatDesignResult RunFlatDesign(const DesignRequest& request, const common::Evaluation& evaluation,
                               DesignObserver& observer);

}  // namespace flatdesign
