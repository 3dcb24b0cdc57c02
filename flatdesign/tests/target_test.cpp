#include "flatdesign/target.h"

#include <gtest/gtest.h>

#include <string>

#include "flatdesign/fastengine.h"

namespace flatdesign {
namespace {

struct Case {
  const char* name;
  Program program;
  bool shift90;
  const char* order;  // empty: the order is searched, else the edge
  const char* fpass;
  f80 target;
  const char* answer;  // the order or the edge found
};

// The answers of the bisection over exact designs that the searches replace
// (tarnwell and bracklow 1.1.0, --target-deviation in batch mode); 463 and
// fpass1 0.019725 came from their --engine fast.
const Case kCases[] = {
    {"tarnwell 1e-4 at 0.45", Program::Tarnwell, false, "", "0.45", 1e-4L, "51"},
    {"tarnwell 1e-7 at 0.45", Program::Tarnwell, false, "", "0.45", 1e-7L, "93"},
    {"tarnwell 90 2e-3 at 0.05", Program::Tarnwell, true, "", "0.05", 2e-3L, "33"},
    {"bracklow 1e-4 at 0.05", Program::Bracklow, false, "", "0.05", 1e-4L, "52"},
    {"bracklow 1e-6 at 0.1", Program::Bracklow, false, "", "0.1", 1e-6L, "40"},
    {"tarnwell 1e-4 order 39", Program::Tarnwell, false, "39", "", 1e-4L, "0.436017"},
    {"tarnwell 90 1e-4 order 39", Program::Tarnwell, true, "39", "", 1e-4L, "0.063983"},
    {"tarnwell 1e-6 order 101", Program::Tarnwell, false, "101", "", 1e-6L, "0.461328"},
    {"bracklow 1e-3 order 36", Program::Bracklow, false, "36", "", 1e-3L, "0.052456"},
    {"tarnwell 1e-7 at 0.49", Program::Tarnwell, false, "", "0.49", 1e-7L, "463"},
    {"bracklow 1e-6 order 200", Program::Bracklow, false, "200", "", 1e-6L, "0.019725"},
};

TargetSearch SearchOf(const Case& c, DesignEngine engine) {
  TargetSearch search;
  search.inputs.program = c.program;
  search.inputs.shift90 = c.shift90;
  search.inputs.order = c.order;
  search.inputs.fpass = c.fpass;
  search.inputs.fsample = "1";
  search.deviation = c.target;
  search.engine = engine;
  return search;
}

TargetOutcome Search(const TargetSearch& search, const LimitTable& limits) {
  return std::string(search.inputs.order).empty() ? MinOrderForDeviation(search, limits)
                                                  : WidestEdgeForDeviation(search, limits);
}

const std::string& Found(const Case& c, const TargetOutcome& outcome) {
  return std::string(c.order).empty() ? outcome.request->inputs.order : outcome.request->inputs.fpass;
}

f80 MeasuredOf(const DesignInputs& inputs, DesignEngine engine, const LimitTable& limits) {
  const CheckResult check = CheckFlatDesign(inputs, limits);
  EXPECT_TRUE(check.request.has_value());
  DesignObserver none;
  const EngineRun run = RunDesignWith(engine, *check.request, {}, none);
  EXPECT_EQ(run.result.outcome, DesignOutcome::Completed);
  return MeasuredDeviation(*check.request, run.result, {});
}

// Both engines give the bisection's answers; the fast search needs no
// exchange design, the exact one a single one, at the answer.
TEST(TargetSearch, SameAnswersWithOneExactDesignAtMost) {
  LimitTable limits;
  limits.Build();
  for (const Case& c : kCases) {
    for (DesignEngine engine : {DesignEngine::Fast, DesignEngine::Exchange}) {
      // The exchange engine takes seconds at order 463.
      if (engine == DesignEngine::Exchange && std::string(c.answer) == "463") continue;
      SCOPED_TRACE(::testing::Message() << c.name << (engine == DesignEngine::Fast ? ", fast" : ", exchange"));
      const TargetOutcome outcome = Search(SearchOf(c, engine), limits);
      ASSERT_TRUE(outcome.request.has_value());
      EXPECT_EQ(Found(c, outcome), c.answer);
      EXPECT_LE(outcome.deviation, c.target);
      EXPECT_EQ(outcome.engine, engine);
      EXPECT_EQ(outcome.designs - outcome.fastDesigns, engine == DesignEngine::Fast ? 0 : 1);
      EXPECT_EQ(outcome.meets, engine == DesignEngine::Fast ? TargetProof::FastDesign : TargetProof::ExactDesign);
      EXPECT_EQ(outcome.misses, TargetProof::Bound);
    }
  }
}

// The bound that rules out the next candidate, against the designs of that
// candidate measured as the exports measure them: above the target, below
// both engines' deviations, and close to the fast one's (the fast design is
// level to 1e-10), so that it is the minimax deviation, not a loose bound.
TEST(TargetSearch, BoundOfTheNeighbourHoldsForItsDesigns) {
  LimitTable limits;
  limits.Build();
  for (const Case& c : kCases) {
    if (std::string(c.answer) == "463") continue;
    SCOPED_TRACE(c.name);
    const TargetOutcome outcome = Search(SearchOf(c, DesignEngine::Fast), limits);
    ASSERT_TRUE(outcome.request.has_value());
    ASSERT_EQ(outcome.misses, TargetProof::Bound);
    ASSERT_TRUE(outcome.missedInputs.has_value());
    const f80 bound = outcome.missedValue;
    EXPECT_GT(bound, c.target);
    const f80 exact = MeasuredOf(*outcome.missedInputs, DesignEngine::Exchange, limits);
    const f80 fast = MeasuredOf(*outcome.missedInputs, DesignEngine::Fast, limits);
    EXPECT_LE(bound, exact);
    EXPECT_LE(bound, fast);
    EXPECT_LT((fast - bound) / fast, 1e-9L);
    // And the answer's own design measures what the search says.
    EXPECT_EQ(MeasuredOf(outcome.request->inputs, DesignEngine::Fast, limits), outcome.deviation);
  }
}

// A target between the bound and the design of the candidate beyond the
// answer cannot be proved by the bound: the candidate's design decides.
TEST(TargetSearch, TargetNextToTheBoundFallsBackToADesign) {
  LimitTable limits;
  limits.Build();
  const Case& c = kCases[0];
  const TargetOutcome first = Search(SearchOf(c, DesignEngine::Fast), limits);
  ASSERT_TRUE(first.missedInputs.has_value());
  // Just above order 49's bound: the bound proves nothing there, and its fast
  // design (level to 1e-10 above the bound) misses.
  Case close = c;
  close.target = first.missedValue * (1 + 1e-16L);
  const TargetOutcome fast = Search(SearchOf(close, DesignEngine::Fast), limits);
  ASSERT_TRUE(fast.request.has_value());
  EXPECT_EQ(fast.request->inputs.order, "51");
  EXPECT_EQ(fast.misses, TargetProof::FastDesign);
  const TargetOutcome exact = Search(SearchOf(close, DesignEngine::Exchange), limits);
  ASSERT_TRUE(exact.request.has_value());
  EXPECT_EQ(exact.request->inputs.order, "51");
  EXPECT_EQ(exact.misses, TargetProof::ExactDesign);
  EXPECT_EQ(exact.designs - exact.fastDesigns, 2);
}

}  // namespace
}  // namespace flatdesign
