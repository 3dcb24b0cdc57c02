// Times whole design runs of Tarnwell and Bracklow (one "design coef." click)
// and the two plots alone, with every shortcut and core against the plain
// single-threaded evaluation, and checks on the way that both give the same
// files and the same picture.
//
//   flatdesign_bench [--threads N] [--reps N] [SCENARIO...]
//
// SCENARIO is one of the names printed (default: all). Times are medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/parallel.h"
#include "flatdesign/mainform.h"
#include "flatdesign/plots_internal.h"

namespace {

using flatdesign::Program;
using common::Evaluation;
using flatdesign::TForm1;
using flatdesign::Variant;
using Clock = std::chrono::steady_clock;

struct Scenario {
  const char* name;
  Program program;
  const char* order;
  const char* fpass;
  // shift90 picks the second entry of the form's radio group. largest marks the slow designs,
  // which get fewer repeats.
  bool shift90;
  bool largest;
};

const Scenario kScenarios[] = {
    {"tarnwell-default", Program::Tarnwell, "39", "0.45", false, false},
    {"bracklow-default", Program::Bracklow, "36", "0.05", false, false},
    {"tarnwell-largest", Program::Tarnwell, "499", "0.49", false, true},
    {"bracklow-largest", Program::Bracklow, "1000", "0.005", false, true},
    {"tarnwell90-large", Program::Tarnwell, "299", "0.01", true, true},
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Sorts its own copy, so the caller's order is kept. The vector must not be empty; for an even
// count the upper of the two middle values is returned.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Binary mode keeps the bytes as written, so the comparison in main is exact. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunResult {
  double seconds = 0;
  // These texts and the pixels are filled only when RunOnce is told to keep them.
  std::string monitor, coef;
  std::vector<std::uint32_t> pixels;
  int cycles = 0;
  bool completed = false;
};

// The inputs are set after Create, so nothing Create puts in the fields can replace the scenario's
// values. Without shift90 the radio group stays as Create left it.
void Prepare(TForm1& form, const Scenario& s, Evaluation mode) {
  form.Create();
  form.Edit1->text = s.order;
  form.Edit2->text = s.fpass;
  form.Edit3->text = "1";
  if (s.shift90) form.RadioGroup1->itemIndex = 1;
  form.evaluation = mode;
}

// Each run gets a new form, so no state carries over from the run before. Only the click is timed;
// setting up the form and reading the files back are not.
RunResult RunOnce(const Scenario& s, Evaluation mode, bool keep) {
  TForm1 form(s.program);
  Prepare(form, s, mode);
  const auto t0 = Clock::now();
  form.Button1Click();
  const auto t1 = Clock::now();
  RunResult r;
  r.seconds = Seconds(t1 - t0);
  r.completed = form.lastOutcome == flatdesign::ClickOutcome::Completed;
  r.cycles = form.LastResult().cycles;
  // Plain and fast runs write the same file names, so the contents must be read before the next
  // run overwrites them.
  if (keep) {
    r.monitor = ReadFile("monitor.txt");
    r.coef = ReadFile("k-su.efc");
    const auto& c = form.Image1->canvas;
    r.pixels.assign(c.Bits(), c.Bits() + static_cast<std::size_t>(c.Width()) * c.Height());
  }
  return r;
}

// The plots alone, on the final state of one fast run: the characteristic
// curve, and the dots of one convergence curve (a run draws cycles + 2).
struct PlotTimes {
  double curvePlain = 0, curveFast = 0, dotsPlain = 0, dotsFast = 0;
  flatdesign::CurveStats stats;
};

// Gives the median time of fn over n fresh canvases, with n at least 1. Each canvas is made before
// the clock starts, so allocating and clearing it is not counted, and no round draws over an
// earlier picture.
template <class Fn>
double TimeIt(Fn&& fn, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    common::Canvas c(657, 900);
    const auto t0 = Clock::now();
    fn(c);
    v.push_back(Seconds(Clock::now() - t0));
  }
  return Median(v);
}

// Times the dots on the final interpolant, while the run still holds it.
struct DotTimer : flatdesign::DesignObserver {
  // TimePlots sets variant, threads and reps before the run; Settled leaves the medians in plain
  // and fast.
  Variant variant = Variant::TarnwellZero;
  int threads = 0, reps = 1;
  double plain = 0, fast = 0;
  void Settled(int, const flatdesign::ExchangeEngine& engine) override {
    // The lambda holds the engine by reference, so it may be used only while this callback runs.
    // That is why both timings are made here and not after the design returns.
    const flatdesign::DotResponse response = [&engine](common::f80 w, common::f80 x) {
      return engine.InterpolateResponse(engine.NodeCount(), w, x);
    };
    const int nodes = engine.NodeCount();
    plain = TimeIt(
        [&](common::Canvas& c) {
          flatdesign::PlotResponseDots(c, variant, common::kRed, response, Evaluation::Plain(), nodes);
        },
        3);
    fast = TimeIt(
        [&](common::Canvas& c) {
          flatdesign::PlotResponseDots(c, variant, common::kRed, response, Evaluation{true, threads}, nodes);
        },
        reps);
  }
};

// Makes one more design with the fast evaluation, apart from the runs timed in main. Plain and
// fast plots are then timed on the same data, so their ratio shows the plotting alone. The
// scenario must pass the check, as its request is dereferenced directly.
PlotTimes TimePlots(const Scenario& s, int threads, int reps) {
  flatdesign::LimitTable limits;
  limits.Build();
  // Bracklow's "deleteSideEndCoef" is checked by default.
  const auto check = flatdesign::CheckFlatDesign({s.program, s.order, s.fpass, "1", s.shift90, true}, limits);
  DotTimer dots;
  // The observer needs the variant before the run starts, because Settled is called from within
  // RunFlatDesign; the result's own variant would come too late.
  dots.variant = check.request->variant;
  dots.threads = threads;
  dots.reps = reps;
  const flatdesign::FlatDesignResult result = flatdesign::RunFlatDesign(*check.request, Evaluation{true, threads}, dots);
  const Variant v = result.variant;
  const int entryCount = static_cast<int>(result.entries.size());
  PlotTimes t;
  t.dotsPlain = dots.plain;
  t.dotsFast = dots.fast;
  t.curvePlain = TimeIt(
      [&](common::Canvas& c) {
        flatdesign::DrawCharacteristicPlot(c, v, result.cosineCoef, entryCount, result.designN, Evaluation::Plain());
      },
      1);
  t.curveFast = TimeIt(
      [&](common::Canvas& c) {
        // Each repeat overwrites the counters, so they describe one curve and not the sum over
        // reps.
        t.stats = flatdesign::DrawCharacteristicPlot(c, v, result.cosineCoef, entryCount, result.designN,
                                                     Evaluation{true, threads});
      },
      reps);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  // 0 stands for all cores in threads, and for the scenario's own default in reps.
  int threads = 0, reps = 0;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
      reps = std::atoi(argv[++i]);
    } else {
      // Anything else is taken as a scenario name, and the loop below runs only the scenarios
      // named.
      only.push_back(argv[i]);
    }
  }
  // The programs write their files into the working directory.
  const auto dir = std::filesystem::temp_directory_path() / ("flatdesign_bench_" + std::to_string(::getpid()));
  // The process id in the name keeps two benches running at once from overwriting each other's
  // files.
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);

  std::printf("cores: %d, threads used: %s\n", common::WorkerCount(),
              threads > 0 ? std::to_string(threads).c_str() : "all");
  bool allSame = true;
  for (const Scenario& s : kScenarios) {
    if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
    // --reps changes the fast runs only; the plain ones keep their count of 1 or 3, since they are
    // the slow side.
    const int fastReps = reps > 0 ? reps : (s.largest ? 5 : 21);
    const int plainReps = s.largest ? 1 : 3;

    // The first run of each kind keeps its output for the comparison and also counts as a timing;
    // the further runs only add times.
    RunResult plain = RunOnce(s, Evaluation::Plain(), true);
    std::vector<double> plainTimes{plain.seconds};
    for (int i = 1; i < plainReps; ++i) plainTimes.push_back(RunOnce(s, Evaluation::Plain(), false).seconds);
    RunResult fast = RunOnce(s, Evaluation{true, threads}, true);
    std::vector<double> fastTimes{fast.seconds};
    for (int i = 1; i < fastReps; ++i) fastTimes.push_back(RunOnce(s, Evaluation{true, threads}, false).seconds);
    // Both runs must have completed: two that stopped early could leave equal or empty output and
    // would otherwise pass as identical.
    const bool same = plain.completed && fast.completed && plain.monitor == fast.monitor &&
                      plain.coef == fast.coef && plain.pixels == fast.pixels;
    allSame = allSame && same;
    const double tp = Median(plainTimes), tf = Median(fastTimes);

    // fastReps is passed on, so the fast plots are repeated as often as the fast runs.
    const PlotTimes pt = TimePlots(s, threads, fastReps);
    // Dots: the initial curve and one per cycle; the final black curve sets
    // the last cycle's rows again without evaluating anything.
    const double plotsInRun = pt.curveFast + (fast.cycles + 1) * pt.dotsFast;
    std::printf(
        "%-18s cycles %3d | design: straightforward %9.4f s, fast %8.4f s, ratio %7.1fx | "
        "files and picture %s\n",
        s.name, fast.cycles, tp, tf, tp / tf, same ? "identical" : "DIFFERENT");
    // The last figure is an estimate built from the separate plot timings. With 5 cycles, a curve
    // of 0.001 s and dots of 0.002 s, the plots take 0.001 + 6 * 0.002 = 0.013 s, which is 13.0%
    // of a 0.1 s run.
    std::printf(
        "%-18s            | curve: plain %8.4f s, fast %8.5f s (%6.0fx; %ld fast, %ld fallback, %ld skipped) | "
        "dots: plain %8.5f s, fast %8.5f s | plots %.1f%% of the fast run\n",
        "", pt.curvePlain, pt.curveFast, pt.curvePlain / pt.curveFast, pt.stats.fastPoints,
        pt.stats.fallbackPoints, pt.stats.skippedPoints, pt.dotsPlain, pt.dotsFast, 100 * plotsInRun / tf);
    // Shows each scenario as soon as it is done, even when the output goes to a pipe or file and
    // is buffered.
    std::fflush(stdout);
  }
  // Leaves the directory before deleting it, so the process does not sit in a removed working
  // directory.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
  // A single differing or incomplete scenario makes the exit status 1, so a script can use the
  // bench as an equality check.
  return allSame ? 0 : 1;
}
