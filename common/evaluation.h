// How a design or a plot spends the machine.
#pragma once

namespace common {

// `fast`: the exact shortcuts (tables, parallel sums with proven error
// bounds) that leave every result bit unchanged; off, every value comes from
// the plain formula in its written order. `threads`: 0 every core the process
// may run on, 1 the calling thread alone. Both settings give the same bytes
// and pixels; the plain one stays runnable to prove it.
struct Evaluation {
  bool fast = true;
  int threads = 0;

  static constexpr Evaluation Plain() { return {false, 1}; }
};

}  // namespace common
