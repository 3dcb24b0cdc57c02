// What the engine's own tests reach beyond the public interface: a reference
// set given node by node, one node search, the plain interpolation and the
// search's step limit. Not for other modules.
#pragma once

#include <span>

#include "flatdesign/engine.h"

namespace flatdesign {

struct EngineInternals {
  // Starts from a given reference set instead of the set-up (K = angle.size()
  // nodes, values as given, weights computed), to probe the cycle rules.
  static void SetNodes(ExchangeEngine& engine, std::span<const f80> angle, std::span<const f80> value);

  static f80 SearchNode(const ExchangeEngine& engine, f80 t, int s, int* steps) {
    return engine.SearchNode(t, s, steps);
  }
  static f80 InterpolateResponsePlain(const ExchangeEngine& engine, int count, f80 omega) {
    return engine.InterpolateResponsePlain(count, omega);
  }
  static f80 MaxNodeStep(const ExchangeEngine& engine) { return engine.maxNodeStep_; }
};

}  // namespace flatdesign
