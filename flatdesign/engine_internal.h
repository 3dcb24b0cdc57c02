// What the engine's own tests reach beyond the public interface: a reference
// set given node by node, one node search, the plain interpolation and the
// search's step limit, on an engine that is otherwise the real one. Not for
// other modules.
#pragma once

#include <span>

#include "flatdesign/engine.h"

namespace flatdesign {

class ProbedEngine final : public ExchangeEngine {
 public:
  // Starts from a given reference set instead of the set-up (K = angle.size()
  // nodes, values as given, weights computed), to probe the cycle rules.
  void SetNodes(std::span<const f80> angle, std::span<const f80> value);

  using ExchangeEngine::InterpolateResponsePlain;
  using ExchangeEngine::SearchNode;
  f80 MaxNodeStep() const { return maxNodeStep_; }
};

}  // namespace flatdesign
