#include "kit/csd.h"

#include <set>

namespace kit {

namespace {

// |value| without overflow: -2^63 has no int64_t magnitude.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace

std::vector<int> CsdDigits(std::int64_t value) {
  // Recoding from the bottom: an odd rest takes the digit that leaves a
  // multiple of 4 (1 for rest mod 4 = 1, -1 for 3), so the next digit is 0.
  // The rest never exceeds 2^63 + 1, so it stays within 64 bits.
  std::uint64_t rest = Magnitude(value);
  const int sign = value < 0 ? -1 : 1;
  std::vector<int> digits;
  while (rest != 0) {
    int digit = 0;
    if (rest & 1) {
      digit = (rest & 3) == 1 ? 1 : -1;
      rest = digit == 1 ? rest - 1 : rest + 1;
    }
    digits.push_back(sign * digit);
    rest >>= 1;
  }
  return digits;
}

std::string CsdText(std::int64_t value) {
  const std::vector<int> digits = CsdDigits(value);
  if (digits.empty()) return "0";
  std::string text;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += *d > 0 ? '+' : *d < 0 ? '-' : '0';
  return text;
}

int CsdWeight(std::int64_t value) {
  int weight = 0;
  for (int d : CsdDigits(value)) weight += d != 0;
  return weight;
}

AdderCount CountAdders(std::span<const std::int64_t> taps) {
  std::set<std::uint64_t> odd;
  int nonzero = 0;
  for (std::int64_t q : taps) {
    if (q == 0) continue;
    ++nonzero;
    std::uint64_t m = Magnitude(q);
    while ((m & 1) == 0) m >>= 1;
    odd.insert(m);
  }
  AdderCount count;
  for (std::uint64_t m : odd) count.multiplier += CsdWeight(static_cast<std::int64_t>(m)) - 1;
  count.magnitudes = static_cast<int>(odd.size());
  count.structural = nonzero > 0 ? nonzero - 1 : 0;
  count.total = count.multiplier + count.structural;
  return count;
}

}  // namespace kit
