// firpair._core: the design cores, the kit and the target searches as Python
// calls. Only conversion lives here: texts in, the cores' results out. The
// Python package (firpair/__init__.py) turns values into the typed texts
// and the results into objects and exceptions.
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/coeffile.h"
#include "common/errors.h"
#include "common/message.h"
#include "kit/analysis.h"
#include "kit/export.h"
#include "kit/gainmeasure.h"
#include "kit/response.h"
#include "common/numtext.h"
#include "kit/taps.h"
#include "common/textfile.h"
#include "common/version.h"
#include "flatdesign/core.h"
#include "flatdesign/exportsource.h"
#include "flatdesign/fastengine.h"
#include "flatdesign/monitorlog.h"
#include "flatdesign/target.h"
#include "ppfdesign/batch.h"
#include "ppfdesign/core.h"
#include "python/src/arrays.h"
#include "python/src/stoppable.h"
#include "shiftersim/core.h"

namespace py = pybind11;
using common::f80;

namespace {

using firpair_binding::LongArray;

// Carries values between Python and the design cores. A call's arguments are copied into vectors
// and strings while the GIL is held, the texts are checked, the core runs on those copies with the
// GIL released, and the results are copied into dicts, tuples and arrays once it is held again.
// Bad call arguments raise, whereas fields a core refuses come back as a result with status
// "refused". A completed design also travels as a handle, which later calls measure, export or
// pickle. ToArray is the way out for 80-bit values.
LongArray ToArray(const std::vector<f80>& values) { return firpair_binding::ArrayOf(values); }

// Copies the values, so a caller may release the GIL afterwards and the Python array may change
// meanwhile. An empty one-dimensional array passes and gives an empty vector; callers that need at
// least one value check that themselves.
std::vector<f80> FromArray(const LongArray& array) {
  return firpair_binding::VectorOf(array, "taps must be a one-dimensional array");
}

// An 80-bit value as numpy.longdouble (a Python float would keep 53 bits).
py::object LD(f80 value) { return ToArray(std::vector<f80>{value})[py::int_(0)]; }

// The length is given explicitly, so zero bytes inside the text survive. Returning the std::string
// itself would make pybind11 decode it as UTF-8 into a str.
py::bytes Bytes(const std::string& text) { return py::bytes(text.data(), text.size()); }

// ---- messages, in the module's language: set_language(), else
// FIRPAIR_LANG, else the locale's (LC_ALL, LC_MESSAGES, LANG: "ja..." is
// Japanese), else English.
common::Language StartLanguage() {
  // A value ParseLanguage does not know is passed over, and the locale variables decide instead of
  // an error being raised.
  if (const char* env = std::getenv("FIRPAIR_LANG")) {
    if (const auto l = common::ParseLanguage(env)) return *l;
  }
  // The first variable that is set and not empty decides, whatever it holds. With LC_ALL=C and
  // LANG=ja_JP.UTF-8 the loop returns at LC_ALL and never reads LANG, so the language is English.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An unparsed locale gives an empty optional, which compares unequal to Japanese and so ends
    // as English.
    if (value && *value) return common::ParseLanguage(value) == common::Language::Japanese ? common::Language::Japanese
                                                                                          : common::Language::English;
  }
  return common::Language::English;
}

common::Language& ModuleLanguage() {
  // The environment is read once, at the first call; later changes to it have no effect. The
  // returned reference is the module's one language setting, and set_language assigns through it.
  static common::Language language = StartLanguage();
  return language;
}

// The arguments of a message as data: texts as given (a typed one
// unquoted), a message within it as its words.
py::tuple MessageArguments(const common::Message& message) {
  py::list args;
  // A nested message is turned into words in the language set at this moment, so the tuple does
  // not follow a later set_language.
  for (const common::MessageArg& a : message.args())
    args.append(a.nested() ? common::Render(*a.nested(), ModuleLanguage()) : a.text());
  return py::tuple(args);
}

// Brings a PPF message into the common form, so that PutMessage can serve both design families; no
// message stays no message.
std::optional<common::Message> PpfMessageOf(const std::optional<ppfdesign::PpfMessage>& message) {
  if (!message) return std::nullopt;
  return common::Message(ppfdesign::MessageOf(*message));
}

// "message", "code" and "arguments" of a result: empty for none.
void PutMessage(py::dict& out, const std::optional<common::Message>& message) {
  // The three keys are written even without a message, so Python can read them unconditionally
  // after this call. The text is rendered in the current language, while the code is taken from
  // the message's id without one.
  out["message"] = message ? common::Render(*message, ModuleLanguage()) : std::string();
  out["code"] = message ? std::string(message->id().Code()) : std::string();
  out["arguments"] = message ? MessageArguments(*message) : py::tuple();
}

common::Evaluation EvaluationOf(int threads) {
  // Zero passes and is handed on unchanged as the thread count; negative counts are refused before
  // any work starts.
  if (threads < 0) throw py::value_error("threads must be at least 1 (or None: every allowed CPU)");
  common::Evaluation evaluation;
  evaluation.threads = threads;
  return evaluation;
}

// The match is exact, so "Zero" or an empty text raises ValueError rather than falling back to a
// default phase.
common::CoefPhase PhaseOf(const std::string& phase) {
  if (phase == "zero") return common::CoefPhase::Zero;
  if (phase == "shift90") return common::CoefPhase::Shift90;
  throw py::value_error("phase must be 'zero' or 'shift90'");
}

// A passband (low, high) in fs units, when one is given.
std::optional<kit::Passband> PassbandOf(const std::optional<LongArray>& band) {
  if (!band) return std::nullopt;
  const std::vector<f80> edges = FromArray(*band);
  // The condition is written as a negated "all hold" so that a NaN edge, for which every
  // comparison is false, is refused too. Equal edges are allowed: (0.2, 0.2) passes, (0.3, 0.2)
  // does not.
  if (edges.size() != 2 || !(edges[0] >= 0 && edges[0] <= edges[1] && edges[1] <= 0.5L))
    throw py::value_error("passband must be (low, high) with 0 <= low <= high <= 0.5 (fs units)");
  return kit::Passband{edges[0], edges[1]};
}

// The one limit table of the flat designs, built on first use.
const flatdesign::LimitTable& Limits() {
  // The first use can come from TargetCall, which calls Limits() with the GIL released, while
  // another thread waits on this static holding the GIL. Build must therefore never call into
  // Python, or the two threads would wait for each other.
  static const flatdesign::LimitTable table = [] {
    flatdesign::LimitTable t;
    t.Build();
    return t;
  }();
  return table;
}

// Runs on the design's thread with the GIL released: takes it back briefly
// after each cycle to report progress and to see a pending Ctrl+C. A Python
// error (KeyboardInterrupt, one raised by the callback) stops the run after
// the cycle and is raised again once the run has returned.
class PythonProgress : public flatdesign::DesignObserver {
 public:
  // Holds a Python reference, so the object must be created and destroyed with the GIL held.
  // RunFlat and TargetCall therefore declare it outside the block that releases the GIL.
  explicit PythonProgress(py::object progress) : progress_(std::move(progress)) {}

  // This and RippleLine run without the GIL and just note plain numbers; ContinueLine then passes
  // the latest of both to the callback. It relies on the engine reporting header and ripple before
  // it.
  void CycleHeader(int cycle) override { cycle_ = cycle; }
  // The callback gets the spread of the deviations, not their size: a maximum of 0.0012 and a
  // minimum of 0.0010 give 0.0002.
  void RippleLine(f80 maxDeviation, f80 minDeviation) override { spread_ = maxDeviation - minDeviation; }
  void ContinueLine(bool) override {
    // The None test compares a pointer and needs no GIL, so a run without a callback does not pay
    // for taking it here. Once stopped, the callback is not called again, which also keeps the
    // first error from being overwritten.
    if (progress_.is_none() || stop_) return;
    py::gil_scoped_acquire gil;
    try {
      py::object answer = progress_(cycle_, LD(spread_));
      // None (no return) goes on; False, or anything false, stops.
      if (!answer.is_none()) {
        // PyObject_IsTrue returns -1 when the answer's own truth test raises; that error is thrown
        // here so that the catch below keeps it like one raised by the callback. An answer of 0 or
        // an empty string stops the run, 1 lets it go on.
        const int truth = PyObject_IsTrue(answer.ptr());
        if (truth < 0) throw py::error_already_set();
        if (truth == 0) cancelledByCallback_ = stop_ = true;
      }
    } catch (py::error_already_set& e) {
      // The error is kept instead of being thrown through the design core, which runs without the
      // GIL. It is moved while the GIL is still held, since it owns Python references.
      error_ = std::move(e);
      stop_ = true;
    }
  }
  bool StopRequested() override {
    // Answers without the GIL once a stop is known, so the error already stored stays the one that
    // is raised.
    if (stop_) return true;
    py::gil_scoped_acquire gil;
    // Python's signal handlers run inside this call, and just on the main thread; on another
    // thread it returns 0 and Ctrl+C is not seen here.
    if (PyErr_CheckSignals() != 0) {
      // Constructing error_already_set takes the pending exception out of the interpreter, so no
      // error indicator is left set while the design winds down.
      error_ = py::error_already_set();
      stop_ = true;
    }
    return stop_;
  }
  // With the GIL held: raises what stopped the run, if Python did.
  void RaisePending() {
    if (error_) {
      // The error is moved out and the member cleared before the throw, so it is raised once and a
      // second call does nothing.
      py::error_already_set e = std::move(*error_);
      error_.reset();
      throw e;
    }
  }
  bool CancelledByCallback() const { return cancelledByCallback_; }

 private:
  py::object progress_;
  int cycle_ = 0;
  f80 spread_ = 0;
  bool stop_ = false;
  bool cancelledByCallback_ = false;
  std::optional<py::error_already_set> error_;
};

// A completed flat design: what the exporter and the figures need.
struct FlatDesign {
  // The request keeps the typed texts in its inputs; pickling stores those and checks them again,
  // so the three parts must come from the same run.
  flatdesign::DesignRequest request;
  flatdesign::FlatDesignResult result;
  common::Evaluation evaluation;
  std::optional<f80> fastLevelledDeviation;  // designed by the fast engine

  // The fast engine's deviation is handed on as an optional, so an exchange design reaches the
  // exporter with none.
  kit::ExportSource Source(const std::string& version) const {
    return flatdesign::FlatExportSource(request, result, version, fastLevelledDeviation);
  }
};

// Callers run this before the field checks, so an unknown engine name raises ValueError even when
// the fields would be refused as well.
flatdesign::DesignEngine EngineOf(const std::string& engine) {
  if (engine == "exchange") return flatdesign::DesignEngine::Exchange;
  if (engine == "fast") return flatdesign::DesignEngine::Fast;
  throw py::value_error("engine must be 'exchange' or 'fast', not '" + engine + "'");
}

// Without a read-back the result is an empty dict, not None, so Python can look up keys in the
// same way for both.
py::dict ReadBackDict(const std::optional<flatdesign::ReadBack>& readBack) {
  py::dict out;
  if (readBack) {
    out["fpass_fs"] = readBack->fpassFs;
    out["order_hint"] = readBack->orderHint;
    out["passband_hint"] = readBack->passbandHint;
  }
  return out;
}

// Checks the program's name alone; the texts pass through unread and are judged by
// CheckFlatDesign. order_range relies on this when it passes empty texts.
flatdesign::DesignInputs FlatInputs(const std::string& program, const std::string& order, const std::string& fpass,
                                    const std::string& fsample, bool shift90, bool deleteSideEnd) {
  flatdesign::DesignInputs inputs;
  if (program == "tarnwell") {
    inputs.program = flatdesign::Program::Tarnwell;
  } else if (program == "bracklow") {
    inputs.program = flatdesign::Program::Bracklow;
  } else {
    throw py::value_error("program must be 'tarnwell' or 'bracklow'");
  }
  inputs.order = order;
  inputs.fpass = fpass;
  inputs.fsample = fsample;
  inputs.shift90 = shift90;
  inputs.deleteSideEndCoef = deleteSideEnd;
  return inputs;
}

// The fields of a completed design that Python reads once.
py::dict CompletedDict(const FlatDesign& design) {
  const auto& result = design.result;
  py::dict out;
  out["status"] = "completed";
  out["cycles"] = result.cycles;
  out["ripple"] = LD(result.figures.ripple);
  out["stop_gain_db"] = LD(result.figures.stopGain);
  out["pass_ripple_db"] = LD(result.figures.passRipple);
  out["stop_gain_text"] = result.stopGainText;
  out["cycle_line"] = flatdesign::CycleLine(result.cycles);
  // Two lists in step: entry i has its value in "entries" and its structural-zero mark in
  // "structural_zero" at the same index.
  std::vector<f80> entries;
  std::vector<bool> zeros;
  for (const auto& entry : result.entries) {
    entries.push_back(entry.value);
    zeros.push_back(entry.structuralZero);
  }
  out["entries"] = ToArray(entries);
  out["structural_zero"] = zeros;
  out["taps"] = ToArray(kit::FullTaps(result.Record()));
  out["cosine_coef"] = ToArray(result.cosineCoef);
  out["coefficient_file"] = Bytes(common::CoefficientFileText(result.Record()));
  // This is the flat designs' own band, worked out from variant and edge, not the PassbandOf
  // above, which checks a band given by the caller.
  const kit::Passband band = flatdesign::PassbandOf(design.request.variant, design.request.fpassFs);
  out["passband"] = py::make_tuple(LD(band.low), LD(band.high));
  out["phase"] = result.phase == common::CoefPhase::Zero ? "zero" : "shift90";
  out["order"] = design.request.order;
  out["fpass_fs_value"] = LD(design.request.fpassFs);
  out["fsample_value"] = LD(design.request.fsample);
  // These three are the values for the exchange engine. RunFlat overwrites them after each run,
  // TargetCall overwrites engine and deviation when the fast engine made the design; "fell_back"
  // stays false there.
  out["engine"] = "exchange";
  out["fell_back"] = false;
  out["levelled_deviation"] = py::none();
  return out;
}

// Runs a request that has passed the check and turns whatever comes of it into one dict. Just a
// completed design adds its figures and its handle; cycles, message, read-backs, log and engine
// fields are set for every outcome.
py::dict RunFlat(flatdesign::DesignRequest request, common::Evaluation evaluation, flatdesign::DesignEngine engine,
                 py::object progress, bool log, std::optional<flatdesign::ReadBack> readBack) {
  PythonProgress watcher(std::move(progress));
  // Declared before the monitor that writes into it, so it outlives it, and is read after the run
  // has returned.
  std::string logText;
  std::optional<flatdesign::MonitorLog> monitor;
  if (log) monitor.emplace(logText);
  flatdesign::ObserverList list({monitor ? &*monitor : nullptr, &watcher});
  // Shared ownership lets the handle given to Python be this very object: it is not copied, and it
  // lives as long as Python keeps it.
  auto design = std::make_shared<FlatDesign>();
  design->request = request;
  design->evaluation = evaluation;
  flatdesign::EngineRun run;
  {
    py::gil_scoped_release release;
    run = flatdesign::RunDesignWith(engine, request, evaluation, list);
  }
  design->result = std::move(run.result);
  // Judged by the engine that produced the result, not the one asked for. When a fast run falls
  // back to the exchange engine, the log and the coefficient file are therefore delivered.
  const bool fast = run.used == flatdesign::DesignEngine::Fast;
  if (fast) design->fastLevelledDeviation = run.levelledDeviation;
  // Comes before any dict is built: a KeyboardInterrupt or a callback's exception replaces the
  // result. A false answer from the callback stores no error, so it passes here and the outcome
  // below reports it.
  watcher.RaisePending();
  py::dict out;
  switch (design->result.outcome) {
    case flatdesign::DesignOutcome::Completed:
      out = CompletedDict(*design);
      out["handle"] = py::cast(design);
      // "k-su.efc" and "monitor.txt" are the exchange engine's alone.
      if (fast) out["coefficient_file"] = py::none();
      break;
    case flatdesign::DesignOutcome::Cancelled:
      out["status"] = "cancelled";
      break;
    case flatdesign::DesignOutcome::NotSettled:
      out["status"] = "not-settled";
      break;
    case flatdesign::DesignOutcome::AllZero:
      out["status"] = "all-zero";
      break;
  }
  // Set for every outcome, since a cancelled or unsettled run did not go through CompletedDict.
  out["cycles"] = design->result.cycles;
  PutMessage(out, design->result.message);
  out["read_back"] = ReadBackDict(readBack);
  // Both branches are wrapped as py::object because the conditional operator needs one common
  // type. The log is None when it was not asked for or when the fast engine made the design.
  out["log"] = log && !fast ? py::object(Bytes(logText)) : py::object(py::none());
  out["engine"] = fast ? "fast" : "exchange";
  out["fell_back"] = run.fellBack;
  out["fallback_reason"] = run.fallbackReason;
  out["levelled_deviation"] = fast ? LD(run.levelledDeviation) : py::object(py::none());
  return out;
}

py::dict FlatDesignCall(const std::string& program, const std::string& order, const std::string& fpass,
                        const std::string& fsample, bool shift90, bool deleteSideEnd, int threads,
                        py::object progress, bool log, const std::string& engine) {
  // Engine, program and thread count are settled first: mistakes there raise ValueError, while
  // fields the window would refuse give a result with status "refused".
  const flatdesign::DesignEngine engineAsked = EngineOf(engine);
  const flatdesign::DesignInputs inputs = FlatInputs(program, order, fpass, fsample, shift90, deleteSideEnd);
  const common::Evaluation evaluation = EvaluationOf(threads);
  const flatdesign::CheckResult check = flatdesign::CheckFlatDesign(inputs, Limits());
  // A refusal carries status, message, code, arguments and read-backs and no engine or cycle
  // fields, as nothing was run.
  if (!check.request) {
    py::dict out;
    out["status"] = "refused";
    PutMessage(out, check.refusal);
    out["read_back"] = ReadBackDict(check.readBack);
    return out;
  }
  return RunFlat(*check.request, evaluation, engineAsked, std::move(progress), log, check.readBack);
}

// Serves both searches. The quantity being searched for arrives as an empty text: the order for
// the smallest order, fpass for the widest edge. The outcome's request holds the texts that were
// found.
py::dict TargetCall(bool minOrder, const std::string& program, const std::string& order, const std::string& fpass,
                    const std::string& fsample, bool shift90, bool deleteSideEnd, const std::string& deviation,
                    int decimals, int threads, py::object progress, const std::string& engine) {
  flatdesign::TargetSearch search;
  search.engine = EngineOf(engine);
  search.inputs = FlatInputs(program, order, fpass, fsample, shift90, deleteSideEnd);
  search.deviation = common::StrToFloat(deviation);
  // Written as "not greater than zero" so that a NaN is refused along with zero and negative
  // values.
  if (!(search.deviation > 0)) throw py::value_error("deviation must be a positive number, got " + deviation);
  if (decimals < 0 || decimals > 18) throw py::value_error("decimals must be 0 to 18");
  search.edgeDecimals = decimals;
  search.evaluation = EvaluationOf(threads);
  PythonProgress watcher(std::move(progress));
  // The search keeps a plain pointer, so the watcher must stay alive until the search has
  // returned.
  search.observer = &watcher;
  flatdesign::TargetOutcome outcome;
  {
    py::gil_scoped_release release;
    // Limits() may build its table here, on the first use, with the GIL released.
    outcome = minOrder ? flatdesign::MinOrderForDeviation(search, Limits())
                       : flatdesign::WidestEdgeForDeviation(search, Limits());
  }
  watcher.RaisePending();
  py::dict out;
  // Tested before the request, so a search that was stopped is reported as cancelled whatever else
  // the outcome holds.
  if (outcome.cancelled) {
    out["status"] = "cancelled";
  } else if (!outcome.request) {
    out["status"] = "refused";
    PutMessage(out, outcome.refusal);
    out["read_back"] = py::dict();
  } else {
    auto design = std::make_shared<FlatDesign>();
    design->request = *outcome.request;
    design->result = outcome.result;
    design->evaluation = search.evaluation;
    const bool fast = outcome.engine == flatdesign::DesignEngine::Fast;
    if (fast) design->fastLevelledDeviation = outcome.levelledDeviation;
    out = CompletedDict(*design);
    if (fast) {
      // "k-su.efc" and "monitor.txt" are the exchange engine's alone.
      out["coefficient_file"] = py::none();
      out["engine"] = "fast";
      out["levelled_deviation"] = LD(outcome.levelledDeviation);
    }
    out["handle"] = py::cast(design);
    out["message"] = "";
    out["log"] = py::none();
    // The texts of the design that was found, so that the caller can type them again and ask for
    // the same design.
    out["order_text"] = design->request.inputs.order;
    out["fpass_text"] = design->request.inputs.fpass;
    out["measured_deviation"] = LD(outcome.deviation);
    // The read-backs of the found design, as a click on it shows them.
    out["read_back"] = ReadBackDict(flatdesign::CheckFlatDesign(design->request.inputs, Limits()).readBack);
  }
  // The counts are reported for cancelled and refused searches too.
  out["designs"] = outcome.designs;
  out["fast_designs"] = outcome.fastDesigns;
  out["candidates"] = outcome.candidates;
  return out;
}

// The two passband figures become None where the measurement has none, so Python can tell "not
// measured" from a zero.
py::dict MeasuredDict(const kit::MeasuredGain& gain) {
  py::dict out;
  out["grid_points"] = gain.gridPoints;
  out["peak_gain"] = LD(gain.peakGain);
  out["peak_frequency"] = LD(gain.peakFrequency);
  out["passband_deviation"] =
      gain.passbandDeviation ? py::object(LD((*gain.passbandDeviation))) : py::none();
  out["passband_ripple_db"] =
      gain.passRippleDb ? py::object(LD((*gain.passRippleDb))) : py::none();
  return out;
}

// The exports' figures of full taps, with the GIL released; Ctrl+C stops the
// measurement (seconds at 65536 taps) between its points and raises
// KeyboardInterrupt. Below kStoppableTaps it takes a few milliseconds on one
// core, less than Ctrl+C needs to be heard, and a thread of its own would
// add some 60 us to a measurement of 60 us: it runs here, the signal heard
// as soon as it returns.
constexpr std::size_t kStoppableTaps = 1024;

py::dict MeasureStoppable(const std::vector<f80>& taps, common::CoefPhase phase,
                          const std::optional<kit::Passband>& passband, const common::Evaluation& evaluation) {
  kit::MeasuredGain gain;
  // 1023 taps are measured right here, 1024 already go through RunStoppable.
  if (taps.size() < kStoppableTaps) {
    py::gil_scoped_release release;
    gain = kit::MeasureGain(taps, phase, passband, evaluation);
  } else {
    // One flag is shared by the helper and the measurement: MeasureGain gets its address and
    // RunStoppable a reference, so it lives outside both. The lambda captures C++ values and no
    // Python objects, which is why it can work without the GIL.
    std::atomic<bool> stop{false};
    firpair_binding::RunStoppable(stop, firpair_binding::AtSignal::Raise,
                                  [&] { gain = kit::MeasureGain(taps, phase, passband, evaluation, &stop); });
  }
  return MeasuredDict(gain);
}

// Python receives these by position: taps, bits, fraction bits, whether the fraction was chosen,
// and saturation. The order must match what unpacks the tuple. The taps go out as 64-bit integers.
py::tuple QuantizedTuple(const kit::QuantizedTaps& q) {
  return py::make_tuple(firpair_binding::ArrayOf(q.taps), q.bits, q.frac, q.fracChosen, q.saturated);
}

// Design.export goes the batch programs' way: the arguments as --export
// FORMAT:FILE, --quantize and --export-name would give them, planned and
// run by the kit, so its refusals and its files are the programs' own.
// Returns the figures the file was written with.
py::dict WriteExportFile(const kit::ExportSource& source, const std::string& format, const std::string& path,
                         const std::optional<std::string>& quantize, const std::optional<std::string>& name,
                         const common::Evaluation& evaluation) {
  // Format and path are joined as on a command line: "x" and "a/b" give "x:a/b". One format is
  // passed per call, so the plan holds a single export.
  kit::ExportPlan plan =
      kit::PlanExports(kit::ExportArgs{{format + ":" + path}, quantize, name}, source.program, source.sets.size());
  plan.options.evaluation = evaluation;
  // RunExports needs somewhere to put its report lines; they are not passed on to Python.
  std::vector<std::string> lines;
  std::optional<kit::PreparedExport> prepared;
  {
    py::gil_scoped_release release;
    prepared = kit::RunExports(plan, source, {}, lines);
  }
  py::dict out;
  // The first set supplies the figures. A missing result or an empty list of sets throws here
  // instead of being read.
  const kit::PreparedSet& set = prepared.value().sets.at(0);
  out["measured"] = MeasuredDict(set.measured);
  // None without quantization, and likewise for the measurement of the quantized taps below.
  out["quantized"] = set.quantized ? py::object(QuantizedTuple(*set.quantized)) : py::object(py::none());
  out["quantized_measured"] =
      set.quantizedMeasured ? py::object(MeasuredDict(*set.quantizedMeasured)) : py::object(py::none());
  return out;
}

// A completed PPF design.
struct PpfHandle {
  ppfdesign::PpfDesign design;
};

py::dict PpfDesignCall(const std::string& order, const std::string& fcenter, const std::string& fsample,
                       const std::string& alpha, bool shift90, int threads) {
  ppfdesign::PpfTexts texts{order, fcenter, fsample, alpha};
  const common::Evaluation evaluation = EvaluationOf(threads);
  const ppfdesign::PpfCheck check = ppfdesign::CheckPpfInputs(texts, shift90);
  py::dict out;
  py::dict readBack;
  // Can be present on a refusal too: an fcenter of 0.6 with fsample 1 is refused, yet reads back
  // as 0.6.
  if (check.fcText) readBack["fc_fs"] = *check.fcText;
  // Stores a reference to the same Python dict, not a copy, so "designed_fc_fs" added further down
  // still appears in the result.
  out["read_back"] = readBack;
  if (!check.request) {
    out["status"] = "refused";
    PutMessage(out, PpfMessageOf(check.refusal));
    return out;
  }
  auto handle = std::make_shared<PpfHandle>();
  {
    py::gil_scoped_release release;
    handle->design = ppfdesign::DesignPpf(*check.request, evaluation);
  }
  const ppfdesign::PpfDesign& design = handle->design;
  // The window's texts: Edit6 (fcenter(fs)) and Edit5 (designed).
  if (design.designedCentre) readBack["designed_fc_fs"] = common::FloatToStr(*design.designedCentre);
  if (design.designedCentre) out["designed_fcenter"] = LD(*design.designedCentre);
  // A second refusal is possible after designing, and the designed centre is already in the result
  // by then. Order 60 with fcenter 0.01, fsample 1 and alpha 7.000 is refused here with a designed
  // centre of 0.
  if (!design.accepted) {
    out["status"] = "refused";
    PutMessage(out, PpfMessageOf(design.refusal));
    return out;
  }
  out["status"] = "completed";
  out["handle"] = py::cast(handle);
  // A warning goes with an accepted design: order 60, fcenter 0.02, fsample 1 and alpha 7.000
  // complete with a designed centre of 0.0193 and a deviation warning. Without one, both keys are
  // None.
  if (design.warning) {
    const common::Message warning(ppfdesign::MessageOf(design.warning->message));
    out["warning"] = common::Render(warning, ModuleLanguage());
    out["warning_code"] = std::string(warning.id().Code());
  } else {
    out["warning"] = py::none();
    out["warning_code"] = py::none();
  }
  std::vector<f80> entries;
  for (const auto& entry : design.entries) entries.push_back(entry.value);
  out["entries"] = ToArray(entries);
  out["taps"] = ToArray(kit::FullTaps(design.Record()));
  out["coefficient_file"] = Bytes(common::CoefficientFileText(design.Record()));
  out["phase"] = shift90 ? "shift90" : "zero";
  out["order"] = design.request.order;
  out["fc_fs_value"] = LD(design.request.fc);
  out["fsample_value"] = LD(design.request.fsample);
  return out;
}

// A completed flat design as plain values, for pickling: the fields as
// typed (the request is checked again from them, as the design was) and the
// result as it came out of the run, so that nothing is designed again.
py::tuple FlatState(const FlatDesign& d) {
  // The request itself is not stored, just its typed fields; FlatFromState gets it back by
  // checking them again.
  const auto& in = d.request.inputs;
  const auto& r = d.result;
  std::vector<f80> values;
  std::vector<bool> zeros;
  for (const auto& entry : r.entries) {
    values.push_back(entry.value);
    zeros.push_back(entry.structuralZero);
  }
  // Four items: typed fields, thread count, the fast engine's deviation or None, and the result.
  // FlatFromState reads all of them by position, so the two must change together. Deviation and
  // figures travel as 80-bit arrays because Python floats would round them.
  return py::make_tuple(
      py::make_tuple(flatdesign::ProgramName(in.program), in.order, in.fpass, in.fsample, in.shift90, in.deleteSideEndCoef),
      d.evaluation.threads,
      d.fastLevelledDeviation ? py::object(ToArray({*d.fastLevelledDeviation})) : py::object(py::none()),
      py::make_tuple(r.cycles, static_cast<int>(r.variant), r.designN, r.recordOrder, static_cast<int>(r.phase),
                     static_cast<int>(r.character), ToArray(values), zeros, ToArray(r.cosineCoef),
                     ToArray({r.figures.ripple, r.figures.stopGain, r.figures.passRipple, r.fpassFs}),
                     r.stopGainText));
}

std::shared_ptr<FlatDesign> FlatFromState(const py::tuple& state) {
  if (state.size() != 4) throw py::value_error("not the state of a firpair design");
  const auto in = state[0].cast<py::tuple>();
  // The program's name goes back through FlatInputs, so ProgramName has to give the spellings
  // accepted there.
  const flatdesign::DesignInputs inputs =
      FlatInputs(in[0].cast<std::string>(), in[1].cast<std::string>(), in[2].cast<std::string>(),
                 in[3].cast<std::string>(), in[4].cast<bool>(), in[5].cast<bool>());
  const flatdesign::CheckResult check = flatdesign::CheckFlatDesign(inputs, Limits());
  if (!check.request) throw py::value_error("not the state of a firpair design: its inputs are refused");
  auto d = std::make_shared<FlatDesign>();
  d->request = *check.request;
  // Checked again, so a negative thread count in the state raises ValueError here too.
  d->evaluation = EvaluationOf(state[1].cast<int>());
  if (!state[2].is_none()) d->fastLevelledDeviation = FromArray(state[2].cast<LongArray>()).at(0);
  const auto r = state[3].cast<py::tuple>();
  auto& result = d->result;
  // The outcome is not part of the state: RunFlat and TargetCall give out handles for completed
  // designs alone.
  result.outcome = flatdesign::DesignOutcome::Completed;
  result.cycles = r[0].cast<int>();
  // The enums are stored as their numbers. Renumbering Variant, CoefPhase or CoefCharacter would
  // make existing pickles read as something else.
  result.variant = static_cast<flatdesign::Variant>(r[1].cast<int>());
  result.designN = r[2].cast<int>();
  result.recordOrder = r[3].cast<int>();
  result.phase = static_cast<common::CoefPhase>(r[4].cast<int>());
  result.character = static_cast<common::CoefCharacter>(r[5].cast<int>());
  const std::vector<f80> values = FromArray(r[6].cast<LongArray>());
  const auto zeros = r[7].cast<std::vector<bool>>();
  // Values and marks are indexed together below, so lists of unequal length are refused before the
  // loop.
  if (zeros.size() != values.size()) throw py::value_error("not the state of a firpair design");
  for (std::size_t i = 0; i < values.size(); ++i) result.entries.push_back({values[i], zeros[i]});
  result.cosineCoef = FromArray(r[8].cast<LongArray>());
  const std::vector<f80> figures = FromArray(r[9].cast<LongArray>());
  // Three gain figures followed by the passband edge, in the order FlatState writes them.
  if (figures.size() != 4) throw py::value_error("not the state of a firpair design");
  result.figures = {figures[0], figures[1], figures[2]};
  result.fpassFs = figures[3];
  result.stopGainText = r[10].cast<std::string>();
  return d;
}

}  // namespace

// python/src/wordlength.cpp
void BindWordLength(py::module_& m);

PYBIND11_MODULE(_core, m) {
  m.doc() = "The exact design cores of FIR pair tools (use the firpair package, not this module).";

  // Turns the cores' exceptions into Python's, worded in the language set when they are raised. An
  // exception of another type leaves the rethrow uncaught here, and pybind11 passes it to its
  // other translators.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const common::ConvertError& e) {
      PyErr_SetString(PyExc_ValueError, common::Describe(e, ModuleLanguage()).c_str());
    } catch (const common::UsageError& e) {
      PyErr_SetString(PyExc_ValueError, common::Describe(e, ModuleLanguage()).c_str());
    } catch (const kit::TargetNotMet& e) {
      PyErr_SetString(PyExc_ValueError, common::Describe(e, ModuleLanguage()).c_str());
    } catch (const common::InOutError& e) {
      PyErr_SetString(PyExc_OSError, common::Describe(e, ModuleLanguage()).c_str());
    }
  });

  // The holder type matches the shared_ptr that RunFlat and TargetCall cast, so a handle shares
  // the design and stays valid after its result dict is gone.
  py::class_<FlatDesign, std::shared_ptr<FlatDesign>>(m, "FlatDesign")
      .def("measure",
           [](const FlatDesign& d) {
             // The source is built for its passband alone, so the version can stay empty.
             const kit::ExportSource source = d.Source("");
             return MeasureStoppable(kit::FullTaps(d.result.Record()), d.result.phase, source.passband,
                                     d.evaluation);
           })
      .def("export",
           [](const FlatDesign& d, const std::string& format, const std::string& path,
              const std::optional<std::string>& quantize, const std::optional<std::string>& name) {
             return WriteExportFile(d.Source(common::ProjectVersion()), format, path, quantize, name, d.evaluation);
           })
      .def(py::pickle(&FlatState, &FlatFromState));

  py::class_<PpfHandle, std::shared_ptr<PpfHandle>>(m, "PpfDesign")
      .def("measure",
           [](const PpfHandle& h) {
             const std::vector<f80> taps = kit::FullTaps(h.design.Record());
             const common::CoefPhase phase = h.design.request.shift90 ? common::CoefPhase::Shift90
                                                                      : common::CoefPhase::Zero;
             // No passband is given for these designs, and the default evaluation is used, not the
             // thread count of the design call.
             return MeasureStoppable(taps, phase, std::nullopt, {});
           })
      .def("export", [](const PpfHandle& h, const std::string& format, const std::string& path,
                        const std::optional<std::string>& quantize, const std::optional<std::string>& name) {
        return WriteExportFile(ppfdesign::PpfExportSource(h.design), format, path, quantize, name, {});
      })
      // A PPF design is a pure function of its texts and takes milliseconds:
      // the texts are its state, designed again when unpickled.
      .def(py::pickle(
          [](const PpfHandle& h) {
            const auto& t = h.design.request.texts;
            return py::make_tuple(t.order, t.fcenter, t.fsample, t.alpha, h.design.request.shift90);
          },
          [](const py::tuple& state) {
            if (state.size() != 5) throw py::value_error("not the state of a firpair design");
            const ppfdesign::PpfTexts texts{state[0].cast<std::string>(), state[1].cast<std::string>(),
                                            state[2].cast<std::string>(), state[3].cast<std::string>()};
            // Checking the texts anew rebuilds the request; a state whose texts are refused raises
            // ValueError instead of giving an empty handle.
            const ppfdesign::PpfCheck check = ppfdesign::CheckPpfInputs(texts, state[4].cast<bool>());
            if (!check.request) throw py::value_error("not the state of a firpair design: its inputs are refused");
            auto handle = std::make_shared<PpfHandle>();
            handle->design = ppfdesign::DesignPpf(*check.request, {});
            return handle;
          }));

  m.def("set_language", [](const std::string& code) {
    const auto language = common::ParseLanguage(code);
    // ParseLanguage also takes locale names such as "ja_JP", so the code is compared exactly as
    // well. A refused code leaves the language as it was.
    if (!language || (code != "ja" && code != "en")) throw py::value_error("language must be 'ja' or 'en'");
    ModuleLanguage() = *language;
  });
  m.def("language", [] { return std::string(common::LanguageCode(ModuleLanguage())); });
  m.def("flat_design", &FlatDesignCall);
  m.def("min_order",
        [](const std::string& program, const std::string& fpass, const std::string& fsample, bool shift90,
           bool deleteSideEnd, const std::string& deviation, int threads, py::object progress,
           const std::string& engine) {
          // Order is the unknown here, hence the empty text. There is no decimals argument, so a
          // fixed 6 is passed, within the 0 to 18 that TargetCall accepts.
          return TargetCall(true, program, "", fpass, fsample, shift90, deleteSideEnd, deviation, 6, threads,
                            std::move(progress), engine);
        });
  m.def("widest_edge",
        [](const std::string& program, const std::string& order, const std::string& fsample, bool shift90,
           bool deleteSideEnd, const std::string& deviation, int decimals, int threads, py::object progress,
           const std::string& engine) {
          // The edge is the unknown here, hence the empty fpass.
          return TargetCall(false, program, order, "", fsample, shift90, deleteSideEnd, deviation, decimals, threads,
                            std::move(progress), engine);
        });
  m.def("ppf_design", &PpfDesignCall);
  // The checks alone: the refusal code of these fields, "" when accepted.
  m.def("flat_check", [](const std::string& program, const std::string& order, const std::string& fpass,
                         const std::string& fsample, bool shift90, bool deleteSideEnd) {
    const flatdesign::CheckResult check =
        flatdesign::CheckFlatDesign(FlatInputs(program, order, fpass, fsample, shift90, deleteSideEnd), Limits());
    return check.refusal ? std::string(check.refusal->id().Code()) : std::string();
  });
  // The order range of a program's checks: (smallest, largest).
  m.def("order_range", [](const std::string& program) {
    // Just the program matters for FlatInputs here; the range comes from the rules of its variant
    // without shift90.
    const flatdesign::VariantRules& rules =
        flatdesign::Rules(flatdesign::VariantOf(FlatInputs(program, "", "", "", false, false).program, false));
    return py::make_tuple(rules.minOrder, rules.maxOrder);
  });
  // The window's radio button: fpass mirrored about half of fsample, as the
  // edit then shows it.
  m.def("mirrored_edge", [](const std::string& fsample, const std::string& fpass) {
    // fsample 1 and fpass 0.125 give 0.375. No range is checked: an fpass above half of fsample
    // gives a negative text.
    return common::ReadBackText(common::StrToFloat(fsample) * 0.5L - common::StrToFloat(fpass));
  });

  m.def("builtin_pair", [] {
    const shiftersim::TapPair pair = shiftersim::BuiltInTaps();
    return py::make_tuple(ToArray(pair.zeroPhase), ToArray(pair.shift90));
  });
  m.def("simulate", [](int wave, std::int32_t degrees) {
    const shiftersim::Steps steps = shiftersim::SimulateWave(wave, degrees);
    // The steps come as one record per moment; they are split into four arrays of equal length,
    // with step i at index i in each.
    std::vector<f80> input, u, v, mix;
    for (const auto& s : steps) {
      input.push_back(s.input);
      u.push_back(s.u);
      v.push_back(s.v);
      mix.push_back(s.m);
    }
    return py::make_tuple(ToArray(input), ToArray(u), ToArray(v), ToArray(mix));
  });
  m.def("wave_names", [] {
    std::vector<std::string> names(shiftersim::kWaveNames.begin(), shiftersim::kWaveNames.end());
    return names;
  });

  m.def("quantize", [](const LongArray& taps, const std::string& phase, const std::string& spec) {
    const std::vector<f80> values = FromArray(taps);
    return QuantizedTuple(kit::Quantize(values, PhaseOf(phase), kit::ParseQuantizeSpec(spec)));
  });
  m.def("measure", [](const LongArray& taps, const std::string& phase, std::optional<LongArray> band,
                      int threads) {
    // Phase, band and thread count are converted while the GIL is held, so a bad one raises before
    // the measurement starts.
    const std::vector<f80> values = FromArray(taps);
    return MeasureStoppable(values, PhaseOf(phase), PassbandOf(band), EvaluationOf(threads));
  });
  // H(f) at frequencies in fs units, in blocks of some 16 million tap-points
  // (a few milliseconds on the pool): between blocks the GIL is taken back
  // to see a pending Ctrl+C.
  m.def("response", [](const LongArray& taps, const LongArray& freqs, int threads) {
    const std::vector<f80> h = FromArray(taps);
    const std::vector<f80> f = FromArray(freqs);
    // Also keeps the division by the tap count below from dividing by zero. Empty frequencies are
    // fine: the loop does not run and two empty arrays come back.
    if (h.empty()) throw py::value_error("taps must not be empty");
    const common::Evaluation evaluation = EvaluationOf(threads);
    std::vector<f80> re(f.size()), im(f.size());
    // 2^24 tap-points per block: 61 taps give 275036 frequencies at a time. The floor of 64 takes
    // over for very long filters, as with 2^20 taps, where the division alone would give 16.
    const std::size_t block = std::max<std::size_t>(64, (std::size_t{1} << 24) / h.size());
    for (std::size_t start = 0; start < f.size(); start += block) {
      const std::size_t n = std::min(block, f.size() - start);
      {
        py::gil_scoped_release release;
        // Each block writes its own slice of the full-length results, and the last one is cut to
        // what remains.
        kit::FrequencyResponse(h, std::span(f).subspan(start, n), std::span(re).subspan(start, n),
                               std::span(im).subspan(start, n), evaluation);
      }
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    return py::make_tuple(ToArray(re), ToArray(im));
  });
  // A design's files into a folder, as one run writes them: under the
  // folder's lock, each replaced whole, in the order given.
  // The lock is waited for in steps of 100 ms: between them the GIL is taken
  // back, so that Ctrl+C raises KeyboardInterrupt before anything is written.
  m.def("write_files", [](const std::string& folder, const std::vector<std::pair<std::string, py::bytes>>& files) {
    std::vector<std::pair<std::string, std::string>> contents;
    // The contents are copied out of the Python bytes while the GIL is held, so the writing below
    // touches no Python objects.
    for (const auto& [name, content] : files) contents.emplace_back(folder + "/" + name, std::string(content));
    std::optional<common::FolderLock> lock;
    for (;;) {
      {
        py::gil_scoped_release release;
        // An empty result means the 100 ms passed without the lock, and the loop tries again for
        // as long as it takes.
        lock = common::FolderLock::TryTakeIn(folder, std::chrono::milliseconds(100));
      }
      if (lock) break;
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    // Declared after the lock, so on leaving, normally or by an exception, the GIL is taken back
    // first and the folder is unlocked after that. If one file fails, those before it stay
    // replaced and those after it are not written.
    py::gil_scoped_release release;
    for (const auto& [path, content] : contents) common::ReplaceFileContent(path, content);
  });
  // Foreign taps (full, checked and mirrored by the caller's phase) through
  // the one export path, as a source of their own: program "firpair", no
  // inputs or design figures, measured over `band` when one is given.
  m.def("export_taps", [](const LongArray& taps, const std::string& phase, const std::string& format,
                          const std::string& path, const std::optional<std::string>& quantize,
                          const std::optional<std::string>& name, std::optional<LongArray> band) {
    const std::vector<f80> values = FromArray(taps);
    // An empty array would leave no entry to set to zero and an order of -1.
    if (values.empty()) throw py::value_error("taps must not be empty");
    const common::CoefPhase p = PhaseOf(phase);
    std::vector<common::CoefEntry> entries;
    // The record holds the half from the centre outwards: 5 taps give the entries at indexes 2, 3
    // and 4. The other half is not read, which is why the caller has to have checked the symmetry.
    for (std::size_t k = kit::CentreIndex(values.size()); k < values.size(); ++k) entries.push_back({values[k], false});
    // In an antisymmetric filter of odd length the middle tap equals its own negative, so it must
    // be zero; a rounding residue in the given taps is dropped here.
    if (p == common::CoefPhase::Shift90 && values.size() % 2 == 1) entries[0].value = 0;
    common::CoefficientRecord record;
    // The order is one less than the length: 61 taps are order 60.
    record.order = static_cast<int>(values.size()) - 1;
    record.phase = p;
    record.character = p == common::CoefPhase::Zero ? common::CoefCharacter::LPF : common::CoefCharacter::HPF;
    record.entries = entries;
    kit::ExportSource source;
    source.program = "firpair";
    source.version = common::ProjectVersion();
    source.normalised["length"] = values.size();
    source.normalised["type"] = p == common::CoefPhase::Zero ? "zero-phase" : "90-degree";
    source.sets = kit::SingleSet(record);
    source.passband = PassbandOf(band);
    // Follows the caller's band, so the export treats the passband as measured just when one was
    // given.
    source.measuredBand = source.passband.has_value();
    return WriteExportFile(source, format, path, quantize, name, {});
  });
  m.def("str_to_float", [](const std::string& text) { return LD(common::StrToFloat(text)); });
  m.def("version", &common::ProjectVersion);
  // Adds the functions of the other source file to this same module, so the exception translator
  // above serves them too.
  BindWordLength(m);
}
