// Glyph painting for canvases through QPainter, on the canvas's own buffer.
#pragma once

#include <QFont>

#include "common/canvas.h"

namespace common {

// The Qt font for a canvas or control font: the named family first, then a
// Japanese Gothic face that is installed here ("IPAPGothic").
QFont ToQFont(const std::string& family, int pixelHeight, bool bold);

// Installs the Qt painter for every canvas. Needs a QGuiApplication.
void InstallQtTextPainter();

}  // namespace common
