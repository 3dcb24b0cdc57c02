// Drevanta as a program: its options, batch run and window hooks, for the
// entry point and for tests that run the program in-process.
#pragma once

#include "common/qtview/app.h"

namespace shiftersim {

common::ProgramSpec DrevantaProgram();

}  // namespace shiftersim
