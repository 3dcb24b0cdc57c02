#include "shiftersim/shifter.h"

#include <stdexcept>
#include <string>

#include "shiftersim/core.h"

namespace shiftersim {
namespace {

// Entry k of the 90-degree table is kNumerator[k] / 16384; the zero-phase
// entry is the same with its sign reversed at odd k. The last entry really is
// larger than the one before it.
constexpr std::array<int, kHalfLength> kNumerator = {
    10427, 3466, 2067, 1464, 1125, 908, 755, 641, 552, 481, 423, 373, 331, 295, 263, 235, 210, 187,
    167,   149,  133,  118,  105,  93,  81,  71,  62,  54,  47,  40,  34,  29,  24,  20,  47};

// 2 pi as the angle formula writes it; the literal is the extended 2 pi.
constexpr f80 kTwoPi = 6.28318530717958647703L;
static_assert(kTwoPi == 2 * common::kPi);

}  // namespace

void PhaseShifter::SetUpTables() {
  halfLength_ = kHalfLength;
  // Multiples of 1/16384 are exact in extended, so the division loses nothing.
  for (int k = 0; k < kHalfLength; ++k) {
    const f80 c = static_cast<f80>(kNumerator[k]) / 16384.0L;
    zeroPhaseCoef_[k] = (k % 2 == 0) ? c : -c;
  }
  for (int k = 0; k < kHalfLength; ++k)
    shift90Coef_[k] = static_cast<f80>(kNumerator[k]) / 16384.0L;
}

void PhaseShifter::ClearSignal() { signalBuffer_.fill(0.0L); }

std::size_t PhaseShifter::Slot(int position) {
  if (position < kFirstPosition || position > kLastPosition)
    throw std::out_of_range("signal position " + std::to_string(position) + " outside " +
                            std::to_string(kFirstPosition) + " to " +
                            std::to_string(kLastPosition));
  return static_cast<std::size_t>(position - kFirstPosition);
}

void PhaseShifter::PutSample(int position, f80 value) { signalBuffer_[Slot(position)] = value; }

f80 PhaseShifter::GetSample(int position) const { return signalBuffer_[Slot(position)]; }

FilterOutput PhaseShifter::FilterStep(int i) const {
  const int n = halfLength_;
  const int d = i - n;
  FilterOutput out;
  // Each term is the pair's sum (or difference) times the coefficient, added
  // in increasing k: another grouping or order changes the last bits of u and
  // v, which the traces file shows.
  for (int k = 0; k < n; ++k)
    out.u = out.u + (GetSample(d - k) + GetSample(d + 1 + k)) * zeroPhaseCoef_[k];
  for (int k = 0; k < n; ++k)
    out.v = out.v + (GetSample(d - k) - GetSample(d + 1 + k)) * shift90Coef_[k];
  return out;
}

f80 Mix(const FilterOutput& out, f80 cosTheta, f80 sinTheta) {
  return out.u * cosTheta + out.v * sinTheta;
}

// Product first, then the division: p * (2 pi / 360) or (p / 360) * 2 pi
// would give another last bit of theta at some angles (7 and 33 degrees), and
// with it another cosine or sine.
f80 DegreesToRadians(std::int32_t degrees) { return static_cast<f80>(degrees) * kTwoPi / 360.0L; }

}  // namespace shiftersim
