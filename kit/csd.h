// What a fixed-point tap costs in hardware: its canonical signed digit form
// and the adders of a multiplierless transposed filter built from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

// The canonical signed digit form of `value`: digits d_i of -1, 0 or 1, least
// significant first, with value = sum d_i 2^i and no two adjacent digits
// non-zero (the form with the fewest non-zero digits, and the only one
// without adjacent ones). Empty for 0. INT64_MIN is -2^63, one digit.
std::vector<int> CsdDigits(std::int64_t value);

// The digits most significant first as '+', '-' and '0' ("+0-" is 3), "0"
// for zero.
std::string CsdText(std::int64_t value);

// Non-zero digits of the canonical form.
int CsdWeight(std::int64_t value);

// Adders (or subtractors: the same cost) of a transposed direct form whose
// multipliers are shifts and adds:
//   multiplier block: one product per distinct odd magnitude (taps that differ
//     by sign or a power of two, mirrors included, share one product and a
//     shift), each costing its non-zero CSD digits less one;
//   structural: the chain adds each non-zero tap's product into the delay
//     line, the non-zero taps less one.
struct AdderCount {
  int multiplier = 0;
  int structural = 0;
  int total = 0;
  int magnitudes = 0;  // the distinct odd magnitudes behind the multiplier block
};

AdderCount CountAdders(std::span<const std::int64_t> taps);

}  // namespace kit
