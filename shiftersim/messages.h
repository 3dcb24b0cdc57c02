// Drevanta's messages (see common/message.h): the form's title, the
// refusals of --wave and --scroll.
#pragma once

#include "common/message.h"

namespace shiftersim::msg {

using common::MessageId;

inline constexpr MessageId kCaption = FIR_MESSAGE("drevanta.form.caption", "Drevanta 可変位相シフタ シミュレータ");

// %1 the waves' names, %2 the last index.
inline constexpr MessageId kWaveRefused =
    FIR_MESSAGE("drevanta.wave-refused", "neither a wave (%1) nor an index 0 to %2");
inline constexpr MessageId kScrollNotWhole = FIR_MESSAGE("drevanta.scroll-not-whole", "not a whole number");
// %1 to %2 the scroll bar's range.
inline constexpr MessageId kScrollRange =
    FIR_MESSAGE("drevanta.scroll-range", "outside the scroll bar's range %1 to %2");

inline constexpr const MessageId* kAll[] = {&kCaption, &kWaveRefused, &kScrollNotWhole, &kScrollRange};

}  // namespace shiftersim::msg
