/*
 * Builds the strings by which a program presents itself: a version line, the bare project version
 * and a desktop id.
 */
#include "common/qtview/version.h"

#include <QtGlobal>

namespace common {

std::string VersionText(const std::string& program) {
  // qVersion() is the version of the Qt library loaded at run time, not the one compiled against.
  return program + " " FIR_PAIR_TOOLS_VERSION " (Qt " + qVersion() + ")";
}

std::string ProjectVersion() { return FIR_PAIR_TOOLS_VERSION; }

std::string DesktopId(const std::string& program) {
  std::string title = program;
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return "io.github.firpairtools." + title;
}

}  // namespace common
