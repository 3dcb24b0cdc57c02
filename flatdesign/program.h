// Tarnwell and Bracklow as programs: their options, batch run and window
// hooks, for the entry points and for tests that run a program in-process.
#pragma once

#include "qtview/app.h"
#include "flatdesign/core.h"

namespace flatdesign {

qtview::ProgramSpec DesignerProgram(Program program);

}  // namespace flatdesign
