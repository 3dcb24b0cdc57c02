// Text laid out for a terminal: the columns it takes and where its lines
// may break, in English and in Japanese.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The columns a text takes on a terminal: 2 for a wide (East Asian) character,
// 1 for the others.
int DisplayColumns(std::string_view text);

// Breaks `text` into lines of at most `width` columns: at blanks, and between
// wide characters where Japanese allows a break (never before a closing mark
// such as "、" or "）", never after an opening one). A word longer than the
// width stands alone on its line.
std::vector<std::string> WrapColumns(std::string_view text, int width);

}  // namespace common
