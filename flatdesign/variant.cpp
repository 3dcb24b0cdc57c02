/*
 * Answers the questions on which the three designs differ, from a constant table and small pure
 * functions of the variant. An order is tested for its form, turned into a design size, and later
 * into the list length and stated order of the coefficients. A passband edge becomes a half width,
 * and a convergence limit on that width is turned back into an edge to show. Nothing here changes
 * state, so the functions can be called in any order.
 */
#include "flatdesign/variant.h"

#include <algorithm>
#include <limits>

#include "flatdesign/messages.h"

namespace flatdesign {
namespace {

constexpr RefusalTexts kTarnwellTexts = {
    &msg::kTarnwellOrderRange, &msg::kTarnwellOrderForm,     &msg::kTarnwellFpass, &msg::kFsample,
    &msg::kTarnwellPassbandRange, &msg::kFpassFs, true,
};

// Shares the message pointers of the table above; only boundAtLeast differs, because here the edge
// has an upper bound.
constexpr RefusalTexts kTarnwell90Texts = {
    kTarnwellTexts.orderRange,    kTarnwellTexts.orderForm,     kTarnwellTexts.fpassBad,
    kTarnwellTexts.fsampleBad,    kTarnwellTexts.passbandRange, kTarnwellTexts.fpassName,
    false,
};

constexpr RefusalTexts kBracklowTexts = {
    &msg::kBracklowOrderRange, &msg::kBracklowOrderForm,     &msg::kBracklowFpass, &msg::kFsample,
    &msg::kBracklowPassbandRange, &msg::kFpass1Fs, false,
};

// Rules() indexes this by the enum value, so the rows must stay in the order of Variant.
constexpr VariantRules kRules[] = {
    {Variant::TarnwellZero, false, false, 3, 499, &kTarnwellTexts, "0.5 > fpass > ",
     common::CoefPhase::Zero, common::CoefCharacter::LPF, 1},
    {Variant::TarnwellShift90, true, false, 3, 499, &kTarnwell90Texts, "0 < fpass < ",
     common::CoefPhase::Shift90, common::CoefCharacter::HPF, 1},
    // Bracklow's series runs over the odd cosine coefficients c at twice
    // their index: sin(2c theta).
    {Variant::Bracklow, true, true, 8, 1000, &kBracklowTexts, "0 < fpass < ",
     common::CoefPhase::Shift90, common::CoefCharacter::BPF, 2},
};

}  // namespace

const VariantRules& Rules(Variant variant) { return kRules[static_cast<int>(variant)]; }

// Tests divisibility only: 0 and negative multiples of 4 pass for Bracklow, so the range needs its
// own check.
bool OrderHasItsForm(Variant variant, int order) {
  return variant == Variant::Bracklow ? order % 4 == 0 : order % 2 != 0;
}

int DesignSize(Variant variant, int order) {
  if (variant == Variant::Bracklow) return order / 2;
  // order + 1 must not overflow for the largest typed order (refused anyway):
  // any size above the limit table looks up the same.
  return static_cast<int>(
      std::min<long long>(static_cast<long long>(order) + 1, std::numeric_limits<int>::max()));
}

f80 HalfWidth(Variant variant, f80 fpassFs) {
  switch (variant) {
    case Variant::TarnwellZero:
      return fpassFs / 2;
    case Variant::TarnwellShift90:
      // Written as the passband (0.5 - fpass) halved around the quarter;
      // 0.25 - fpass / 2 rounds differently for some edges.
      return 0.5L - (fpassFs / 2 + 0.25L);
    case Variant::Bracklow:
      break;
  }
  return 0.25L - fpassFs;
}

// Inverts HalfWidth: a limit of 0.01 gives edges 0.02, 0.48 and 0.24 for the three variants in
// enum order.
f80 PassbandBound(Variant variant, f80 minHalfWidth) {
  switch (variant) {
    case Variant::TarnwellZero:
      return 2 * minHalfWidth;
    case Variant::TarnwellShift90:
      return 0.5L - 2 * minHalfWidth;
    case Variant::Bracklow:
      break;
  }
  return 0.25L - minHalfWidth;
}

// Inverts DesignSize: size 26 shows as order 52 for Bracklow, size 52 as order 51 for Tarnwell.
long long ShownOrder(Variant variant, long long maxN) {
  return variant == Variant::Bracklow ? 2 * maxN : maxN - 1;
}

// Only the upper end is tested; exactly 0.25 passes for Bracklow, while exactly 0.5 is refused for
// Tarnwell.
bool PassbandOutOfRange(Variant variant, f80 fpassFs) {
  return variant == Variant::Bracklow ? fpassFs > 0.25L : fpassFs >= 0.5L;
}

// For Bracklow the last entry, order / 2, is even and so a structural zero in EntrySource;
// deleting it shortens order 52 from 27 entries to 26.
int EntryCount(Variant variant, int order, bool deleteSideEndCoef) {
  if (variant == Variant::Bracklow) return deleteSideEndCoef ? order / 2 : order / 2 + 1;
  return (order + 1) / 2;
}

// Dropping the end entry removes one tap on each side, hence 2 less: 52 becomes 50.
int RecordOrder(Variant variant, int order, bool deleteSideEndCoef) {
  return variant == Variant::Bracklow && deleteSideEndCoef ? order - 2 : order;
}

TapSource EntrySource(Variant variant, int entry) {
  const int i = entry;
  switch (variant) {
    case Variant::TarnwellZero:
      return {false, 2 * i + 1, 1};
    case Variant::TarnwellShift90:
      // Entries 0, 1, 2 take coefficients 1, 3, 5 with signs -1, +1, -1.
      return {false, 2 * i + 1, i % 2 == 0 ? -1.0L : 1.0L};
    case Variant::Bracklow:
      break;
  }
  // Taps at even distances from the centre vanish; the others alternate in
  // sign from -1 at the first.
  if (i % 2 == 0) return {true, 0, 0};
  return {false, i, (i / 2) % 2 == 0 ? -1.0L : 1.0L};
}

common::Passband PassbandOf(Variant variant, f80 fpassFs) {
  switch (variant) {
    case Variant::TarnwellZero: return {0, fpassFs};
    case Variant::TarnwellShift90: return {fpassFs, 0.5L};
    case Variant::Bracklow: return {fpassFs, 0.5L - fpassFs};
  }
  return {0, 0};
}

}  // namespace flatdesign
