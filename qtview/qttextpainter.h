// Glyph painting for canvases through QPainter, on the canvas's own buffer.
#pragma once

#include <QFont>

#include "common/canvas.h"
#include "common/font.h"

namespace qtview {

using common::Font;

// The Qt font for a canvas or control font: the named family first, then a
// Japanese Gothic face that is installed here ("IPAPGothic").
QFont ToQFont(const std::string& family, int pixelHeight, bool bold);

// The font of a control's widget: the same face as ToQFont, drawn 4% narrower.
// The stand-in face is wider than the one the forms were laid out with; at
// full width a memo line of 19 full-width characters needs 174 of the 172
// pixels its memo has, and wraps. Canvas glyphs keep ToQFont.
QFont ToWidgetFont(const Font& font);

// Installs the Qt painter for every canvas. Needs a QGuiApplication.
void InstallQtTextPainter();

}  // namespace qtview
