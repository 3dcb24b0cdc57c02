// Tarnwell and Bracklow as programs: their options, batch run and window
// hooks, for the entry points and for tests that run a program in-process.
#pragma once

#include "common/qtview/app.h"
#include "flatdesign/core.h"

namespace flatdesign {

common::ProgramSpec DesignerProgram(Program program);

}  // namespace flatdesign
