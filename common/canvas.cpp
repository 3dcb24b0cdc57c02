#include "common/canvas.h"

#include "common/messages.h"

#include <algorithm>
#include <cstdlib>

namespace common {
namespace {

std::shared_ptr<TextPainter>& PainterSlot() {
  static std::shared_ptr<TextPainter> painter;
  return painter;
}

constexpr std::uint32_t Opaque(Rgb c) { return 0xff000000u | (c & 0xffffffu); }

}  // namespace

void SetTextPainter(std::shared_ptr<TextPainter> painter) { PainterSlot() = std::move(painter); }
TextPainter* CurrentTextPainter() { return PainterSlot().get(); }

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Opaque(kWhite)) {}

void Canvas::FillRect(long long left, long long top, long long right, long long bottom) {
  const long long l = std::max(left, 0LL), t = std::max(top, 0LL);
  const long long r = std::min<long long>(right, width_), b = std::min<long long>(bottom, height_);
  for (long long y = t; y < b; ++y)
    std::fill(pixels_.begin() + y * width_ + l, pixels_.begin() + y * width_ + std::max(l, r), Opaque(brush_));
}

void Canvas::MoveTo(long long x, long long y) {
  penX_ = x;
  penY_ = y;
}

// Step i of n along the major axis moves the minor coordinate by
// floor((2 i m + n) / 2n): the nearest row (column), halves away from the
// start. The closed form lets a clipped line start anywhere on its course
// with the same pixels as the whole line.
void Canvas::LineTo(long long x, long long y) {
  const long long x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  const __int128 dx = static_cast<__int128>(x) - x0, dy = static_cast<__int128>(y) - y0;
  const __int128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return;
  const bool xMajor = adx >= ady;
  const __int128 n = xMajor ? adx : ady, m = xMajor ? ady : adx;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const __int128 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const long long majorSize = xMajor ? width_ : height_;
  // Steps 0 .. n-1 (the end pixel is left out) whose major coordinate lies on
  // the surface.
  __int128 first, last;
  if (majorStep > 0) {
    first = std::max<__int128>(0, -major0);
    last = std::min<__int128>(n - 1, majorSize - 1 - major0);
  } else {
    first = std::max<__int128>(0, major0 - (majorSize - 1));
    last = std::min<__int128>(n - 1, major0);
  }
  for (__int128 i = first; i <= last; ++i) {
    const __int128 major = major0 + majorStep * i;
    const __int128 minor = minor0 + minorStep * ((2 * i * m + n) / (2 * n));
    const __int128 px = xMajor ? major : minor, py = xMajor ? minor : major;
    if (px >= 0 && px < width_ && py >= 0 && py < height_)
      pixels_[static_cast<std::size_t>(py * width_ + px)] = Opaque(pen_);
  }
}

void Canvas::SetPixel(long long x, long long y, Rgb c) {
  if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[static_cast<std::size_t>(y * width_ + x)] = Opaque(c);
}

std::uint32_t Canvas::Pixel(long long x, long long y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return kOffSurface;
  return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xffffffu;
}

void Canvas::TextOut(long long x, long long y, const std::string& text) {
  TextOut(x, y, Message(msg::kVerbatim, {text}));
}

void Canvas::TextOut(long long x, long long y, const Message& text) {
  texts_.push_back({x, y, RenderAsWritten(text), font_.color, brush_});
  if (TextPainter* painter = CurrentTextPainter()) painter->Paint(*this, x, y, text, brush_, font_);
}

}  // namespace common
