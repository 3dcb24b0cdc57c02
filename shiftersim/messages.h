// Drevanta's messages (see common/message.h): the form's title.
#pragma once

#include "common/message.h"

namespace shiftersim::msg {

using common::MessageId;

inline constexpr MessageId kCaption = FIR_MESSAGE("drevanta.form.caption", "Drevanta 可変位相シフタ シミュレータ");

inline constexpr const MessageId* kAll[] = {&kCaption};

}  // namespace shiftersim::msg
