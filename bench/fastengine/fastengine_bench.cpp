// Times the fast engine against the exchange engine on one thread, each on
// the core call alone (no files, no pictures), and prints the ratio and the
// passband deviation each design measures on the kit's dense grid.
//
//   fastengine_bench [--reps N] [largest] [sweep]
//
// largest: Tarnwell 499/0.49 and Bracklow 1000/0.005 (the exchange engine
// runs once, the fast one N times, median; default 5). sweep: every
// admissible Tarnwell order at fpass 0.45, both engines once each.
#include <algorithm>
#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flatdesign/core.h"
#include "flatdesign/fastengine.h"
#include "kit/gainmeasure.h"
#include "kit/taps.h"

namespace {

using namespace flatdesign;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The static is filled on the first call and shared afterwards. The lambda, called on the spot,
// lets Build change the table while the finished one stays const. Request calls this outside the
// timed sections, so building it counts towards neither engine.
const LimitTable& Limits() {
  static const LimitTable table = [] {
    LimitTable t;
    t.Build();
    return t;
  }();
  return table;
}

// Empty when the check refuses the input. Sweep skips such orders; Largest dereferences the result
// at once, so its rows must hold admissible designs.
std::optional<DesignRequest> Request(Program program, const std::string& order, const std::string& fpass) {
  const DesignInputs in{.program = program, .order = order, .fpass = fpass, .fsample = "1", .deleteSideEndCoef = true};
  return CheckFlatDesign(in, Limits()).request;
}

// Applies the same kit measurement to the taps of either engine, so the two figures can be
// compared. It runs after the timings and adds nothing to them.
double Deviation(const FlatDesignResult& r, const DesignRequest& request) {
  const kit::Passband band = PassbandOf(request.variant, request.fpassFs);
  return static_cast<double>(*kit::MeasureGain(kit::FullTaps(r.Record()), r.phase, kit::Passband{band.low, band.high},
                                               common::Evaluation{true, 1})
                                  .passbandDeviation);
}

struct Timed {
  double seconds = 0;
  FlatDesignResult result;
};

// The evaluation keeps its shortcuts on but uses one thread, so the ratio compares the engines and
// not the number of cores.
Timed Exchange(const DesignRequest& request) {
  DesignObserver quiet;
  const auto t0 = Clock::now();
  // The design runs inside this initialiser, so seconds stays 0 until the next statement reads the
  // clock.
  Timed t{0, RunFlatDesign(request, common::Evaluation{true, 1}, quiet)};
  t.seconds = Seconds(Clock::now() - t0);
  return t;
}

// Returns the median time of reps runs, with the design and the convergence flag of the last one.
// reps must be at least 1, or there is no time to pick.
Timed Fast(const DesignRequest& request, int reps, bool* converged) {
  std::vector<double> times;
  Timed t;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = Clock::now();
    FastDesignResult r = RunFastDesign(request);
    // The clock is read before the outcome is checked and the design moved out, so neither is
    // timed.
    times.push_back(Seconds(Clock::now() - t0));
    *converged = r.outcome == FastOutcome::Completed;
    t.result = std::move(r.design);
  }
  std::sort(times.begin(), times.end());
  t.seconds = times[times.size() / 2];
  return t;
}

void Largest(int reps) {
  struct Row {
    const char* name;
    Program program;
    const char* order;
    const char* fpass;
    // Speed-up ratios printed beside the measured one; no code compares them with it.
    double goal, target;
  };
  const Row rows[] = {{"tarnwell 499/0.49", Program::Tarnwell, "499", "0.49", 40, 65},
                      {"bracklow 1000/0.005", Program::Bracklow, "1000", "0.005", 15, 19.5}};
  std::printf("%-20s %10s %10s %8s %6s %6s  %-14s %-14s\n", "design (1 thread)", "exchange", "fast", "ratio", "goal",
              "target", "dev exchange", "dev fast");
  for (const Row& row : rows) {
    const auto request = Request(row.program, row.order, row.fpass);
    bool converged = false;
    const Timed fast = Fast(*request, reps, &converged);
    const Timed exchange = Exchange(*request);
    std::printf("%-20s %9.3fs %9.4fs %7.1fx %5.1fx %5.1fx  %.8e %.8e%s\n", row.name, exchange.seconds, fast.seconds,
                exchange.seconds / fast.seconds, row.goal, row.target, Deviation(exchange.result, *request),
                Deviation(fast.result, *request), converged ? "" : "  (fast did not converge)");
  }
}

void Sweep() {
  double exchangeTotal = 0, fastTotal = 0, worst = 0;
  int designs = 0, fallbacks = 0;
  for (int order = 3; order <= 499; order += 2) {
    const auto request = Request(Program::Tarnwell, std::to_string(order), "0.45");
    if (!request) continue;
    bool converged = false;
    const Timed fast = Fast(*request, 1, &converged);
    const Timed exchange = Exchange(*request);
    ++designs;
    // Designs that did not converge still count in both time totals; only the deviation comparison
    // below leaves them out.
    fastTotal += fast.seconds;
    exchangeTotal += exchange.seconds;
    if (!converged) {
      ++fallbacks;
      continue;
    }
    const double e = Deviation(exchange.result, *request), f = Deviation(fast.result, *request);
    // Relative excess of the fast engine: e = 0.0010 and f = 0.0012 give +0.2. worst starts at 0,
    // so a fast engine that is better everywhere reports 0 and not a negative figure.
    worst = std::max(worst, (f - e) / e);
  }
  std::printf("sweep: tarnwell at fpass 0.45, %d admissible orders, one thread: exchange %.3fs, fast %.4fs, ratio "
              "%.1fx; %d did not converge; worst relative deviation, fast over exchange: %+.3e\n",
              designs, exchangeTotal, fastTotal, exchangeTotal / fastTotal, fallbacks, worst);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  bool largest = false, sweep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
      // atoi gives 0 for text that is no number; the clamp turns that into the one run the median
      // needs.
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "largest") == 0) {
      largest = true;
    } else if (std::strcmp(argv[i], "sweep") == 0) {
      sweep = true;
    } else {
      // A --reps with no value after it also ends here.
      std::fprintf(stderr, "usage: fastengine_bench [--reps N] [largest] [sweep]\n");
      return 2;
    }
  }
  if (!largest && !sweep) largest = sweep = true;
  if (largest) Largest(reps);
  if (sweep) Sweep();
  return 0;
}
