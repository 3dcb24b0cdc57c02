// Typed texts inside messages: what the user typed is shown, but never sent
// raw to a terminal or a message box.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/message.h"

namespace common {

// The longest typed text a message quotes whole, in characters.
inline constexpr int kQuotedLength = 64;

// `text` between two `quote` characters, as a message shows it. Control
// characters (C0, DEL, C1) and the invisible line, paragraph and direction
// marks are escaped (\e, \n, \r, \t, \xNN, \u{NNNN}), bytes that are not
// UTF-8 become \xNN, and a text longer than kQuotedLength characters is cut
// there and ends in "…". Ordinary texts come out unchanged.
std::string QuotedForMessage(std::string_view text, char quote = '\'');

// A file name on an output line of its own ("exported: a.txt"): as it is
// when QuotedForMessage leaves it unchanged, quoted that way otherwise.
std::string ShownFileName(std::string_view name);

// A late failure and the files written before it: "Cannot write file
// \"a.h\": ...; \"monitor.txt\" and \"k-su.efc\" were written" (each name
// quoted as above with '"'); the failure alone for no files.
Message WrittenAfter(const Message& failure, std::span<const std::string> files);

// What a late failure's message adds, so that nobody takes the run for one
// that changed nothing: "; \"monitor.txt\" and \"k-su.efc\" were written"
// (each name quoted as above with '"'); empty for no files.
std::string WrittenNote(std::span<const std::string> files);

// The same for the outputs a failure left out, as they were asked for:
// "...; \"p.png\" was not written".
Message NotWrittenAfter(const Message& failure, std::span<const std::string> files);
std::string NotWrittenNote(std::span<const std::string> files);

}  // namespace common
