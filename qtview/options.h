// The faces of a program's option table: the whole table (the program's own
// options and the shared ones), --help in either language, the OPTIONS
// section of the manual page and the bash completion. The table itself is
// common::Option (common/cmdline.h); the shared rows are declared here once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/cmdline.h"

namespace qtview {

struct ProgramSpec;

// Every option the program takes, in the order --help lists them: --batch,
// the program's own, the shared outputs (--picture, the export options when
// the program exports, --analysis and --compare when it analyses), then
// --lang, --desktop, --help and --version.
std::vector<common::Option> ProgramOptions(const ProgramSpec& spec);

// The help of --help, wrapped at 80 columns; translated: in the language
// installed (--lang, FIRPAIR_LANG), else English.
std::string HelpText(const ProgramSpec& spec, bool translated);

// The OPTIONS section of the manual page (roff, from ".SH OPTIONS" on).
std::string ManOptionsSection(const ProgramSpec& spec);

// A bash completion script for the program: option names, the choices of a
// value, and file names where a value is a file.
std::string BashCompletion(const ProgramSpec& spec);

}  // namespace qtview
