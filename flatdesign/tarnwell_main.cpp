/*
 * Runs the shared designer program with the Tarnwell variant selected.
 */
#include "flatdesign/program.h"

int main(int argc, char** argv) {
  return qtview::RunProgram(argc, argv, flatdesign::DesignerProgram(flatdesign::Program::Tarnwell));
}
