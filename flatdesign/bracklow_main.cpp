/*
 * Starts the shared program runner with the designer set up as Bracklow.
 */
#include "flatdesign/program.h"

int main(int argc, char** argv) {
  return common::RunProgram(argc, argv, flatdesign::DesignerProgram(flatdesign::Program::Bracklow));
}
