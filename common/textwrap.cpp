/*
 * Decodes UTF-8 into code points that remember their byte ranges, then measures or wraps the text
 * by them. Width and break rules look at the decoded values, while lines are cut from the original
 * bytes, so no decoded character is split. Measuring and wrapping share one width table and so
 * agree.
 */
#include "common/textwrap.h"

#include <cstddef>

namespace common {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\n' || c == '\t'; }

// The range ending at U+FF60 leaves half-width katakana, from U+FF61, at one column.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Marks a Japanese line may not start with, and those it may not end with.
bool IsClosing(char32_t c) {
  static const std::u32string marks = U"、。，．）」』】〕〉》！？：；ー・ぁぃぅぇぉっゃゅょァィゥェォッャュョ),.;:!?";
  return marks.find(c) != std::u32string::npos;
}
bool IsOpening(char32_t c) {
  static const std::u32string marks = U"（「『【〔〈《(";
  return marks.find(c) != std::u32string::npos;
}

struct CodePoint {
  char32_t value;
  std::size_t begin, end;  // bytes of the text
};

// A stray continuation byte, or a sequence cut off by the end of the text, becomes a one-byte
// point, so the loop always advances and never reads past the end.
std::vector<CodePoint> CodePoints(std::string_view text) {
  std::vector<CodePoint> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    if (i + length > text.size()) length = 1;
    // The shift drops the length bits of the lead byte: for three bytes, 0x7F >> 3 is 0x0F.
    char32_t value = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back({value, i, i + length});
    i += length;
  }
  return points;
}

}  // namespace

int DisplayColumns(std::string_view text) {
  int columns = 0;
  for (const CodePoint& p : CodePoints(text)) columns += IsWide(p.value) ? 2 : 1;
  return columns;
}

std::vector<std::string> WrapColumns(std::string_view text, int width) {
  const std::vector<CodePoint> points = CodePoints(text);
  std::vector<std::string> lines;
  std::size_t start = 0;  // index into points of the line's first code point
  while (start < points.size() && IsSpace(points[start].value)) ++start;
  while (start < points.size()) {
    int used = 0;
    std::size_t i = start, lastBreak = start;  // a break before points[lastBreak]
    for (; i < points.size(); ++i) {
      const char32_t c = points[i].value;
      if (i > start) {
        const char32_t prev = points[i - 1].value;
        if (IsSpace(c)) {
          lastBreak = i;
        } else if ((IsWide(c) || IsWide(prev)) && !IsSpace(prev) && !IsClosing(c) && !IsOpening(prev)) {
          lastBreak = i;
        }
      }
      const int w = IsSpace(c) ? 1 : (IsWide(c) ? 2 : 1);
      // Blanks may run past the width because they are trimmed below. With no break after start
      // the loop goes on, keeping an overlong word whole. At width 4, "日本、" overflows at "、",
      // which may not begin a line, so the break stays before "本".
      if (used + w > width && !IsSpace(c) && lastBreak > start) break;
      if (c == '\n') {
        lastBreak = i;
        break;
      }
      used += w;
    }
    const std::size_t end = i >= points.size() ? points.size() : lastBreak;
    std::size_t lineEnd = end;
    while (lineEnd > start && IsSpace(points[lineEnd - 1].value)) --lineEnd;
    lines.emplace_back(text.substr(points[start].begin,
                                   (lineEnd > start ? points[lineEnd - 1].end : points[start].begin) - points[start].begin));
    start = end;
    while (start < points.size() && IsSpace(points[start].value) && points[start].value != '\n') ++start;
    // Takes one newline only, so a second in a row gives an empty line; for that empty line, this
    // is the step that advances start.
    if (start < points.size() && points[start].value == '\n') ++start;
  }
  return lines;
}

}  // namespace common
