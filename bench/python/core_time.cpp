// firpair_core_time PROGRAM ORDER FPASS REPS [THREADS]: the shortest time of the bare
// design call (CheckFlatDesign and RunFlatDesign, no observer, no file), in
// seconds, one line. The Python bench sets the module's time against it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flatdesign/core.h"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: firpair_core_time tarnwell|bracklow ORDER FPASS REPS [THREADS]\n");
    return 2;
  }
  flatdesign::DesignInputs inputs;
  inputs.program = std::string(argv[1]) == "bracklow" ? flatdesign::Program::Bracklow : flatdesign::Program::Tarnwell;
  inputs.order = argv[2];
  inputs.fpass = argv[3];
  inputs.fsample = "1";
  inputs.deleteSideEndCoef = true;
  const int reps = std::max(1, std::atoi(argv[4]));
  common::Evaluation evaluation;
  if (argc == 6) evaluation.threads = std::max(0, std::atoi(argv[5]));
  flatdesign::LimitTable limits;
  limits.Build();
  std::vector<double> times;
  for (int i = 0; i < reps + 1; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const flatdesign::CheckResult check = flatdesign::CheckFlatDesign(inputs, limits);
    if (!check.request) {
      std::fprintf(stderr, "refused: %s\n", common::RenderAsWritten(*check.refusal).c_str());
      return 1;
    }
    flatdesign::DesignObserver none;
    const flatdesign::FlatDesignResult result = flatdesign::RunFlatDesign(*check.request, evaluation, none);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (result.outcome != flatdesign::DesignOutcome::Completed) return 1;
    if (i > 0) times.push_back(took.count());  // the first warms the pool
  }
  std::printf("%.9f\n", *std::min_element(times.begin(), times.end()));
  return 0;
}
