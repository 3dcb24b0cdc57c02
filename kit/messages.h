// The filter kit's messages (see common/message.h): the quantiser's word
// length refused.
#pragma once

#include "common/message.h"

namespace kit::msg {

using common::MessageId;

// %1 the word length as typed, %2 BITS or FRAC, %3 and %4 its range.
inline constexpr MessageId kQuantizeRange = FIR_MESSAGE(
    "kit.quantize-range", "--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)");
inline constexpr MessageId kQuantizeBounds =
    FIR_MESSAGE("kit.quantize-bounds", "--quantize: BITS must be 2 to 64 and FRAC 0 to 126");

// A coefficient file that cannot be read: %1 the file, %2 the reason (the
// system's, or what the file is instead).
inline constexpr MessageId kCannotRead = FIR_MESSAGE("kit.cannot-read", "Cannot read file %1: %2");

inline constexpr const MessageId* kAll[] = {&kQuantizeRange, &kQuantizeBounds, &kCannotRead};

}  // namespace kit::msg
