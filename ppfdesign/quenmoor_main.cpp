/*
 * Runs the quenmoor spec through qtview and returns its exit status.
 */
#include "ppfdesign/program.h"

int main(int argc, char** argv) { return qtview::RunProgram(argc, argv, ppfdesign::QuenmoorSpec()); }
