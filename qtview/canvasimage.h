// A canvas seen as a QImage over the same pixels (0xffRRGGBB rows are
// QImage::Format_RGB32), so showing, painting on or saving it copies nothing.
#pragma once

#include <QImage>
#include <QPixmap>

#include "common/canvas.h"

namespace qtview {

using common::Canvas;

// Writable: painting on the image paints on the canvas. Valid while the
// canvas lives and keeps its size.
QImage CanvasImage(Canvas& canvas);
// Read-only view of the same kind; copy() it to keep the picture.
QImage CanvasImage(const Canvas& canvas);

// The picture as a pixmap that owns its pixels. QPixmap::fromImage may share
// the image's buffer instead of copying it, and a view's buffer is the
// canvas's own, which the next drawing changes (or a resize frees).
QPixmap CanvasPixmap(const Canvas& canvas);

}  // namespace qtview
