#include "common/qtview/app.h"
#include "ppfdesign/program.h"

int main(int argc, char** argv) { return common::RunProgram(argc, argv, ppfdesign::QuenmoorSpec()); }
