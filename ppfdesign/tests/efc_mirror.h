// The full impulse response a test expects, built from "k-su.efc" by hand:
// the file lists the taps from the centre outward; each listed tap lies that
// far after the centre and keeps its sign, its mirror before the centre has
// the same sign for zero phase and the reversed one for 90 degrees. Written
// here apart from the library's own mirroring, so that both would have to be
// wrong in the same way for a test to pass.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/testsupport.h"

namespace ppfdesign::testing {

struct MirroredEfc {
  int order = 0;
  bool shift90 = false;
  std::vector<long double> taps;  // h[0] .. h[order]
};

inline MirroredEfc ReadMirroredEfc(const std::string& path = "k-su.efc") {
  MirroredEfc m;
  std::vector<long double> listed;
  bool inList = false;
  for (const std::string& line : common::testing::CrLfLines(common::testing::ReadFile(path))) {
    if (line.rfind("order : ", 0) == 0) m.order = std::atoi(line.c_str() + 8);
    if (line == "phase : shift90") m.shift90 = true;
    if (line == "end;") inList = false;
    if (inList) listed.push_back(std::strtold(line.c_str(), nullptr));
    if (line == "coefList :") inList = true;
  }
  const long double sign = m.shift90 ? -1 : 1;
  const int length = m.order + 1;
  m.taps.assign(length, 0);
  // Odd order: no centre tap, entry k sits k + 1/2 after the centre.
  // Even order: entry 0 is the centre tap.
  const int first = length / 2;
  const int mirrorBase = length % 2 == 0 ? first - 1 : first;
  for (int k = 0; k < static_cast<int>(listed.size()); ++k) {
    m.taps.at(first + k) = listed[k];
    m.taps.at(mirrorBase - k) = (length % 2 == 1 && k == 0) ? listed[0] : sign * listed[k];
  }
  return m;
}

// Reads every number of a text, one after another, skipping what is not one.
inline std::vector<long double> NumbersIn(const std::string& text) {
  std::vector<long double> values;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    const long double v = std::strtold(p, &end);
    if (end != p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.')) {
      values.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return values;
}

}  // namespace ppfdesign::testing
