/*
 * Runs Drevanta through the shared runner, whose result becomes the exit status.
 */
#include "shiftersim/program.h"

int main(int argc, char** argv) { return common::RunProgram(argc, argv, shiftersim::DrevantaProgram()); }
