// Reading the numbers of an export back in the tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "common/testsupport.h"

namespace ppfdesign::testing {

// The "k-su.efc" of the last run, mirrored by the tests' own rule.
inline common::testing::EfcTaps ReadMirroredEfc(const std::string& path = "k-su.efc") {
  return common::testing::MirrorEfc(common::testing::ReadFile(path));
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
