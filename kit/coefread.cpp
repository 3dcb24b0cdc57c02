/*
 * Turns the bytes of a file into a list of finite taps with a known symmetry, or throws
 * CoefReadError. ReadCoefficientFile checks the kind of file, reads it within a size bound and
 * hands the text to ParseCoefficientText, which picks the format by content and goes on to
 * ParseEfc, ParseJson or its own loop for CSV and plain lists. Number converts the numbers of the
 * line formats, while JSON numbers come from the library's parser. Refusals are raised through
 * Fail and FailAt, and ReadCoefficientFile puts the file name around them on the way out.
 */
#include "kit/coefread.h"

#include "kit/messages.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "kit/taps.h"

namespace kit {

namespace {

// Long double numbers, so that the 21-digit taps of our JSON survive.
using ExtendedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, f80>;

using common::Message;
using common::MessageArg;

[[noreturn]] void Fail(const Message& what) { throw CoefReadError(what); }
// `line` counts from 1, so callers holding a zero-based index pass i + 1.
[[noreturn]] void FailAt(std::size_t line, const Message& what) {
  throw CoefReadError(Message(msg::kCoefAtLine, {std::to_string(line), what}));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// A number that from_chars has found well formed but out of its range: the
// C library's rounding of it, which is finite for a subnormal (4e-4951) and
// for one below the smallest subnormal (0), infinite past the largest.
f80 OutOfRange(std::string_view text) {
  // Created once and kept for the life of the process. With an explicit "C" locale the decimal
  // point stays a point, whatever locale the program has set.
  static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  // Infinity makes Number refuse the text as not finite, rather than take a wrong value.
  if (!c) return HUGE_VALL;
  // strtold_l needs a terminating zero, which a view into the middle of the file lacks.
  const std::string copy(text);
  return ::strtold_l(copy.c_str(), nullptr, c);
}

// One finite number filling the whole text, in the C notation.
f80 Number(std::string_view text, std::size_t line) {
  text = Trim(text);
  f80 value = 0;
  // Taken after the trimming, so that reaching `end` means the whole number was used up.
  const char* end = text.data() + text.size();
  const char* start = text.data();
  // from_chars takes a leading minus but no plus.
  if (start != end && *start == '+') ++start;
  const auto r = std::from_chars(start, end, value);
  // Comparing the end pointer refuses a number with something behind it, such as "0.5x". An
  // out-of-range number also stops at its last character, so it passes here and is settled next.
  if (text.empty() || r.ec == std::errc::invalid_argument || r.ptr != end)
    FailAt(line, Message(msg::kCoefNotNumber, {MessageArg::Typed(std::string(text.substr(0, 40)))}));
  // from_chars leaves `value` untouched at 0 when out of range, so 1e9999 would pass for zero
  // without this second conversion.
  if (r.ec == std::errc::result_out_of_range) value = OutOfRange(std::string_view(start, end - start));
  if (!std::isfinite(value))
    FailAt(line, Message(msg::kCoefNotFinite, {MessageArg::Typed(std::string(text.substr(0, 40)))}));
  return value;
}

// The views point into `text`, which must outlive them. Empty lines are kept, so index + 1 is the
// line number, and a final newline adds no extra line: "1\n\n2\n" gives "1", "" and "2". A '\r'
// stays at the end of its line until Trim takes it off.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Also used to raise a refusal: callers pass 0 or kMaxCoefficientTaps + 1 when they already know
// the outcome and want the matching message. Exactly kMaxCoefficientTaps is accepted.
void CheckCount(std::size_t count) {
  if (count == 0) Fail(msg::kCoefNoTaps);
  if (count > kMaxCoefficientTaps) Fail(Message(msg::kCoefTooManyTaps, {std::to_string(kMaxCoefficientTaps)}));
}

// Compares each tap with its mirror image: {1, 2, 1} is Zero, {-1, 0, 1} is Shift90, and {1, 2, 3}
// is refused. In an odd-length Shift90 list the centre is its own mirror, so it must be zero
// within the tolerance. Callers run CheckCount first, as an empty list would pass as Zero.
CoefPhase SymmetryOf(const std::vector<f80>& h) {
  f80 largest = 0;
  for (f80 v : h) largest = std::max(largest, std::fabs(v));
  // Our exports round-trip exactly; another tool's text may round each tap
  // to its own digits.
  const f80 tolerance = 1e-12L * largest;
  bool even = true, odd = true;
  for (std::size_t n = 0; n < h.size(); ++n) {
    const f80 mirror = h[h.size() - 1 - n];
    even = even && std::fabs(h[n] - mirror) <= tolerance;
    odd = odd && std::fabs(h[n] + mirror) <= tolerance;
  }
  // Tested first, so an all-zero list, which fits both, counts as Zero.
  if (even) return CoefPhase::Zero;
  if (odd) return CoefPhase::Shift90;
  Fail(msg::kCoefNotMirrored);
}

CoefficientFile ParseEfc(const std::vector<std::string_view>& lines) {
  std::map<std::string, std::string> header;
  std::size_t i = 0;
  // The caller found a line starting with "coefList" by the same test, so this loop stops at one.
  // Header lines without a colon are skipped, and a repeated key keeps its last value.
  for (; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.rfind("coefList", 0) == 0) break;
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos)
      header[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
  }
  auto integer = [&](const char* key) {
    const auto it = header.find(key);
    long value = -1;
    // The whole value must be a number. An empty or overflowing one also ends at the last
    // character but leaves `value` at -1, which the range checks on both keys refuse.
    if (it == header.end() || std::from_chars(it->second.data(), it->second.data() + it->second.size(), value).ptr !=
                                  it->second.data() + it->second.size())
      Fail(Message(msg::kCoefHeaderNumber, {key}));
    return value;
  };
  const long order = integer("order"), count = integer("coefNum");
  // Order is one less than the tap count, so 65535 is the highest accepted. The bound also makes
  // the later cast to int lossless.
  if (order < 0 || static_cast<std::size_t>(order) >= kMaxCoefficientTaps) CheckCount(kMaxCoefficientTaps + 1);
  if (count <= 0) CheckCount(0);
  const std::string phase = header.count("phase") ? header["phase"] : "";
  if (phase != "zero" && phase != "shift90") Fail(msg::kCoefHeaderPhase);
  std::vector<common::CoefEntry> entries;
  // The first step passes the "coefList" line. Blank lines are not skipped here: Number refuses
  // them. What follows "end;" is not read.
  for (++i; i < lines.size() && Trim(lines[i]) != "end;"; ++i) {
    if (entries.size() >= static_cast<std::size_t>(count))
      FailAt(i + 1, Message(msg::kCoefMoreEntries, {std::to_string(count)}));
    entries.push_back({Number(lines[i], i + 1), false});
  }
  // Running out of lines means the loop never met "end;", so the list may have been cut short.
  if (i == lines.size()) Fail(msg::kCoefNoEnd);
  if (entries.size() != static_cast<std::size_t>(count))
    Fail(Message(msg::kCoefEntryCount, {std::to_string(entries.size()), std::to_string(count)}));
  common::CoefficientRecord record;
  record.order = static_cast<int>(order);
  record.phase = phase == "zero" ? CoefPhase::Zero : CoefPhase::Shift90;
  // The record borrows the entries, so the vector has to live until FullTaps has returned.
  record.entries = entries;
  CoefficientFile file{"k-su.efc", {}, phase == "zero" ? CoefPhase::Zero : CoefPhase::Shift90, std::nullopt};
  try {
    file.taps = FullTaps(record);
  } catch (const TapListError& e) {
    // Converted so that callers have a single exception type to catch.
    Fail(e.message());
  }
  return file;
}

CoefficientFile ParseJson(std::string_view text) {
  ExtendedJson j;
  try {
    // Depth is bounded by the parser's own recursion on hostile nesting:
    // a callback refuses anything deeper than our exports go.
    j = ExtendedJson::parse(text, [](int depth, ExtendedJson::parse_event_t, ExtendedJson&) {
      // This passes the catch below, which takes only the JSON library's own exceptions, so the
      // depth message survives.
      if (depth > 8) throw CoefReadError(Message(msg::kCoefJsonDepth));
      return true;
    });
  } catch (const ExtendedJson::exception& e) {
    Fail(Message(msg::kCoefNotJson, {e.what()}));
  }
  if (!j.is_object() || !j.contains("taps") || !j["taps"].is_array()) Fail(msg::kCoefJsonNoTaps);
  const auto& list = j["taps"];
  // Both bounds are settled before the copy, and SymmetryOf gets a list that is not empty.
  CheckCount(list.size());
  CoefficientFile file{"json", {}, CoefPhase::Zero, std::nullopt};
  for (std::size_t n = 0; n < list.size(); ++n) {
    if (!list[n].is_number()) Fail(Message(msg::kCoefJsonTapNumber, {std::to_string(n)}));
    const f80 v = list[n].get<f80>();
    if (!std::isfinite(v)) Fail(Message(msg::kCoefJsonTapFinite, {std::to_string(n)}));
    file.taps.push_back(v);
  }
  if (j.contains("phase") && j["phase"].is_string()) {
    const std::string phase = j["phase"].get<std::string>();
    if (phase != "zero" && phase != "shift90") Fail(msg::kCoefJsonPhase);
    file.phase = phase == "zero" ? CoefPhase::Zero : CoefPhase::Shift90;
    // A stated phase is checked against the taps: {1, 2, 1} marked "shift90" is refused. Without a
    // string under "phase" the symmetry alone decides.
    if (SymmetryOf(file.taps) != file.phase) Fail(msg::kCoefJsonPhaseMismatch);
  } else {
    file.phase = SymmetryOf(file.taps);
  }
  return file;
}

}  // namespace

// The shift by 20 turns bytes into units of 2^20, so 16 << 20 is shown as 16.
common::Message TooLarge() {
  return Message(msg::kCoefTooLarge, {std::to_string(kMaxCoefficientFileBytes >> 20)});
}

CoefficientFile ParseCoefficientText(std::string_view text) {
  // A UTF-8 byte-order mark, as some editors save it, is no part of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.find('\0') != std::string_view::npos) Fail(msg::kCoefBinary);
  const std::string_view body = Trim(text);
  if (body.empty()) Fail(msg::kCoefEmpty);
  if (body.front() == '{') return ParseJson(body);
  // Bounded before the lines are split: a file of a million short lines is
  // refused without building a million views of it.
  std::size_t newlines = 0;
  // The 64 lines of allowance leave room for headers and blank lines beside a full list of taps.
  for (char c : text) newlines += c == '\n';
  if (newlines > kMaxCoefficientTaps + 64) CheckCount(kMaxCoefficientTaps + 1);
  // Split from `text` and not from the trimmed body, so that leading blank lines still count in
  // the reported line numbers.
  const std::vector<std::string_view> lines = Lines(text);
  for (std::string_view line : lines)
    if (Trim(line).rfind("coefList", 0) == 0) return ParseEfc(lines);

  CoefficientFile file{"text", {}, CoefPhase::Zero, std::nullopt};
  std::size_t first = 0;
  while (first < lines.size() && Trim(lines[first]).empty()) ++first;
  // A quantised export adds each tap's canonical signed digits as a third
  // column, which says nothing the integer does not.
  const std::string_view header = first < lines.size() ? Trim(lines[first]) : std::string_view();
  const bool csv = header == "n,h" || header == "n,h,csd";
  const bool csdColumn = header == "n,h,csd";
  if (csv) file.format = "csv", ++first;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string_view line = Trim(lines[i]);
    if (line.empty()) continue;
    if (csv) {
      if (csdColumn) {
        // With "3,5,+0+" the last column is cut off and "3,5" goes on to the two-column check. The
        // column's characters are checked, but its value is not compared with the integer.
        const std::size_t last = line.rfind(',');
        if (last == std::string_view::npos || Trim(line.substr(last + 1)).find_first_not_of("+-0") != std::string_view::npos)
          FailAt(i + 1, msg::kCoefThreeColumns);
        line = Trim(line.substr(0, last));
      }
      const std::size_t comma = line.find(',');
      if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        FailAt(i + 1, csdColumn ? msg::kCoefThreeColumns : msg::kCoefTwoColumns);
      const f80 index = Number(line.substr(0, comma), i + 1);
      // The index must equal the number of taps read so far, counted from 0, so a missing,
      // repeated or swapped row is refused.
      if (index != static_cast<f80>(file.taps.size()))
        FailAt(i + 1, Message(msg::kCoefTapIndex,
                              {std::string(Trim(line.substr(0, comma))), std::to_string(file.taps.size())}));
      line = line.substr(comma + 1);
    } else if (line.find_first_of(",; \t") != std::string_view::npos) {
      FailAt(i + 1, msg::kCoefOneNumber);
    }
    file.taps.push_back(Number(line, i + 1));
  }
  CheckCount(file.taps.size());
  file.phase = SymmetryOf(file.taps);
  bool integers = true;
  f80 largest = 0;
  for (f80 v : file.taps) integers = integers && v == std::nearbyint(v), largest = std::max(largest, std::fabs(v));
  // A list of only 0, 1 and -1 stays as it is, as it may be a plain impulse.
  if (integers && largest > 1) {
    const auto phase = file.phase;
    const f80 peak = MeasureGain(file.taps, phase, std::nullopt, {true, 1}).peakGain;
    // A peak of 32000 has a log2 of about 14.97, which rounds to 15, so the taps are multiplied by
    // 2^-15. Outside 1 to 126 nothing is scaled and fracGuessed stays empty.
    const int frac = static_cast<int>(std::lround(std::log2(static_cast<double>(peak))));
    if (frac > 0 && frac <= 126) {
      file.fracGuessed = frac;
      for (f80& v : file.taps) v = std::ldexp(v, -frac);
    }
  }
  return file;
}

CoefficientFile ReadCoefficientFile(const std::string& path) {
  const auto cannot = [&path](const MessageArg& reason) {
    return CoefReadError(common::Message(msg::kCannotRead, {common::MessageArg::Typed(path, '"'), reason}));
  };
  // What the name is, judged before it is opened: a FIFO would block the
  // open and the read for ever, and a device may act on being opened.
  const auto refuseKind = [&](mode_t mode) {
    if (S_ISDIR(mode)) throw cannot(std::strerror(EISDIR));
    if (S_ISFIFO(mode)) throw cannot(Message(msg::kCoefFifo));
    if (S_ISCHR(mode) || S_ISBLK(mode)) throw cannot(Message(msg::kCoefDevice));
    if (S_ISSOCK(mode)) throw cannot(Message(msg::kCoefSocket));
    if (!S_ISREG(mode)) throw cannot(Message(msg::kCoefNotRegular));
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw cannot(std::strerror(errno));
  refuseKind(st.st_mode);
  // Opened without waiting, and judged again by what was opened: a name
  // swapped for a FIFO in between cannot block.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw cannot(std::strerror(errno));
  std::string text;
  try {
    if (::fstat(fd, &st) != 0) throw cannot(std::strerror(errno));
    refuseKind(st.st_mode);
    // One byte over the limit is enough to tell an oversized file from one exactly at the limit.
    text.resize(kMaxCoefficientFileBytes + 1);
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      // An interrupted read has transferred nothing and is simply repeated; a short read continues
      // at `done`.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw cannot(std::strerror(errno));
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Drops the unread rest of the buffer, whose zero bytes would make the parser refuse the text
    // as binary.
    text.resize(done);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (text.size() > kMaxCoefficientFileBytes)
    throw CoefReadError(Message(msg::kCoefInFile, {MessageArg::Typed(path, '"'), TooLarge()}));
  try {
    return ParseCoefficientText(text);
  } catch (const CoefReadError& e) {
    throw CoefReadError(Message(msg::kCoefInFile, {MessageArg::Typed(path, '"'), e.message()}));
  }
}

}  // namespace kit
