/*
 * Turns the version macro set for the build into a std::string.
 */
#include "common/version.h"

namespace common {

std::string ProjectVersion() { return FIR_PAIR_TOOLS_VERSION; }

}  // namespace common
