// How a design run spends the machine: the plain single-threaded evaluation,
// or independent work spread over the cores with the exact shortcuts. Both
// give the same bytes; the plain one stays runnable to prove it.
#pragma once

namespace flatdesign {

struct SpeedMode {
  int maxThreads = 0;         // 0: every core; 1: the calling thread only
  bool fastEvaluation = true;  // shortcuts that leave every result bit unchanged

  static SpeedMode Straightforward() { return {1, false}; }
};

}  // namespace flatdesign
