// Times the export of a Bracklow-sized list (order 1000, the zero end taps
// kept, so 1001 taps) quantised to 16 bits: both gain measurements over
// 65 537 grid points and every format, on all cores and on one.
//
//   export_bench [--reps N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/export.h"

namespace {

using common::f80;
using Clock = std::chrono::steady_clock;

// An ideal 90-degree band-pass list (2 / (pi i) at odd distances) under a
// Hann taper: the shape and size of a Bracklow design, without running one.
std::vector<common::CoefEntry> BracklowLikeEntries(int order) {
  std::vector<common::CoefEntry> entries(order / 2 + 1);
  for (int i = 0; i <= order / 2; ++i) {
    if (i % 2 == 0) {
      entries[i].structuralZero = true;
      continue;
    }
    const f80 taper = 0.5L + 0.5L * std::cos(common::kPi * i / (order / 2 + 1));
    entries[i].value = 2 / (common::kPi * i) * taper;
  }
  return entries;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 9;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--reps") == 0) reps = std::max(1, std::atoi(argv[i + 1]));
  const int order = 1000;
  const std::vector<common::CoefEntry> entries = BracklowLikeEntries(order);
  kit::ExportSource source;
  source.program = "bracklow";
  source.version = "bench";
  source.sets = kit::SingleSet({order, common::CoefPhase::Shift90, common::CoefCharacter::BPF, entries});
  source.passband = kit::Passband{0.005L, 0.495L};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "export_bench";
  std::filesystem::create_directories(dir);

  for (int threads : {0, 1}) {
    kit::ExportOptions options;
    options.quantize = kit::QuantizeSpec{16, std::nullopt};
    options.evaluation.threads = threads;
    std::vector<double> prepare, write;
    kit::PreparedExport p;
    for (int r = 0; r < reps; ++r) {
      const auto t0 = Clock::now();
      p = kit::PrepareExport(source, options);
      const auto t1 = Clock::now();
      for (const char* f : {"txt", "csv", "json", "h", "coe", "mif"})
        kit::WriteExport(p, kit::ParseExportTarget(std::string(f) + ":" + (dir / (std::string("b.") + f)).string()));
      const auto t2 = Clock::now();
      prepare.push_back(std::chrono::duration<double>(t1 - t0).count());
      write.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    std::printf("%s: %ld grid points x 2 tap sets: prepare %.1f ms, six files %.1f ms (median of %d)\n",
                threads == 1 ? "one thread" : "all cores", p.sets[0].measured.gridPoints, 1e3 * Median(prepare),
                1e3 * Median(write), reps);
    for (const std::string& line : kit::MeasuredSummary(p)) std::printf("  %s\n", line.c_str());
  }
  std::filesystem::remove_all(dir);
  return 0;
}
