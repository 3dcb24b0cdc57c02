#include "flatdesign/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/parallel.h"
#include "flatdesign/engine_internal.h"

namespace flatdesign {
namespace {

// Below this many items per thread the work stays on the calling thread:
// starting threads would cost more than the smallest designs take.
constexpr long kMinNodesPerThread = 32;

// Calls fn(i) for every i in [begin, end). Items are handed out one at a time
// from a shared counter: node searches take from 1 to 50 steps, so equal
// ranges would leave most threads waiting for the slowest. Each item writes
// only its own results, so the outcome does not depend on who ran it.
// minPerThread is the number of items worth waking a thread for.
// A thread that finds no item left takes pieces of spare work (when given)
// until every item has finished.
template <class Fn>
void ForEachIndex(const common::Evaluation& evaluation, long begin, long end, Fn&& fn,
                  long minPerThread = kMinNodesPerThread, SpareWork* spare = nullptr) {
  const long count = end - begin;
  long threads = evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
  threads = std::max(1L, std::min(threads, count / minPerThread));
  if (threads <= 1) {
    for (long i = begin; i < end; ++i) fn(static_cast<int>(i));
    return;
  }
  std::atomic<long> unfinished{count};
  common::ForEachTaken(
      begin, end, static_cast<int>(threads),
      [&](long i) {
        fn(static_cast<int>(i));
        unfinished.fetch_sub(1, std::memory_order_relaxed);
      },
      [&](long range) {
        if (spare == nullptr) return;
        while (unfinished.load(std::memory_order_relaxed) > 0 && spare->RunPiece(static_cast<int>(range))) {
        }
      });
}

// Weights computed side by side: each is a chain of K dependent divisions,
// and one chain alone waits out every division's latency where independent
// chains keep the divider busy. Each chain divides in its own order, as alone.
constexpr int kWeightsTogether = 4;

}  // namespace

void ExchangeEngine::SetUpAngles(int designN, f80 halfWidth) {
  designN_ = designN;
  nodeCount_ = designN + 2;
  edgeIndex_ = designN / 2;
  // No node moves more than a 40th of the mean node spacing pi / designN in
  // one step: larger steps jump over the extremum they look for.
  maxNodeStep_ = kPi / designN / 40;
  delta_ = 0;
  maxDeviation_ = 0;
  minDeviation_ = 0;
  currentRatio_ = -1;
  cycleCount_ = 0;

  const int n = designN_, m = edgeIndex_, k = nodeCount_;
  const f80 w = halfWidth;
  // The 0.2 shortens the divisor so that node M-1 stays below the edge.
  const f80 s1 = 2 * w / (static_cast<f80>(m) - 0.2L);
  // (1 - (1 - 2w)) is not 2w in extended arithmetic: it is the stop-band
  // edge's own rounding, which node M+1 below uses. Keep it as written.
  const f80 s2 = (1 - (1 - 2 * w)) / (static_cast<f80>(n - m) - 0.2L);
  for (int i = 0; i < k; ++i) {
    if (i < m) {
      nodeAngle_[i] = (static_cast<f80>(i) * s1) * kPi;
    } else if (i == m) {
      nodeAngle_[i] = 2 * w * kPi;
    } else if (i == m + 1) {
      nodeAngle_[i] = (1 - 2 * w) * kPi;
    } else {
      nodeAngle_[i] = (1 - static_cast<f80>(k - 1 - i) * s2) * kPi;
    }
  }
}

void ExchangeEngine::ComputeCosines() {
  if (!evaluation.fast) {
    for (int i = 0; i < nodeCount_; ++i) nodeCosine_[i] = std::cos(nodeAngle_[i]);
    return;
  }
  // Between two cycles every other thread waits for these.
  common::ParallelFor(
      0, nodeCount_, kMinNodesPerThread,
      [this](long lo, long hi) {
        for (long i = lo; i < hi; ++i) nodeCosine_[i] = std::cos(nodeAngle_[i]);
      },
      evaluation.threads);
}

void ExchangeEngine::ComputeWeights() {
  const int k = nodeCount_;
  auto weight = [this, k](int i) {
    f80 a = 1;
    for (int j = 0; j < k; ++j) {
      if (j != i) a = a / (nodeCosine_[j] - nodeCosine_[i]);
    }
    nodeWeight_[i] = a;
  };
  if (!evaluation.fast) {
    for (int i = 0; i < k; ++i) weight(i);
    return;
  }
  const int groups = (k + kWeightsTogether - 1) / kWeightsTogether;
  auto together = [this, k, &weight](int g) {
    const int i0 = g * kWeightsTogether;
    if (i0 + kWeightsTogether > k) {
      for (int i = i0; i < k; ++i) weight(i);
      return;
    }
    const f80 c0 = nodeCosine_[i0], c1 = nodeCosine_[i0 + 1], c2 = nodeCosine_[i0 + 2], c3 = nodeCosine_[i0 + 3];
    f80 a0 = 1, a1 = 1, a2 = 1, a3 = 1;
    for (int j = 0; j < k; ++j) {
      const f80 cj = nodeCosine_[j];
      if (j != i0) a0 = a0 / (cj - c0);
      if (j != i0 + 1) a1 = a1 / (cj - c1);
      if (j != i0 + 2) a2 = a2 / (cj - c2);
      if (j != i0 + 3) a3 = a3 / (cj - c3);
    }
    nodeWeight_[i0] = a0;
    nodeWeight_[i0 + 1] = a1;
    nodeWeight_[i0 + 2] = a2;
    nodeWeight_[i0 + 3] = a3;
  };
  ForEachIndex(evaluation, 0, groups, together, kMinNodesPerThread / kWeightsTogether);
}

void ExchangeEngine::ComputeDelta() {
  f80 num = 0;
  for (int i = 0; i <= edgeIndex_; ++i) num = num + nodeWeight_[i];
  f80 den = 0;
  for (int i = 0; i < nodeCount_; ++i) den = den + (i % 2 == 0 ? nodeWeight_[i] : -nodeWeight_[i]);
  delta_ = std::fabs(num / den);
}

void ExchangeEngine::ComputeValues() {
  const int m = edgeIndex_;
  for (int i = 0; i < nodeCount_; ++i) {
    f80 r = i <= m ? 1 : 0;
    if (i % 2 == m % 2) {
      r = r - delta_;
    } else {
      r = r + delta_;
    }
    nodeValue_[i] = r;
    weightedValue_[i] = nodeWeight_[i] * r;
  }
}

int ExchangeEngine::NearestNode(int count, f80 omega) const {
  int nearest = 0;
  f80 best = 1e20L;  // above any distance of two angles in 0..pi
  for (int i = 0; i < count; ++i) {
    const f80 dist = std::fabs(omega - nodeAngle_[i]);
    if (dist < best) {
      best = dist;
      nearest = i;
    }
  }
  return nearest;
}

f80 ExchangeEngine::InterpolateResponsePlain(int count, f80 omega) const {
  const f80 x = std::cos(omega);
  const int nearest = NearestNode(count, omega);
  f80 num = 0, den = 0;
  bool exact = false;
  for (int i = 0; i < count; ++i) {
    const f80 d = x - nodeCosine_[i];
    if (d == 0) {
      exact = true;
    } else {
      num = num + nodeWeight_[i] * nodeValue_[i] / d;
      den = den + nodeWeight_[i] / d;
    }
  }
  if (den == 0) exact = true;
  return exact ? nodeValue_[nearest] : num / den;
}

f80 ExchangeEngine::InterpolateResponse(int count, f80 omega) const {
  if (!evaluation.fast) return InterpolateResponsePlain(count, omega);
  return InterpolateResponse(count, omega, std::cos(omega));
}

f80 ExchangeEngine::InterpolateResponse(int count, f80 omega, f80 cosOmega) const {
  if (!evaluation.fast) return InterpolateResponsePlain(count, omega);
  // The same sums in the same order; a_i * r_i is the product the plain path
  // forms first anyway, and the nearest node only matters when the sums are
  // abandoned, so it is looked for then.
  const f80 x = cosOmega;
  f80 num = 0, den = 0;
  for (int i = 0; i < count; ++i) {
    const f80 d = x - nodeCosine_[i];
    if (d == 0) return nodeValue_[NearestNode(count, omega)];
    num = num + weightedValue_[i] / d;
    den = den + nodeWeight_[i] / d;
  }
  if (den == 0) return nodeValue_[NearestNode(count, omega)];
  return num / den;
}

f80 ExchangeEngine::SearchNode(f80 t, int s, int* steps) const {
  const f80 h = kProbeStep;
  const int k = nodeCount_;
  int count = 0;
  for (;;) {
    const f80 yMinus = InterpolateResponse(k, t - h);
    const f80 y0 = InterpolateResponse(k, t);
    const f80 yPlus = InterpolateResponse(k, t + h);
    const f80 d1 = y0 - yMinus;
    const f80 d2 = yPlus - y0;
    const f80 slope = d1 / h;
    // Towards a maximum of H when the node's error is positive, towards a
    // minimum when it is negative; a flat left difference gives -1.
    const int dir = d1 * s > 0 ? 1 : -1;
    // The Newton step is damped where the response is steep (0.8 above a
    // slope of 0.1, 0.9 above 0.001): the cycle counts of every design were
    // settled with these factors and thresholds.
    const f80 q = std::fabs(slope) > 0.1L ? 0.8L : (std::fabs(slope) > 0.001L ? 0.9L : 1.0L);
    f80 u;
    if (d2 == d1) {
      u = maxNodeStep_;
    } else {
      u = -q * h * d1 / (d2 - d1);
    }
    if (std::fabs(u) > maxNodeStep_) u = u > 0 ? maxNodeStep_ : -maxNodeStep_;
    if (dir * u < 0) u = -u;
    t = t + u;
    ++count;
    // 8e-15 rad: a step this small no longer moves the node's logged digits.
    if (std::fabs(u) < 8e-15L || count >= kMaxSearchSteps) break;
  }
  *steps = count;
  return t;
}

void ExchangeEngine::SearchNodes() {
  const int m = edgeIndex_, k = nodeCount_;
  // The deviation of a node is measured right after its search: the
  // interpolant does not change during the cycle, so nothing depends on the
  // other nodes having been searched first.
  auto searchAndMeasure = [this, m, k](int i) {
    if (i == m || i == m + 1) return;
    const f80 e = i <= m ? nodeValue_[i] - 1 : nodeValue_[i];
    const int s = e >= 0 ? 1 : -1;
    const f80 t = SearchNode(workAngle_[i], s, &searchSteps_[i]);
    workAngle_[i] = t;
    f80 v = std::fabs(InterpolateResponse(k, t));
    if (i <= m) v = v - 1;
    deviation_[i] = std::fabs(v);
  };
  if (!evaluation.fast) {
    for (int i = 1; i < k - 1; ++i) searchAndMeasure(i);
    return;
  }
  // A node's search takes about as many steps as in the cycle before: the
  // longest are handed out first, so that the cycle does not end with most
  // threads waiting for one that started a long search last. By steps,
  // descending (a counting sort; the first cycle's are all 0).
  std::array<int, kMaxSearchSteps + 2> start{};
  for (int i = 1; i < k - 1; ++i) ++start[kMaxSearchSteps - std::clamp(searchSteps_[i], 0, kMaxSearchSteps) + 1];
  for (int b = 1; b <= kMaxSearchSteps + 1; ++b) start[b] += start[b - 1];
  for (int i = 1; i < k - 1; ++i) searchOrder_[start[kMaxSearchSteps - std::clamp(searchSteps_[i], 0, kMaxSearchSteps)]++] = i;
  ForEachIndex(
      evaluation, 0, k - 2, [this, &searchAndMeasure](int r) { searchAndMeasure(searchOrder_[r]); },
      kMinNodesPerThread, spareWork);
}

CycleOutcome ExchangeEngine::RunCycle(CycleListener& listener) {
  const int m = edgeIndex_, k = nodeCount_;
  ++cycleCount_;
  listener.CycleHeader(cycleCount_);
  for (int i = 0; i < k; ++i) workAngle_[i] = nodeAngle_[i];
  maxDeviation_ = 0;
  minDeviation_ = 1e10L;  // above any deviation of a response near 0..1

  SearchNodes();
  const int lastSteps = searchSteps_[k - 2];
  for (int i = 1; i <= k - 2; ++i) {
    if (i == m || i == m + 1) continue;
    const f80 v = deviation_[i];
    if (v == 0) listener.ZeroDeviation(cycleCount_, i, lastSteps);
    if (v > maxDeviation_) maxDeviation_ = v;
    if (v < minDeviation_) minDeviation_ = v;
  }
  listener.RippleLine(maxDeviation_, minDeviation_);
  // Nothing rose above 0: the relative spread below is 0/0 and no later
  // cycle could level anything either.
  if (maxDeviation_ == 0) return CycleOutcome::AllZero;

  // Two tests of 1e-4 each: the deviations agree to that relative spread, or
  // their ratio stopped moving by that much from one cycle to the next.
  bool another = true;
  if (std::fabs((maxDeviation_ - minDeviation_) / maxDeviation_) < 1e-4L) another = false;
  const f80 previousRatio = currentRatio_;
  currentRatio_ = minDeviation_ == 0 ? -1 : maxDeviation_ / minDeviation_;
  if (currentRatio_ > 0 && std::fabs(previousRatio - currentRatio_) < 1e-4L) another = false;
  listener.ContinueLine(another);

  for (int i = 0; i < k; ++i) nodeAngle_[i] = workAngle_[i];
  for (int j = 1; j <= m - 1; ++j) {
    const f80 t = (nodeAngle_[j] + kPi - nodeAngle_[k - 1 - j]) / 2;
    nodeAngle_[j] = t;
    nodeAngle_[k - 1 - j] = kPi - t;
  }
  Rebuild();
  return another ? CycleOutcome::Continue : CycleOutcome::Converged;
}

void ExchangeEngine::Rebuild() {
  ComputeCosines();
  ComputeWeights();
  ComputeDelta();
  ComputeValues();
}

void ProbedEngine::SetNodes(std::span<const f80> angle, std::span<const f80> value) {
  const int k = static_cast<int>(angle.size());
  designN_ = k - 2;
  nodeCount_ = k;
  edgeIndex_ = designN_ / 2;
  maxNodeStep_ = kPi / designN_ / 40;
  delta_ = 0;
  currentRatio_ = -1;
  cycleCount_ = 0;
  for (int i = 0; i < k; ++i) nodeAngle_[i] = angle[i];
  ComputeCosines();
  ComputeWeights();
  for (int i = 0; i < k; ++i) {
    nodeValue_[i] = value[i];
    weightedValue_[i] = nodeWeight_[i] * value[i];
  }
}

}  // namespace flatdesign
