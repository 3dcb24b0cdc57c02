// The text forms of the lines of "monitor.txt", for the log's own tests to
// check field by field. Not for other modules.
#pragma once

#include <string>

#include "flatdesign/monitorlog.h"

namespace flatdesign {

std::string CycleHeaderText(int cycle);                    // "cycle-" and I5
std::string ZeroDeviationText(int cycle, int node, int steps);
std::string RippleLineText(f80 maxDeviation, f80 minDeviation);
// A decibel figure as F10.5; an infinite one (a zero deviation) as "-INF"
// right-aligned in the same 10 characters.
std::string DecibelFieldText(f80 decibels);

}  // namespace flatdesign
