/*
 * Makes typed text and file names fit to show in a message, and adds lists of written or unwritten
 * files to a failure. QuotedForMessage walks the text one Decode step at a time, copying visible
 * characters and escaping the rest; ShownFileName compares that result with its input. The list
 * functions nest messages instead of joining strings, so the wording is still open until
 * rendering. The Note variants send an empty failure through the same path and so keep just the
 * added tail.
 */
#include "common/quoted.h"

#include "common/messages.h"

#include <cstdint>
#include <cstdio>

namespace common {
namespace {

// Decodes one UTF-8 sequence at text[i]: the code point and its length, or
// length 0 when the bytes there are not a valid (shortest-form) sequence.
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 0;
};

CodePoint Decode(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return {b, 1};
  std::size_t n = 0;
  std::uint32_t v = 0, min = 0;
  if ((b & 0xE0) == 0xC0) n = 2, v = b & 0x1F, min = 0x80;
  else if ((b & 0xF0) == 0xE0) n = 3, v = b & 0x0F, min = 0x800;
  else if ((b & 0xF8) == 0xF0) n = 4, v = b & 0x07, min = 0x10000;
  else return {};
  // A sequence cut off by the end of the text is refused here, before the loop reads its
  // continuation bytes.
  if (i + n > text.size()) return {};
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    v = (v << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the end of Unicode: C0 80 decodes to 0,
  // below the 0x80 a two-byte form must reach, and ED A0 80 gives D800.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return {};
  return {v, n};
}

bool Invisible(std::uint32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// "a", "a and b", "a, b and c", each name quoted with '"'; `files` is not empty.
MessageArg FileList(std::span<const std::string> files) {
  MessageArg list = MessageArg::Typed(files[0], '"');
  // For a, b, c the first pass joins a and b with kListNext, the second joins that result and c
  // with kListLast.
  for (std::size_t i = 1; i < files.size(); ++i)
    list = Message(i + 1 == files.size() ? msg::kListLast : msg::kListNext, {list, MessageArg::Typed(files[i], '"')});
  return list;
}

std::string Hex(const char* format, unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

std::string QuotedForMessage(std::string_view text, char quote) {
  std::string out(1, quote);
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested before the next character is read, so a text of exactly 64 characters gets no
    // ellipsis. Input characters are counted, so an escape several characters long counts once.
    if (count == kQuotedLength) {
      out += "…";
      break;
    }
    ++count;
    const CodePoint cp = Decode(text, i);
    if (cp.length == 0) {
      // Just one byte is consumed, so a valid character right after a broken one still shows: E3
      // 41 gives \xE3 and then A.
      out += Hex("\\x%02X", static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    const std::uint32_t c = cp.value;
    if (!Invisible(c)) {
      out.append(text.substr(i, cp.length));
    } else if (c == 0x1B) {
      out += "\\e";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x80) {
      out += Hex("\\x%02X", c);
    } else {
      out += Hex("\\u{%X}", c);
    }
    i += cp.length;
  }
  out += quote;
  return out;
}

std::string ShownFileName(std::string_view name) {
  const std::string quoted = QuotedForMessage(name, '"');
  // Compares what stands between the quotes with the name. A name cut at 64 characters differs
  // too, so it comes out quoted.
  return quoted.compare(1, quoted.size() - 2, name) == 0 && quoted.size() == name.size() + 2 ? std::string(name)
                                                                                             : quoted;
}

Message WrittenAfter(const Message& failure, std::span<const std::string> files) {
  if (files.empty()) return failure;
  return Message(files.size() == 1 ? msg::kOneWritten : msg::kManyWritten, {failure, FileList(files)});
}

std::string WrittenNote(std::span<const std::string> files) {
  if (files.empty()) return "";
  // The failure's own text is the first argument: leave it empty.
  return RenderAsWritten(WrittenAfter(Message(msg::kVerbatim, {std::string()}), files));
}

Message NotWrittenAfter(const Message& failure, std::span<const std::string> files) {
  if (files.empty()) return failure;
  return Message(files.size() == 1 ? msg::kOneNotWritten : msg::kManyNotWritten, {failure, FileList(files)});
}

std::string NotWrittenNote(std::span<const std::string> files) {
  if (files.empty()) return "";
  return RenderAsWritten(NotWrittenAfter(Message(msg::kVerbatim, {std::string()}), files));
}

}  // namespace common
