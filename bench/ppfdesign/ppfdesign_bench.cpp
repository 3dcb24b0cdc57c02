// Times one whole design of the given order (default 2000) four ways and
// prints each time and its speed-up over the direct sums on one thread
// (--picture: the picture alone for a few orders). The
// results of every way are compared with the direct one: the program refuses
// to report a speed-up for a result that differs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/parallel.h"
#include "common/evaluation.h"
#include "ppfdesign/core.h"
#include "ppfdesign/plots.h"

namespace {

using namespace ppfdesign;
using common::Evaluation;

struct Outcome {
  PeakResult peak;
  PpfTable table{};
  std::vector<std::uint32_t> pixels;
};

PpfRequest Request(int order) {
  PpfTexts texts;
  texts.order = std::to_string(order);
  texts.fcenter = "0.0123";
  texts.alpha = "9";
  const PpfCheck check = CheckPpfInputs(texts, false);
  if (!check.request) {
    std::printf("order %d is refused\n", order);
    std::exit(1);
  }
  return *check.request;
}

// What a click costs between the check and the file: the design and its
// picture.
Outcome Design(const PpfRequest& request, Evaluation how) {
  Outcome out;
  const PpfDesign design = DesignPpf(request, how);
  if (design.peak) out.peak = *design.peak;
  out.table = design.table;
  common::Canvas canvas(509, 900);
  if (design.accepted) DrawPpfDesign(canvas, design, how);
  out.pixels.assign(canvas.Bits(), canvas.Bits() + 509 * 900);
  return out;
}

double Seconds(const PpfRequest& request, Evaluation how, int repeats, Outcome& last) {
  std::vector<double> times;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    last = Design(request, how);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool Same(const Outcome& a, const Outcome& b) {
  return std::memcmp(&a.peak.gain, &b.peak.gain, 10) == 0 && a.peak.index == b.peak.index &&
         std::memcmp(a.table.data(), b.table.data(), sizeof(f80) * a.table.size()) == 0 &&
         a.pixels == b.pixels;
}

}  // namespace

// The picture alone (fast, all cores) for small and large orders: its gain
// curves are split over the pool by rows, worth a thread only when a range of
// rows holds enough terms.
void PictureTimes() {
  std::printf("%-20s %12s\n", "picture only, order", "seconds");
  for (int order : {10, 60, 200, 600, 2000}) {
    const PpfDesign design = DesignPpf(Request(order), Evaluation{true, 0});
    common::Canvas canvas(509, 900);
    std::vector<double> times;
    for (int r = 0; r < 201; ++r) {
      const auto start = std::chrono::steady_clock::now();
      DrawPpfDesign(canvas, design, Evaluation{true, 0});
      times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-20d %12.6f\n", order, times[times.size() / 2]);
  }
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--picture") == 0) {
    PictureTimes();
    return 0;
  }
  const int order = argc > 1 ? std::atoi(argv[1]) : 2000;
  const PpfRequest request = Request(order);
  std::printf("order %d, %d cores\n", order, common::WorkerCount());

  Outcome reference, result;
  // The first fast run also builds the process's cosine table.
  const auto start = std::chrono::steady_clock::now();
  Design(request, Evaluation{true, 0});
  const double cold = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double base = Seconds(request, Evaluation::Plain(), 1, reference);
  struct Way {
    const char* name;
    Evaluation how;
    int repeats;
  };
  const Way ways[] = {
      {"direct, 1 thread", Evaluation::Plain(), 1},
      {"direct, all cores", Evaluation{false, 0}, 5},
      {"fast, 1 thread", Evaluation{true, 1}, 5},
      {"fast, all cores", Evaluation{true, 0}, 21},
  };
  std::printf("%-20s %12s %10s\n", "evaluation", "seconds", "speed-up");
  for (const Way& w : ways) {
    const double t = w.how.fast || w.how.threads != 1 ? Seconds(request, w.how, w.repeats, result) : base;
    if (w.how.fast || w.how.threads != 1) {
      if (!Same(reference, result)) {
        std::printf("%-20s results differ from the direct sums\n", w.name);
        return 1;
      }
    }
    std::printf("%-20s %12.6f %9.1fx\n", w.name, t, base / t);
  }
  std::printf("%-20s %12.6f %9.1fx  (first run, cosine table built)\n", "fast, all, cold", cold, base / cold);
  return 0;
}
