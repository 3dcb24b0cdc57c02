// Fitting a design to the hardware: integer taps better than rounding, and
// the smallest word length whose taps meet a passband deviation.
#pragma once

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/gainmeasure.h"
#include "kit/taps.h"

namespace kit {

// Where a search for integer taps stopped.
enum class SearchEnd {
  Converged,    // no single step of one LSB, nor a pair of them, improves further
  StepLimit,    // its budget of evaluated candidates was spent
  TimeLimit,    // its time ran out
  Interrupted,  // `stop` was set (Ctrl+C)
};

struct SearchLimits {
  // Candidate points evaluated (one candidate over the working grid counts
  // the points it was evaluated at, and 48 for itself; a point of a descent
  // counts its surrogate's squarings too, a step taken every point, the
  // lattice step its sums and its factor): the budget that ends a long search the same way on every
  // machine, a second or two on one core.
  double budget = 1e9;
  double seconds = 5;  // a bound of wall time, for a loaded machine
  const std::atomic<bool>* stop = nullptr;  // set to end the search with the best so far
};

struct OptimisedTaps {
  QuantizedTaps quantized;      // the best found; the rounded taps when nothing beat them
  f80 roundedDeviation = 0;     // measured passband deviation of the rounded taps
  f80 deviation = 0;            // measured passband deviation of `quantized`
  long moves = 0;               // steps of one LSB accepted on the way
  SearchEnd end = SearchEnd::Converged;
};

// Searches integer taps near `rounded` (Quantize's result for `exact`) for
// the smallest measured passband deviation (MeasureGain over `band`). Kept:
// the word's range and the phase's symmetry (the half from the centre on is
// searched and mirrored), FRAC, and every tap whose exact value is zero.
// The search starts from a lattice step (Babai's nearest plane toward the
// exact taps under weights led by Lawson's iteration) and steps taps by one
// LSB, singly or in pairs, on a working grid of about 24 points a period of
// the fastest term, with the response updated incrementally; each best
// candidate is verified by MeasureGain, and the result is never worse than
// the rounded taps.
OptimisedTaps OptimiseTaps(std::span<const f80> exact, CoefPhase phase, const QuantizedTaps& rounded,
                           const Passband& band, const Evaluation& evaluation = {}, const SearchLimits& limits = {});

// "converged", "stopped at its step limit", "stopped at its time limit (5 s)",
// "stopped by Ctrl+C".
std::string SearchEndText(SearchEnd end, const SearchLimits& limits);

// The target deviation of --min-bits: a positive finite decimal number
// ("5e-5", "0.001"). Throws UsageError.
f80 ParseDeviationTarget(std::string_view text);

}  // namespace kit
