// Times the exchange engine's design run (cycles and transform, no files, no
// pictures) against its floor: the bare interpolant evaluations the run
// makes, timed in a plain loop on one thread. The run makes 3 evaluations per
// search step, one per searched node and one per transform sample; the
// transform's cosines, the weights and the sequential steps between the jobs
// are the overhead the ratio shows.
//
//   engine_bench [--threads N] [--reps N] [SCENARIO...]
//
// SCENARIO: tarnwell-largest (499/0.49), bracklow-largest (1000/0.005).
// Prints, per scenario, the floor's CPU seconds, the run's median wall time
// and the ratio wall / (floor / threads): 1.0 is a run that does nothing but
// its evaluations, spread perfectly over the threads.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/parallel.h"
#include "flatdesign/core.h"
#include "flatdesign/derivation.h"
#include "flatdesign/engine.h"

namespace {

using namespace flatdesign;
using Clock = std::chrono::steady_clock;

struct Scenario {
  const char* name;
  Program program;
  const char* order;
  const char* fpass;
};

const Scenario kScenarios[] = {
    {"tarnwell-largest", Program::Tarnwell, "499", "0.49"},
    {"bracklow-largest", Program::Bracklow, "1000", "0.005"},
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The engine run on the calling thread, counting the evaluations it makes.
class CountingEngine final : public ExchangeEngine {
 public:
  long Run(const DesignRequest& request) {
    evaluation = common::Evaluation{true, 1};
    SetUpAngles(request.designN, request.halfWidth);
    ComputeCosines();
    ComputeWeights();
    ComputeDelta();
    ComputeValues();
    CycleListener quiet;
    long evaluations = 0;
    for (;;) {
      const CycleOutcome outcome = RunCycle(quiet);
      const int m = edgeIndex_, k = nodeCount_;
      for (int i = 1; i <= k - 2; ++i) {
        if (i != m && i != m + 1) evaluations += 3L * searchSteps_[i] + 1;
      }
      if (outcome != CycleOutcome::Continue || cycleCount_ >= request.cycleLimit) break;
    }
    return evaluations + kOversampling * designN_ + 1;
  }
  f80 Plain(int count, f80 omega) const { return InterpolateResponsePlain(count, omega); }
};

// Seconds of `count` evaluations of the final interpolant in a plain loop,
// at angles spread over 0..pi (extrapolated from a sample of them).
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds (of the calling thread, so that a loaded machine's waits do not
// count). plain: by the literal formula (which also looks for the nearest node each
// time) instead of the engine's own fast evaluation.
double FloorSeconds(const CountingEngine& engine, long count, bool plain) {
  const long sample = std::min(count, 200000L);
  const int k = engine.NodeCount();
  volatile f80 sink = 0;
  std::vector<double> times;
  for (int rep = 0; rep < 3; ++rep) {
    const double t0 = ThreadCpuSeconds();
    f80 acc = 0;
    for (long i = 0; i < sample; ++i) {
      const f80 omega = kPi * (static_cast<f80>(i) + 0.5L) / sample;
      acc = acc + (plain ? engine.Plain(k, omega) : engine.InterpolateResponse(k, omega));
    }
    times.push_back(ThreadCpuSeconds() - t0);
    sink = acc;
  }
  (void)sink;
  return Median(times) * static_cast<double>(count) / static_cast<double>(sample);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 0, reps = 5;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else {
      only.push_back(argv[i]);
    }
  }
  const int used = threads > 0 ? std::min(threads, common::WorkerCount()) : common::WorkerCount();
  std::printf("cores: %d, threads used: %d\n", common::WorkerCount(), used);
  LimitTable limits;
  limits.Build();
  for (const Scenario& s : kScenarios) {
    if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
    const auto check = CheckFlatDesign({s.program, s.order, s.fpass, "1", false, true}, limits);
    if (!check.request) {
      std::printf("%s: refused\n", s.name);
      return 1;
    }
    auto counting = std::make_unique<CountingEngine>();
    const long evaluations = counting->Run(*check.request);
    const double floor = FloorSeconds(*counting, evaluations, false);
    const double literal = FloorSeconds(*counting, evaluations, true);
    std::vector<double> derive;
    for (int r = 0; r < 3; ++r) {
      auto derivation = std::make_unique<CoefficientDerivation>();
      derivation->evaluation = common::Evaluation{true, used};
      const auto t0 = Clock::now();
      derivation->Derive(*counting, check.request->variant);
      derive.push_back(Seconds(Clock::now() - t0));
    }

    std::vector<double> wall, cpu;
    DesignObserver quiet;
    for (int r = 0; r < reps; ++r) {
      const double c0 = CpuSeconds();
      const auto t0 = Clock::now();
      const FlatDesignResult result = RunFlatDesign(*check.request, common::Evaluation{true, used}, quiet);
      wall.push_back(Seconds(Clock::now() - t0));
      cpu.push_back(CpuSeconds() - c0);
      if (result.outcome != DesignOutcome::Completed) {
        std::printf("%s: the design did not complete\n", s.name);
        return 1;
      }
    }
    const double w = Median(wall);
    std::printf(
        "%-17s cycles %3d, %ld evaluations | floor %.4f s (one thread) | run %.4f s wall, %.4f s cpu, "
        "%d threads | wall / (floor / threads) %.3f, cpu / floor %.3f | transform alone %.4f s | literal floor %.4f s, "
        "wall / (literal / threads) %.3f\n",
        s.name, counting->CycleCount(), evaluations, floor, w, Median(cpu), used, w / (floor / used), Median(cpu) / floor, Median(derive), literal, w / (literal / used));
    std::fflush(stdout);
  }
  return 0;
}
