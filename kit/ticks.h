// Axis ticks an engineer reads at a glance: steps of 1, 2 or 5 times a power
// of ten, every tick an integer multiple of the step (so 0 is a tick whenever
// the range holds it), and a label format with just the digits the step needs.
#pragma once

#include <string>
#include <vector>

namespace kit {

struct Ticks {
  double step = 1;             // 1, 2 or 5 times 10^k
  std::vector<double> values;  // the multiples of step within [low, high], ascending
  std::string labelFormat;     // printf format for one value: "%.2f", "%.0f", "%.1e"
};

// At most maxTicks ticks (at least 2 asked for) over [low, high]; the step is
// the smallest 1-2-5 number that keeps to that. An empty or reversed range
// gives no ticks.
Ticks NiceTicks(double low, double high, int maxTicks);

}  // namespace kit
