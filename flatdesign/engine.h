// The flat-response exchange engine: a Remez-like exchange on a response
// H(omega), 0 <= omega <= pi, held as a barycentric Lagrange interpolant in
// x = cos(omega) through a set of reference nodes. Target 1 on the passband
// nodes 0..M, 0 on the mirrored nodes M+1..K-1.
#pragma once

#include <array>
#include <span>

#include "common/evaluation.h"
#include "common/extended.h"

namespace flatdesign {

using common::f80;
using common::kPi;

// What a cycle reports as it goes (the monitor log and the progress of a
// design run listen); every call is made on the thread running the cycle.
class CycleListener {
 public:
  virtual ~CycleListener() = default;
  virtual void CycleHeader(int cycle) { (void)cycle; }
  // A searched node whose deviation came out exactly 0; steps is the search
  // count of the last node searched in the cycle.
  virtual void ZeroDeviation(int cycle, int node, int steps) { (void)cycle, (void)node, (void)steps; }
  // The largest and smallest deviation of the cycle's searched nodes.
  virtual void RippleLine(f80 maxDeviation, f80 minDeviation) { (void)maxDeviation, (void)minDeviation; }
  virtual void ContinueLine(bool another) { (void)another; }
};

// Work that does not depend on the cycles, offered to the threads that run
// out of nodes to search while a cycle's last searches still run (they would
// only wait). RunPiece does one short piece of it, some tens of microseconds,
// on behalf of thread range `range` (0 .. the cycle's thread count - 1, one
// caller per range at a time), and returns false when no piece is left.
class SpareWork {
 public:
  virtual ~SpareWork() = default;
  virtual bool RunPiece(int range) = 0;
};

enum class CycleOutcome {
  Continue,   // the deviations still differ: another cycle follows
  Converged,  // a convergence test stopped the run
  AllZero,    // every measured deviation was exactly 0: nothing to level
};

class ExchangeEngine {
 public:
  static constexpr int kCapacity = 2101;
  using Array = std::array<f80, kCapacity>;

  // Finite-difference step of the node search, radians. Every node position,
  // and so every logged digit, depends on this exact value.
  static constexpr f80 kProbeStep = 1e-7L;
  // A node search gives up after this many steps (a flat error never moves
  // less than the largest step, see SearchNode).
  static constexpr int kMaxSearchSteps = 50;

  common::Evaluation evaluation;
  // Taken on in the cycles' tails when set (and evaluation.fast); it must not
  // touch the engine.
  SpareWork* spareWork = nullptr;

  // Set-up, step by step so that each array can be logged as soon as it
  // exists. SetUpAngles starts a new run (designN even, 4..500; halfWidth in
  // fs units); the other four follow in this order.
  void SetUpAngles(int designN, f80 halfWidth);
  void ComputeCosines();
  void ComputeWeights();
  void ComputeDelta();
  void ComputeValues();

  // One exchange cycle: moves the free nodes onto the extrema of the error,
  // measures the deviations, decides, re-symmetrises and rebuilds the
  // interpolant (the rebuild is skipped for AllZero).
  CycleOutcome RunCycle(CycleListener& listener);

  // H(omega) of the current interpolant through the first `count` nodes,
  // omega in radians. Safe to call from several threads at once.
  f80 InterpolateResponse(int count, f80 omega) const;
  // The same with cosOmega = std::cos(omega) already at hand (a caller that
  // evaluates the same angles again and again keeps their cosines).
  f80 InterpolateResponse(int count, f80 omega, f80 cosOmega) const;

  int DesignN() const { return designN_; }
  int NodeCount() const { return nodeCount_; }
  int EdgeIndex() const { return edgeIndex_; }
  int CycleCount() const { return cycleCount_; }
  f80 Delta() const { return delta_; }
  f80 MaxDeviation() const { return maxDeviation_; }
  f80 MinDeviation() const { return minDeviation_; }

  std::span<const f80> NodeAngle() const { return Used(nodeAngle_); }
  std::span<const f80> NodeCosine() const { return Used(nodeCosine_); }
  std::span<const f80> NodeWeight() const { return Used(nodeWeight_); }
  std::span<const f80> NodeValue() const { return Used(nodeValue_); }

 protected:
  // The engine's own probe (flatdesign/engine_internal.h) derives from it to
  // reach the search, the plain interpolation and the node set.
  f80 InterpolateResponsePlain(int count, f80 omega) const;
  // One node search from angle t (radians) with error sign s (+1 or -1) on
  // the current interpolant; returns the final angle, *steps the count.
  f80 SearchNode(f80 t, int s, int* steps) const;
  std::span<const f80> Used(const Array& a) const {
    return std::span<const f80>(a.data(), static_cast<std::size_t>(nodeCount_));
  }
  // The first node nearest to omega (ties go to the lower index).
  int NearestNode(int count, f80 omega) const;
  // Moves every free node of the working copy and measures its deviation.
  void SearchNodes();
  void Rebuild();

  int designN_ = 0;
  int nodeCount_ = 0;
  int edgeIndex_ = 0;
  f80 maxNodeStep_ = 0;
  f80 delta_ = 0;
  f80 maxDeviation_ = 0;
  f80 minDeviation_ = 0;
  f80 currentRatio_ = -1;
  int cycleCount_ = 0;

  Array nodeAngle_{};
  Array nodeCosine_{};
  Array nodeWeight_{};
  Array nodeValue_{};
  Array weightedValue_{};  // a_i * r_i, the numerator terms, kept for the fast path
  Array workAngle_{};      // the moved angles of the current cycle
  Array deviation_{};      // per searched node, measured on the moved angle
  std::array<int, kCapacity> searchSteps_{};
  std::array<int, kCapacity> searchOrder_{};  // the nodes in the order their searches start
};

}  // namespace flatdesign
