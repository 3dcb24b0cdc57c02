// Drevanta as a program: its options, batch run and window hooks, for the
// entry point and for tests that run the program in-process.
#pragma once

#include "qtview/app.h"

namespace shiftersim {

qtview::ProgramSpec DrevantaProgram();

}  // namespace shiftersim
