// For Tarnwell 39, 99, 199, 499 and Bracklow 100, 1000: the measured
// passband deviation of the taps rounded and optimised at 12, 16 and 20 bits
// (the ratio in dB and the search's time on one thread), then the word
// length --min-bits finds for a target 3 dB above the exact deviation, with
// and without --optimise.
//
//   wordlength_bench [--seconds S] [--budget N]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flatdesign/core.h"
#include "flatdesign/variant.h"
#include "kit/export.h"

namespace {

using common::f80;
using Clock = std::chrono::steady_clock;

// One design to run, with order and band edge kept as text because CheckFlatDesign takes its
// inputs as text. The label is only for the printed rows.
struct Design {
  const char* label;
  flatdesign::Program program;
  const char* order;
  const char* fpass;
};

// A finished design in the form PrepareExport reads, so that one design run can serve several word
// lengths and both tables.
struct Designed {
  std::vector<common::CoefEntry> entries;
  kit::ExportSource source;
};

// Checks and runs one design, then wraps its taps and passband as an export source. A refused
// design ends the whole process with status 1, so callers need not test the result.
Designed Run(const Design& d) {
  flatdesign::LimitTable limits;
  limits.Build();
  const auto check = flatdesign::CheckFlatDesign({d.program, d.order, d.fpass, "1", false, true}, limits);
  if (!check.request) {
    std::fprintf(stderr, "%s refused\n", d.label);
    std::exit(1);
  }
  flatdesign::DesignObserver quiet;
  // The design itself is not timed here, so it may use all cores; only the later PrepareExport
  // calls are held to one thread.
  const flatdesign::FlatDesignResult result = flatdesign::RunFlatDesign(*check.request, {true, 0}, quiet);
  Designed out;
  out.entries = result.entries;
  common::CoefficientRecord record = result.Record();
  // The record takes the result's own entries, so the exported set has exactly the taps kept in
  // `entries`, whatever list Record() supplied.
  record.entries = out.entries;
  out.source.program = flatdesign::ProgramName(d.program);
  out.source.sets = kit::SingleSet(record);
  out.source.passband = flatdesign::PassbandOf(result.variant, result.fpassFs);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  kit::SearchLimits limits;
  // Stopping one short of argc keeps argv[i + 1] a real argument; an option given last, without a
  // value, is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) limits.seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--budget") == 0) limits.budget = std::atof(argv[i + 1]);
  }
  const Design designs[] = {
      {"tarnwell 39/0.45", flatdesign::Program::Tarnwell, "39", "0.45"},
      {"tarnwell 99/0.47", flatdesign::Program::Tarnwell, "99", "0.47"},
      {"tarnwell 199/0.48", flatdesign::Program::Tarnwell, "199", "0.48"},
      {"tarnwell 499/0.49", flatdesign::Program::Tarnwell, "499", "0.49"},
      {"bracklow 100/0.02", flatdesign::Program::Bracklow, "100", "0.02"},
      {"bracklow 1000/0.005", flatdesign::Program::Bracklow, "1000", "0.005"},
  };
  kit::ExportOptions options;
  options.evaluation = {true, 1};
  std::printf("%-20s %4s %12s %12s %12s %9s %8s  %s\n", "design", "bits", "exact", "rounded", "optimised", "gain dB",
              "time s", "search");
  double sumDb = 0;
  int rows = 0, worse = 0;
  // Filled in the order of `designs`, so the second table can pair made[n] with designs[n].
  std::vector<Designed> made;
  for (const Design& d : designs) {
    made.push_back(Run(d));
    for (int bits : {12, 16, 20}) {
      options.quantize = kit::QuantizeSpec{bits, std::nullopt};
      kit::WordLengthOptions w;
      w.optimise = true;
      w.search = limits;
      const auto t0 = Clock::now();
      // The clock spans the whole call, so the time column holds the measuring of the taps as well
      // as the search.
      const kit::PreparedExport p = kit::PrepareExport(made.back().source, options, w);
      const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      const kit::PreparedSet& s = p.sets.front();
      const double db = static_cast<double>(kit::DeviationRatioDb(s.optimised->roundedDeviation, s.optimised->deviation));
      sumDb += db, ++rows, worse += db > 0;
      std::printf("%-20s %4d %12.4e %12.4e %12.4e %9.2f %8.2f  %ld steps, %s\n", d.label, bits,
                  static_cast<double>(*s.measured.passbandDeviation), static_cast<double>(s.optimised->roundedDeviation),
                  static_cast<double>(s.optimised->deviation), db, seconds, s.optimised->moves, s.optimised->stopped.c_str());
      std::fflush(stdout);
    }
  }
  std::printf("mean gain %.2f dB over %d rows; %d worse than rounding\n\n", sumDb / rows, rows, worse);

  std::printf("%-20s %12s %6s %6s %9s\n", "design", "target", "round", "optim", "time s");
  int fewer = 0;
  // The first table leaves 20 bits set here; without the reset that fixed length would go into the
  // minimum-bits runs too.
  options.quantize.reset();
  for (std::size_t n = 0; n < made.size(); ++n) {
    const f80 exact = *kit::PrepareExport(made[n].source, {}).sets.front().measured.passbandDeviation;
    // A factor of sqrt(2) is 20 log10(1.414) = 3.01 dB: an exact deviation of 1.0e-4 gives a
    // target of 1.414e-4.
    const f80 target = exact * std::sqrt(2.0L);  // 3 dB above the exact taps
    int found[2] = {0, 0};
    double seconds = 0;
    // Pass 0 finds the length for plain rounding, pass 1 with the optimiser, both against the same
    // target; only pass 1's time is kept.
    for (int optimise = 0; optimise < 2; ++optimise) {
      kit::WordLengthOptions w;
      w.minBits = target;
      w.optimise = optimise == 1;
      w.search = limits;
      const auto t0 = Clock::now();
      found[optimise] = kit::PrepareExport(made[n].source, options, w).minBits->bits;
      if (optimise) seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // Adds 1 only when the optimiser needs strictly fewer bits: 15 against 16 counts, a tie does
    // not.
    fewer += found[1] < found[0];
    std::printf("%-20s %12.4e %6d %6d %9.2f\n", designs[n].label, static_cast<double>(target), found[0], found[1], seconds);
    std::fflush(stdout);
  }
  std::printf("a bit fewer with --optimise on %d of %zu designs\n", fewer, made.size());
}
