// What a program says about itself: its version line (--version, an About
// box) and the id its desktop entry, icon and metainfo are installed under.
#pragma once

#include <string>

#include "common/version.h"

namespace qtview {

// "tarnwell 1.1.0 (Qt 6.4.2)": the suite's version and the Qt the program
// runs on, which may be newer than the one it was built with.
std::string VersionText(const std::string& program);

// "Tarnwell": the program's name as a title (application name, desktop id).
std::string ProgramTitle(const std::string& program);

// "io.github.firpairtools.Tarnwell": the installed desktop entry's name
// without ".desktop", also the icon's name.
std::string DesktopId(const std::string& program);

}  // namespace qtview
