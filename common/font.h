// The font of a form, a control or a canvas.
#pragma once

#include <string>

#include "common/palette.h"

namespace common {

// The defaults are the face every form was laid out with: 12-pixel
// "ＭＳ Ｐゴシック" in black (the Qt layer draws it with a stand-in face).
struct Font {
  std::string family = "ＭＳ Ｐゴシック";
  int pixelHeight = 12;
  bool bold = false;
  Rgb color = kBlack;
  // Width of the glyphs in percent of the face's own (Qt's font stretch).
  int stretch = 100;
};

}  // namespace common
