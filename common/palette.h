// The colours the forms and plots are drawn with, as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace common {

using Rgb = std::uint32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xffffff;
inline constexpr Rgb kRed = 0xff0000;
inline constexpr Rgb kLime = 0x00ff00;    // pure green (0, 255, 0)
inline constexpr Rgb kBlue = 0x0000ff;
inline constexpr Rgb kGreen = 0x008000;   // the darker "green" (0, 128, 0)
inline constexpr Rgb kYellow = 0xffff00;
inline constexpr Rgb kGray = 0x808080;
inline constexpr Rgb kBtnFace = 0xf0f0f0;
inline constexpr Rgb kMoneyGreen = 0xc0dcc0;
inline constexpr Rgb kSkyBlue = 0xa6caf0;

}  // namespace common
