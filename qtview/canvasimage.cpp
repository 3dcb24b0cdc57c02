/*
 * Wraps a canvas's pixel memory in Qt image types: the two image overloads alias the buffer, and
 * the pixmap function builds on the const one and detaches from it.
 */
#include "qtview/canvasimage.h"

namespace qtview {

using common::Canvas;

QImage CanvasImage(Canvas& canvas) {
  // The row length is passed explicitly as four bytes a pixel with no padding, so a canvas 800
  // wide has rows of 3200 bytes.
  return QImage(reinterpret_cast<uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(), canvas.Width() * 4,
                QImage::Format_RGB32);
}

QImage CanvasImage(const Canvas& canvas) {
  // The const pointer selects QImage's read-only constructor: a later non-const access to the
  // pixels makes the image copy them first, so the canvas stays unchanged.
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(), canvas.Width() * 4,
                QImage::Format_RGB32);
}

// The deep copy comes before the conversion, so whatever buffer the pixmap ends up sharing is no
// longer the canvas's.
QPixmap CanvasPixmap(const Canvas& canvas) { return QPixmap::fromImage(CanvasImage(canvas).copy()); }

}  // namespace qtview
