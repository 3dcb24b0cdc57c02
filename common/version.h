// The suite's version, as the exports record it and --version prints it.
#pragma once

#include <string>

namespace common {

// "1.1.0": the project version the build was configured with.
std::string ProjectVersion();

}  // namespace common
