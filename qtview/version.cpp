/*
 * Derives a program's version line, title and desktop id from its command name.
 */
#include "qtview/version.h"

#include <QtGlobal>

#include "common/version.h"

namespace qtview {

using common::ProjectVersion;

std::string VersionText(const std::string& program) {
  return program + " " + ProjectVersion() + " (Qt " + qVersion() + ")";
}

std::string ProgramTitle(const std::string& program) {
  std::string title = program;
  // Only ASCII a to z is raised, whatever the locale; an empty name stays empty.
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

std::string DesktopId(const std::string& program) { return "io.github.firpairtools." + ProgramTitle(program); }

}  // namespace qtview
