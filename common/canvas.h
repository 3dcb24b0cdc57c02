// A raster drawing surface with exact, testable pixels.
//
// Coordinates are 64-bit so that any rounded plot value can be passed as it
// is; points far off the surface cost nothing.
//
// Pixels are 32-bit 0xffRRGGBB (the layout of QImage::Format_RGB32), so a view
// can show the buffer without converting it. Every operation is clipped to
// the surface; coordinates outside it are legal and simply draw nothing there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/font.h"
#include "common/message.h"
#include "common/palette.h"

namespace common {

inline constexpr std::uint32_t kOffSurface = 0xffffffff;

// One call of TextOut as it was made; tests read labels from these instead of
// from glyph shapes.
struct TextRecord {
  long long x = 0;
  long long y = 0;
  std::string text;  // UTF-8
  Rgb fontColor = kBlack;
  Rgb brushColor = kWhite;
};

class Canvas;

// Paints glyphs for TextOut. The programs install one that paints with Qt;
// without one (plain unit tests) texts are only recorded.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // Paints `text` with its top-left corner at (x, y) onto the canvas buffer
  // in the font (and its colour), over an opaque cell in brushColor; the
  // painter words a catalogue message in its language (a number or a name
  // of our own comes as common::msg::kVerbatim).
  virtual void Paint(Canvas& canvas, long long x, long long y, const Message& text, Rgb brushColor,
                     const Font& font) = 0;
};

// The painter every canvas uses (none by default).
void SetTextPainter(std::shared_ptr<TextPainter> painter);
TextPainter* CurrentTextPainter();

class Canvas {
 public:
  // A white surface, black pen and font, white brush, pen at (0, 0).
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetBrushColor(Rgb c) { brush_ = c; }
  void SetPenColor(Rgb c) { pen_ = c; }
  void SetFontColor(Rgb c) { font_.color = c; }
  Rgb BrushColor() const { return brush_; }
  Rgb PenColor() const { return pen_; }
  Rgb FontColor() const { return font_.color; }
  void SetFont(const common::Font& f) { font_ = f; }
  const common::Font& Font() const { return font_; }

  // Fills left <= x < right, top <= y < bottom with the brush colour.
  void FillRect(long long left, long long top, long long right, long long bottom);
  void MoveTo(long long x, long long y);
  // Bresenham line from the pen position to (x, y) in the pen colour, without
  // its end pixel; the pen then stands at (x, y).
  void LineTo(long long x, long long y);
  long long PenX() const { return penX_; }
  long long PenY() const { return penY_; }

  void SetPixel(long long x, long long y, Rgb c);
  // The colour at (x, y) as 0xRRGGBB; kOffSurface for a point off the surface.
  std::uint32_t Pixel(long long x, long long y) const;

  // Writes text with its top-left corner at (x, y): recorded, and painted by
  // the installed TextPainter in the font colour on the brush colour.
  void TextOut(long long x, long long y, const std::string& text);
  // A text of the catalogue: recorded as written, painted in the painter's language.
  void TextOut(long long x, long long y, const Message& text);
  const std::vector<TextRecord>& Texts() const { return texts_; }
  void ClearTextLog() { texts_.clear(); }

  // Raw 0xffRRGGBB rows, Width() pixels each.
  std::uint32_t* Bits() { return pixels_.data(); }
  const std::uint32_t* Bits() const { return pixels_.data(); }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  std::vector<TextRecord> texts_;
  Rgb brush_ = kWhite;
  Rgb pen_ = kBlack;
  common::Font font_;
  long long penX_ = 0;
  long long penY_ = 0;
};

}  // namespace common
