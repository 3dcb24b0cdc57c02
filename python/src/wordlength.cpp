// The word-length tools of the kit for the firpair module: what each
// quantised tap costs, the smallest word length for a target and integer
// taps better than rounding.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/csd.h"
#include "kit/export.h"
#include "python/src/arrays.h"
#include "python/src/stoppable.h"

namespace py = pybind11;

namespace {

using common::f80;
using firpair_binding::IntArray;
using firpair_binding::LongArray;

std::vector<std::int64_t> Integers(const IntArray& array) {
  return firpair_binding::VectorOf(array, "taps must be a one-dimensional array of integers");
}

}  // namespace

void BindWordLength(py::module_& m) {
  m.def("csd", [](const IntArray& taps) {
    std::vector<std::string> texts;
    for (std::int64_t q : Integers(taps)) texts.push_back(kit::CsdText(q));
    return texts;
  });
  // quantize(optimise=True) and min_bits: the export's own road, PrepareExport
  // with --quantize or --min-bits and --optimise, on the taps given.
  m.def("search_taps", [](const LongArray& taps, const std::string& phase, std::optional<std::string> spec,
                          std::optional<std::string> target, bool optimise, f80 low, f80 high, int threads) {
    const common::CoefPhase p = phase == "shift90" ? common::CoefPhase::Shift90 : common::CoefPhase::Zero;
    const char* refusal = "taps must be a non-empty one-dimensional array";
    const std::vector<f80> values = firpair_binding::VectorOf(taps, refusal);
    if (values.empty()) throw py::value_error(refusal);
    std::optional<kit::QuantizeSpec> quantize;
    if (spec) quantize = kit::ParseQuantizeSpec(*spec);
    common::Evaluation evaluation;
    evaluation.threads = threads;
    kit::WordLengthOptions w;
    if (target) w.minBits = kit::ParseDeviationTarget(*target);
    w.optimise = optimise;
    std::atomic<bool> stop{false};
    w.search.stop = &stop;
    kit::PreparedExport prepared;
    // kit::TargetNotMet is a ValueError (the module's exception translator);
    // Ctrl+C ends the search with the best so far.
    firpair_binding::RunStoppable(stop, firpair_binding::AtSignal::Finish, [&] {
      prepared = kit::PrepareWordLength(values, p, kit::Passband{low, high}, quantize, w, evaluation);
    });
    const kit::PreparedSet& set = prepared.sets.front();
    const kit::QuantizedTaps& q = *set.quantized;
    py::dict result;
    result["taps"] = firpair_binding::ArrayOf(q.taps);
    result["bits"] = q.bits;
    result["frac"] = q.frac;
    result["frac_chosen"] = q.fracChosen;
    result["saturated"] = q.saturated;
    result["deviation"] = static_cast<double>(*set.quantizedMeasured->passbandDeviation);
    if (set.optimised) {
      result["rounded_deviation"] = static_cast<double>(set.optimised->roundedDeviation);
      result["moves"] = set.optimised->moves;
      result["stopped"] = set.optimised->stopped;
    }
    if (prepared.minBits) {
      result["min_bits"] = prepared.minBits->bits;
      result["min_bits_deviation"] = static_cast<double>(prepared.minBits->deviation);
      result["smaller_deviation"] = prepared.minBits->smaller ? py::object(py::float_(static_cast<double>(*prepared.minBits->smaller))) : py::object(py::none());
    }
    return result;
  });
  m.def("adders", [](const IntArray& taps) {
    const std::vector<std::int64_t> q = Integers(taps);
    const kit::AdderCount a = kit::CountAdders(q);
    return py::make_tuple(a.total, a.multiplier, a.structural, a.magnitudes);
  });
}
