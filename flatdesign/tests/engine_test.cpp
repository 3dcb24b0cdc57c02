#include "flatdesign/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/testsupport.h"
#include "flatdesign/engine_internal.h"

namespace flatdesign {
namespace {

using common::testing::NearL;

// Records what a cycle reports.
struct Recorder : CycleListener {
  std::vector<int> headers;
  std::vector<std::vector<int>> zeros;
  int ripples = 0;
  std::vector<bool> continues;
  void CycleHeader(int cycle) override { headers.push_back(cycle); }
  void ZeroDeviation(int cycle, int node, int steps) override { zeros.push_back({cycle, node, steps}); }
  void RippleLine(f80, f80) override { ++ripples; }
  void ContinueLine(bool another) override { continues.push_back(another); }
};

void BuildInitial(ExchangeEngine& e, int designN, f80 halfWidth) {
  e.SetUpAngles(designN, halfWidth);
  e.ComputeCosines();
  e.ComputeWeights();
  e.ComputeDelta();
  e.ComputeValues();
}

int RunToEnd(ExchangeEngine& e, Recorder& rec, int limit = 200) {
  CycleOutcome outcome;
  do {
    outcome = e.RunCycle(rec);
  } while (outcome == CycleOutcome::Continue && e.CycleCount() < limit);
  return e.CycleCount();
}

// The reference set of the smallest design (designN 4, half width 0.225).
// Golden values computed once with python3 mpmath: the angles by the same
// steps in 64-bit-mantissa arithmetic (mp.prec = 64, round to nearest, which
// is what the extended type does), the weights and delta at 300 bits from the
// cosines of those angles and rounded to 64 bits. The engine's cosl and its
// chain of divisions may differ from them by a few units in the last place.
TEST(EngineSetUp, SmallestDesignNodesAndValues) {
  ExchangeEngine e;
  BuildInitial(e, 4, 0.225L);
  ASSERT_EQ(e.NodeCount(), 6);
  EXPECT_EQ(e.EdgeIndex(), 2);
  const f80 angles[] = {0,
                        0xc90fdaa22168c235p-64L,  // pi/4: s1 = 0.45 / 1.8 is 1/4 exactly
                        0xb4f4ab2b8477e1fcp-63L,  // 0.45 pi
                        0xdd2b0a18be59a26ep-63L,  // 0.55 pi
                        0x96cbe3f9990e91a8p-62L,  // 3 pi/4, from the stop-band side
                        kPi};
  const f80 weights[] = {-0x833601863c9e5b07p-63L, 0xbe55c224b7b125a0p-62L, -0xdc7b290c2cc6a338p-61L,
                         0xdc7b290c2cc6a338p-61L,  -0xbe55c224b7b125a2p-62L, 0x833601863c9e5b0bp-63L};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e.NodeAngle()[i], angles[i]);
    EXPECT_TRUE(NearL(e.NodeWeight()[i], weights[i], 8 * std::fabs(weights[i]) * common::kUnitRoundoff));
  }
  EXPECT_TRUE(NearL(e.Delta(), 0xe85461ec281cb4d4p-66L, 8 * common::kUnitRoundoff));  // 0.22688439372907672218
  const auto r = e.NodeValue();
  EXPECT_EQ(r[2], 1 - e.Delta());
  EXPECT_EQ(r[3], e.Delta());
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(NearL(r[i] + r[5 - i], 1.0L, common::testing::kUlpTol)) << i;
}

TEST(EngineSetUp, LargestDesignKeepsMirrorSymmetry) {
  ExchangeEngine e;
  BuildInitial(e, 500, 0.245L);
  ASSERT_EQ(e.NodeCount(), 502);
  EXPECT_EQ(e.EdgeIndex(), 250);
  const auto w = e.NodeAngle();
  for (int i = 1; i < 502; ++i) EXPECT_LT(w[i - 1], w[i]) << i;
  EXPECT_LT(w[249], w[250]);
  for (int j = 1; j < 250; ++j) EXPECT_TRUE(NearL(w[501 - j], kPi - w[j], 1e-17L)) << j;
  const auto r = e.NodeValue();
  for (int i = 0; i < 502; ++i) EXPECT_TRUE(NearL(r[i] + r[501 - i], 1.0L, 1e-17L)) << i;
}

TEST(Interpolate, NodesEndsAndBothPaths) {
  ProbedEngine e;
  BuildInitial(e, 18, 0.2L);
  const int k = e.NodeCount();
  for (int i = 0; i < k; ++i) {
    EXPECT_EQ(e.InterpolateResponse(k, e.NodeAngle()[i]), e.NodeValue()[i]) << i;
    EXPECT_EQ(e.InterpolateResponsePlain(k, e.NodeAngle()[i]), e.NodeValue()[i]) << i;
  }
  EXPECT_EQ(e.InterpolateResponse(k, 0), e.NodeValue()[0]);
  EXPECT_EQ(e.InterpolateResponse(k, kPi), e.NodeValue()[k - 1]);
  // The passband is flat to within delta and the stopband near 0.
  EXPECT_TRUE(NearL(e.InterpolateResponse(k, 0.1L), 1.0L, 2 * e.Delta()));
  EXPECT_TRUE(NearL(e.InterpolateResponse(k, kPi - 0.1L), 0.0L, 2 * e.Delta()));
  // Off the nodes both paths agree to the bit.
  for (int p = 0; p <= 1000; ++p) {
    const f80 omega = p * kPi / 1000;
    EXPECT_EQ(e.InterpolateResponse(k, omega), e.InterpolateResponsePlain(k, omega)) << p;
  }
}

TEST(Interpolate, AtANodesCosineTheNearestNodeByAngleAnswers) {
  // cos(-w1) is node 1's cosine, but node 0 is nearer to -w1 (w1 against
  // 2 w1).
  ExchangeEngine e;
  BuildInitial(e, 4, 0.225L);
  const f80 w1 = e.NodeAngle()[1];
  for (const bool fast : {false, true}) {
    e.evaluation.fast = fast;
    EXPECT_EQ(e.InterpolateResponse(6, -w1), e.NodeValue()[0]);
    EXPECT_EQ(e.InterpolateResponse(6, w1), e.NodeValue()[1]);
  }
}

TEST(Interpolate, EquallyNearNodesGiveTheLowerIndex) {
  // cos(-0.5) is node 2's cosine, so the nearest node answers; -0.5 lies
  // exactly halfway between nodes 0 and 1.
  const f80 angles[] = {-1, 0, 0.5L, 1.5L, 2.5L, kPi};
  const f80 values[] = {0.125L, 0.25L, 0.375L, 0.5L, 0.625L, 0.75L};
  ProbedEngine e;
  e.SetNodes(angles, values);
  for (const bool fast : {false, true}) {
    e.evaluation.fast = fast;
    EXPECT_EQ(e.InterpolateResponse(6, -0.5L), 0.125L) << fast;
  }
}

TEST(NodeSearch, FlatResponseStepsDownByTheLargestStepFiftyTimes) {
  // Equal values make the interpolant exactly constant (every numerator term
  // is half its denominator term), so d1 = d2 = 0 at every step: the step is
  // the largest one, and a flat left difference points downwards.
  const f80 angles[] = {0, 0.7L, 1.3L, 1.8L, 2.4L, kPi};
  const f80 values[] = {0.5L, 0.5L, 0.5L, 0.5L, 0.5L, 0.5L};
  ProbedEngine e;
  e.SetNodes(angles, values);
  EXPECT_EQ(e.InterpolateResponse(6, 1.0L), 0.5L);
  for (const int sign : {1, -1}) {
    int steps = 0;
    const f80 t = e.SearchNode(0.9L, sign, &steps);
    EXPECT_EQ(steps, ExchangeEngine::kMaxSearchSteps);
    f80 expected = 0.9L;
    for (int i = 0; i < ExchangeEngine::kMaxSearchSteps; ++i) expected = expected - e.MaxNodeStep();
    EXPECT_EQ(t, expected);
  }
  EXPECT_EQ(e.MaxNodeStep(), 0xa0d97bb4e78701c4p-69L);  // pi/4/40, mpmath at 64 bits
}

TEST(Cycles, ExactZeroDeviationsAreReportedAndBlockTheRatioTest) {
  // H is exactly 1 everywhere: the passband node 1 has deviation 0, the
  // stopband node 4 has 1. The zero line carries the step count of the last
  // node searched (node 4, 50 steps on the flat response).
  const f80 angles[] = {0, 0.7L, 1.3L, 1.8L, 2.4L, kPi};
  const f80 values[] = {1, 1, 1, 1, 1, 1};
  ProbedEngine e;
  e.SetNodes(angles, values);
  Recorder rec;
  EXPECT_EQ(e.RunCycle(rec), CycleOutcome::Continue);
  EXPECT_EQ(rec.zeros, (std::vector<std::vector<int>>{{1, 1, 50}}));
  EXPECT_EQ(e.MaxDeviation(), 1.0L);
  EXPECT_EQ(e.MinDeviation(), 0.0L);
  EXPECT_EQ(rec.continues, std::vector<bool>{true});
}

TEST(Cycles, AllDeviationsZeroStopsTheRunUntouched) {
  // H is exactly 0 everywhere and node 3 is the only searched node (K = 5,
  // M = 1): its deviation is 0, the spread test would divide 0 by 0 and the
  // ratio test can never fire, so without a stop the cycles run forever.
  const f80 angles[] = {0, 0.8L, 1.6L, 2.4L, kPi};
  const f80 values[] = {0, 0, 0, 0, 0};
  ProbedEngine e;
  e.SetNodes(angles, values);
  Recorder rec;
  EXPECT_EQ(e.RunCycle(rec), CycleOutcome::AllZero);
  EXPECT_EQ(rec.zeros, (std::vector<std::vector<int>>{{1, 3, 50}}));
  EXPECT_EQ(rec.ripples, 1);
  EXPECT_TRUE(rec.continues.empty());
  EXPECT_EQ(e.MaxDeviation(), 0.0L);
  // The moved node is not taken over and nothing is rebuilt.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.NodeAngle()[i], angles[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.NodeValue()[i], 0.0L) << i;
}

TEST(NodeSearch, ConvergesOntoTheExtremumOfTheError) {
  ProbedEngine e;
  BuildInitial(e, 40, 0.225L);
  const int k = e.NodeCount();
  // Node 3 (parity unlike M = 20) sits at 1 + delta, a positive error: it
  // climbs to the nearby maximum; node 4 sits at 1 - delta and descends.
  for (const int node : {3, 4}) {
    SCOPED_TRACE(node);
    const int s = node % 2 == 1 ? 1 : -1;
    ASSERT_EQ(e.NodeValue()[node] - 1 >= 0, s > 0);
    int steps = 0;
    const f80 t = e.SearchNode(e.NodeAngle()[node], s, &steps);
    EXPECT_LT(steps, ExchangeEngine::kMaxSearchSteps);
    const f80 y = e.InterpolateResponse(k, t);
    EXPECT_GE(s * y, s * e.InterpolateResponse(k, t - 1e-4L));
    EXPECT_GE(s * y, s * e.InterpolateResponse(k, t + 1e-4L));
    EXPECT_GE(s * y, s * e.NodeValue()[node]);
  }
}

TEST(Cycles, SmallestDesignsStopInCycleOne) {
  for (f80 w : {0.225L, 0.2L, 0.005L}) {
    SCOPED_TRACE(static_cast<double>(w));
    ExchangeEngine e;
    BuildInitial(e, 4, w);
    Recorder rec;
    EXPECT_EQ(e.RunCycle(rec), CycleOutcome::Converged);
    EXPECT_EQ(e.CycleCount(), 1);
    EXPECT_EQ(rec.continues, std::vector<bool>{false});
    // Nodes 1 and 4 are mirror images with equal deviations.
    EXPECT_TRUE(NearL(e.NodeAngle()[4], kPi - e.NodeAngle()[1], 1e-17L));
    EXPECT_LT((e.MaxDeviation() - e.MinDeviation()) / e.MaxDeviation(), 1e-4L);
  }
}

TEST(Cycles, DefaultDesignsConvergeAsExpected) {
  struct Case {
    int designN;
    f80 halfWidth;
    int cycles;
    f80 maxDeviation;  // the last ripple line of "monitor.txt", 8 digits
  };
  // Ripples from the programs' own "monitor.txt" of batch runs with the
  // defaults, good to half a unit of their 8th digit: regression anchors,
  // regenerated by golden_from_log.sh beside this file.
  const Case cases[] = {
      {40, 0.225L, 6, 3.2143312e-4L},  // Tarnwell defaults
      {18, 0.2L, 5, 6.7669920e-4L},    // Bracklow defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designN);
    ExchangeEngine e;
    BuildInitial(e, c.designN, c.halfWidth);
    const std::vector<f80> start(e.NodeAngle().begin(), e.NodeAngle().end());
    Recorder rec;
    EXPECT_EQ(RunToEnd(e, rec), c.cycles);
    EXPECT_TRUE(NearL(e.MaxDeviation(), c.maxDeviation, 0.5e-11L));
    EXPECT_EQ(static_cast<int>(rec.headers.size()), c.cycles);
    EXPECT_EQ(rec.headers.back(), c.cycles);
    EXPECT_EQ(rec.ripples, c.cycles);
    ASSERT_EQ(static_cast<int>(rec.continues.size()), c.cycles);
    EXPECT_FALSE(rec.continues.back());
    for (int i = 0; i + 1 < c.cycles; ++i) EXPECT_TRUE(rec.continues[i]);
    // Fixed nodes never move; the rest stay mirrored.
    const int k = e.NodeCount(), m = e.EdgeIndex();
    for (int i : {0, m, m + 1, k - 1}) EXPECT_EQ(e.NodeAngle()[i], start[i]) << i;
    for (int j = 1; j < m; ++j) EXPECT_EQ(e.NodeAngle()[k - 1 - j], kPi - e.NodeAngle()[j]);
  }
}

TEST(Cycles, TarnwellDefaultsFirstCycleDeviations) {
  ExchangeEngine e;
  BuildInitial(e, 40, 0.225L);
  Recorder rec;
  ASSERT_EQ(e.RunCycle(rec), CycleOutcome::Continue);
  // The first ripple line of the program's own "monitor.txt" of the defaults,
  // 8 digits (golden_from_log.sh).
  EXPECT_TRUE(NearL(e.MaxDeviation(), 1.8274463e-3L, 0.5e-10L));
  EXPECT_TRUE(NearL(e.MinDeviation(), 6.2810778e-6L, 0.5e-13L));
}

TEST(Cycles, OutsideTheConvergenceRangeTheCyclesDoNotSettle) {
  ExchangeEngine e;
  BuildInitial(e, 40, 0.025L);
  Recorder rec;
  EXPECT_EQ(RunToEnd(e, rec, 30), 30);
  EXPECT_TRUE(rec.continues.back());
}

TEST(Cycles, ThreadsAndShortcutsChangeNoBit) {
  ExchangeEngine plain, fast;
  plain.evaluation = common::Evaluation::Plain();
  fast.evaluation = common::Evaluation{true, 4};
  BuildInitial(plain, 100, 0.23L);
  BuildInitial(fast, 100, 0.23L);
  Recorder a, b;
  for (int cycle = 0; cycle < 3; ++cycle) {
    EXPECT_EQ(plain.RunCycle(a), fast.RunCycle(b));
    for (int i = 0; i < plain.NodeCount(); ++i) {
      ASSERT_EQ(plain.NodeAngle()[i], fast.NodeAngle()[i]) << cycle << " " << i;
      ASSERT_EQ(plain.NodeValue()[i], fast.NodeValue()[i]) << cycle << " " << i;
    }
    EXPECT_EQ(plain.MaxDeviation(), fast.MaxDeviation());
    EXPECT_EQ(plain.MinDeviation(), fast.MinDeviation());
  }
}

}  // namespace
}  // namespace flatdesign
