// quenmoor as a program: its command line and its window's hooks.
#pragma once

#include "common/qtview/app.h"

namespace ppfdesign {

common::ProgramSpec QuenmoorSpec();

}  // namespace ppfdesign
