#include "kit/taps.h"

#include <charconv>
#include <cmath>
#include <string>

#include "kit/messages.h"

namespace kit {

namespace {

f80 EntryValue(const CoefEntry& entry) {
  // +0 for structural zeros and for zeros of either sign, so that no export
  // shows "-0".
  return entry.structuralZero || entry.value == 0 ? 0.0L : entry.value;
}

f80 Mirrored(f80 value, CoefPhase phase) {
  if (value == 0) return 0.0L;
  return phase == CoefPhase::Shift90 ? -value : value;
}

int ParseBounded(std::string_view text, int low, int high, const char* what, std::string_view whole) {
  int value = 0;
  const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digitsOnly || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    throw UsageError(common::Message(msg::kQuantizeRange, {common::MessageArg::Typed(std::string(whole), '"'), what,
                                                          std::to_string(low), std::to_string(high)}));
  return value;
}

// round(h * 2^frac), halves to even. Scaling by a power of two is exact, and
// floor and the difference below are exact for every magnitude the extended
// format holds, so no rounding mode is involved.
f80 RoundScaled(f80 h, int frac) {
  const f80 x = std::ldexp(h, frac);
  const f80 lower = std::floor(x);
  const f80 rest = x - lower;
  if (rest > 0.5L) return lower + 1;
  if (rest == 0.5L) return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
  return lower;
}

struct Word {
  f80 low, high;
};

// For 90 degrees the word is kept symmetric: -2^(BITS-1) has no mirror.
Word WordRange(int bits, CoefPhase phase) {
  const f80 high = std::ldexp(1.0L, bits - 1) - 1;  // exact: at most 2^63 - 1
  return {phase == CoefPhase::Shift90 ? -high : -high - 1, high};
}

bool Fits(std::span<const f80> half, int frac, Word word) {
  for (f80 h : half) {
    const f80 q = RoundScaled(h, frac);
    if (q < word.low || q > word.high) return false;
  }
  return true;
}

}  // namespace

std::vector<f80> FullTaps(const CoefficientRecord& record) {
  if (record.order < 0) throw TapListError(common::Message(msg::kTapsNegativeOrder, {std::to_string(record.order)}));
  const std::size_t length = static_cast<std::size_t>(record.order) + 1;
  const std::size_t centre = CentreIndex(length);
  const bool centreTap = length % 2 == 1;
  const std::size_t expected = length - centre;
  if (record.entries.size() != expected)
    throw TapListError(common::Message(msg::kTapsEntryCount, {std::to_string(record.order), std::to_string(expected),
                                                              std::to_string(record.entries.size())}));
  std::vector<f80> taps(length, 0.0L);
  for (std::size_t k = 0; k < expected; ++k) {
    const f80 value = EntryValue(record.entries[k]);
    taps[centre + k] = value;
    if (centreTap && k == 0) {
      if (record.phase == CoefPhase::Shift90 && value != 0)
        throw TapListError(common::Message(msg::kTapsCentre));
      continue;
    }
    // Even L: entry k sits at distance k + 1/2, its mirror at centre - 1 - k.
    // Odd L: entry k sits at distance k, its mirror at centre - k.
    taps[centreTap ? centre - k : centre - 1 - k] = Mirrored(value, record.phase);
  }
  return taps;
}

QuantizeSpec ParseQuantizeSpec(std::string_view text) {
  QuantizeSpec spec;
  const std::size_t colon = text.find(':');
  spec.bits = ParseBounded(text.substr(0, colon), 2, 64, "BITS", text);
  if (colon != std::string_view::npos) spec.frac = ParseBounded(text.substr(colon + 1), 0, 126, "FRAC", text);
  return spec;
}

QuantizedTaps Quantize(std::span<const f80> taps, CoefPhase phase, const QuantizeSpec& spec) {
  if (spec.bits < 2 || spec.bits > 64 || (spec.frac && (*spec.frac < 0 || *spec.frac > 126)))
    throw UsageError(common::Message(msg::kQuantizeBounds));
  const std::size_t length = taps.size();
  const std::size_t centre = CentreIndex(length);
  const std::span<const f80> half = taps.subspan(centre);
  const Word word = WordRange(spec.bits, phase);

  QuantizedTaps result;
  result.bits = spec.bits;
  if (spec.frac) {
    result.frac = *spec.frac;
  } else {
    // The rounded magnitudes grow with FRAC, so the taps that fit form a
    // prefix 0 ... best of the FRAC range.
    result.fracChosen = true;
    int low = 0, high = 126;
    if (!Fits(half, 0, word)) {
      high = 0;
    } else {
      while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (Fits(half, mid, word)) low = mid; else high = mid - 1;
      }
    }
    result.frac = low;
  }

  result.taps.assign(length, 0);
  std::vector<bool> saturated(length, false);
  for (std::size_t k = 0; k < half.size(); ++k) {
    f80 q = RoundScaled(half[k], result.frac);
    bool held = false;
    if (q > word.high) q = word.high, held = true;
    if (q < word.low) q = word.low, held = true;
    const auto value = static_cast<std::int64_t>(q);
    const std::size_t at = centre + k;
    result.taps[at] = value;
    saturated[at] = held;
    if (length % 2 == 1 && k == 0) continue;
    const std::size_t mirror = length - 1 - at;
    result.taps[mirror] = phase == CoefPhase::Shift90 ? -value : value;
    saturated[mirror] = held;
  }
  for (std::size_t n = 0; n < length; ++n)
    if (saturated[n]) result.saturated.push_back(n);
  return result;
}

std::vector<QuantizedTaps> QuantizeTogether(std::span<const PhasedTaps> sets, const QuantizeSpec& spec) {
  QuantizeSpec common = spec;
  if (!spec.frac && sets.size() > 1) {
    int frac = 126;
    for (const PhasedTaps& set : sets) frac = std::min(frac, Quantize(set.taps, set.phase, spec).frac);
    common.frac = frac;
  }
  std::vector<QuantizedTaps> quantized;
  for (const PhasedTaps& set : sets) {
    quantized.push_back(Quantize(set.taps, set.phase, common));
    quantized.back().fracChosen = !spec.frac;
  }
  return quantized;
}

std::vector<f80> ScaledBack(const QuantizedTaps& quantized) {
  std::vector<f80> taps;
  taps.reserve(quantized.taps.size());
  // An int64 converts to the 64-bit mantissa exactly.
  for (std::int64_t q : quantized.taps) taps.push_back(std::ldexp(static_cast<f80>(q), -quantized.frac));
  return taps;
}

}  // namespace kit
