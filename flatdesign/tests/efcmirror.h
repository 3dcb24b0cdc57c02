// The full impulse response as a user would build it by hand from
// "k-su.efc": the tests' own reading of the file and of the mirror rule, kept
// apart from the export library so that both cannot be wrong together.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "common/extended.h"
#include "common/testsupport.h"

namespace flatdesign::testing {

using common::f80;

struct EfcTaps {
  int order = 0;
  bool shift90 = false;
  std::vector<f80> taps;  // h[0] ... h[order]
  std::vector<bool> structuralZero;
};

// Entry k is the tap k (+ 1/2 for an odd order) after the centre; the tap
// as far before it has the same sign for zero phase, the reversed one for 90
// degrees. An even order's entry 0 is the centre tap itself.
inline EfcTaps MirrorEfc(const std::string& fileText) {
  EfcTaps e;
  std::vector<std::string> entries;
  bool inList = false;
  for (const std::string& line : common::testing::CrLfLines(fileText)) {
    if (line.rfind("order : ", 0) == 0) e.order = std::atoi(line.c_str() + 8);
    if (line == "phase : shift90") e.shift90 = true;
    if (line == "end;") inList = false;
    if (inList) entries.push_back(line);
    if (line == "coefList :") inList = true;
  }
  const std::size_t length = static_cast<std::size_t>(e.order) + 1;
  e.taps.assign(length, 0);
  e.structuralZero.assign(length, false);
  const f80 sign = e.shift90 ? -1 : 1;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const f80 value = std::strtold(entries[k].c_str(), nullptr);
    const bool zero = entries[k] == " 0";
    std::size_t after, before;
    if (length % 2 == 0) {
      after = length / 2 + k;
      before = length / 2 - 1 - k;
    } else {
      after = length / 2 + k;
      before = length / 2 - k;
    }
    e.taps[after] = value;
    e.taps[before] = after == before ? value : sign * value;
    e.structuralZero[after] = e.structuralZero[before] = zero;
  }
  return e;
}

}  // namespace flatdesign::testing
