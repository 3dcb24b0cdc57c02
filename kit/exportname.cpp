// The names a header export's arrays may take (--export-name).
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "kit/export.h"
#include "kit/messages.h"

namespace kit {

namespace {

using common::Message;
using common::MessageArg;

// Names a header's array may not take, because a compiler that reads the
// header (C17, GNU C, C++20) would take them for something else: the
// keywords of C17 (with C23's), of GNU C and of C++20 with its alternative
// operator spellings, and the names <stdint.h> and <stddef.h> define (the
// header includes <stdint.h> for its integer arrays; C++ declares them in
// namespace std, which is refused on its own). Names with a leading '_' are refused
// as reserved before this list is consulted.
constexpr std::string_view kKeywords[] = {
    // C17 and C23
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "bool",
    "true", "false", "nullptr", "constexpr", "static_assert", "thread_local", "alignas", "alignof", "typeof",
    "typeof_unqual",
    // GNU C
    "asm",
    // C++20
    "and", "and_eq", "bitand", "bitor", "catch", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "consteval", "constinit", "const_cast", "co_await", "co_return", "co_yield", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "operator", "or", "or_eq", "private", "protected", "public", "reinterpret_cast", "requires", "static_cast",
    "template", "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "xor", "xor_eq",
    // The program's entry
    "main"};

// <stddef.h>
constexpr std::string_view kStddefNames[] = {"NULL", "offsetof", "size_t", "ptrdiff_t", "max_align_t", "nullptr_t",
                                             "unreachable", "wchar_t"};

// Macros the compilers define before the header is read, in their default
// (GNU) modes: the names without a leading '_' in the output of
// `gcc -dM -E - </dev/null` and `g++ -dM -E -x c++ - </dev/null` on Debian 12
// for x86-64. An array of such a name would be rewritten as "1".
constexpr std::string_view kPredefinedMacros[] = {"linux", "unix"};

// Takes `prefix` off the front of `name` when it is there.
bool Eat(std::string_view& name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  return true;
}

bool EatWidth(std::string_view& name) {
  return Eat(name, "8") || Eat(name, "16") || Eat(name, "32") || Eat(name, "64");
}

// The names of <stdint.h>: the types [u]int{,_least,_fast}N_t,
// [u]intptr_t and [u]intmax_t, and the macros of their limits, widths and
// constants ([U]INTN_MAX, INT_LEASTN_MIN, UINTMAX_C, ...), with the limits
// of the other types (SIZE_MAX, PTRDIFF_MIN, WCHAR_MAX, ...).
bool IsStdintName(std::string_view name) {
  std::string_view type = name;
  Eat(type, "u");
  if (Eat(type, "int")) {
    if (type == "ptr_t" || type == "max_t") return true;
    if (!Eat(type, "_least")) Eat(type, "_fast");
    if (EatWidth(type) && type == "_t") return true;
  }
  const auto limit = [](std::string_view rest) { return rest == "_MIN" || rest == "_MAX" || rest == "_WIDTH"; };
  std::string_view macro = name;
  for (std::string_view other : {"PTRDIFF", "SIZE", "SIG_ATOMIC", "WCHAR", "WINT"})
    if (Eat(macro, other)) return limit(macro);
  Eat(macro, "U");
  if (!Eat(macro, "INT")) return false;
  if (Eat(macro, "PTR")) return limit(macro);
  if (Eat(macro, "MAX")) return limit(macro) || macro == "_C";
  if (Eat(macro, "_LEAST") || Eat(macro, "_FAST")) return EatWidth(macro) && limit(macro);
  return EatWidth(macro) && (limit(macro) || macro == "_C");
}

}  // namespace

void CheckExportName(std::string_view name) {
  const auto fail = [&](const common::MessageId& why) {
    throw UsageError(Message(msg::kNameRefused, {MessageArg::Typed(std::string(name), '"'), Message(why)}));
  };
  if (name.empty()) fail(msg::kNameEmpty);
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) fail(msg::kNameStart);
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) fail(msg::kNameCharacters);
  if (name[0] == '_') fail(msg::kNameReserved);
  if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords)) fail(msg::kNameKeyword);
  if (name == "std") fail(msg::kNameStd);
  if (std::find(std::begin(kPredefinedMacros), std::end(kPredefinedMacros), name) != std::end(kPredefinedMacros))
    fail(msg::kNamePredefined);
  if (std::find(std::begin(kStddefNames), std::end(kStddefNames), name) != std::end(kStddefNames) ||
      IsStdintName(name))
    fail(msg::kNameStandardHeader);
}

}  // namespace kit
