// Made at build time from each program's option table, so that the manual
// page and the shell completion list every option the program takes:
//
//   optiondoc PROGRAM man TEMPLATE OUT   the manual page, its line
//                                        "@FIR_OPTIONS@" replaced by the
//                                        OPTIONS section
//   optiondoc PROGRAM completion OUT     the bash completion script
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/options.h"
#include "shiftersim/program.h"

namespace {

std::optional<qtview::ProgramSpec> Spec(const std::string& name) {
  if (name == "tarnwell") return flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  if (name == "bracklow") return flatdesign::DesignerProgram(flatdesign::Program::Bracklow);
  if (name == "quenmoor") return ppfdesign::QuenmoorSpec();
  if (name == "drevanta") return shiftersim::DrevantaProgram();
  return std::nullopt;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "optiondoc: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: optiondoc PROGRAM man TEMPLATE OUT | optiondoc PROGRAM completion OUT\n";
  if (argc < 4) {
    std::cerr << usage;
    return 2;
  }
  const auto spec = Spec(argv[1]);
  const std::string what = argv[2];
  if (!spec) {
    std::cerr << "optiondoc: no program " << argv[1] << "\n";
    return 2;
  }
  if (what == "completion" && argc == 4) return Write(argv[3], qtview::BashCompletion(*spec)) ? 0 : 1;
  if (what != "man" || argc != 5) {
    std::cerr << usage;
    return 2;
  }
  std::ifstream in(argv[3], std::ios::binary);
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "@FIR_OPTIONS@") {
      page << qtview::ManOptionsSection(*spec);
      placed = true;
    } else {
      page << line << "\n";
    }
  }
  if (!placed) {
    std::cerr << "optiondoc: " << argv[3] << " has no line @FIR_OPTIONS@\n";
    return 1;
  }
  return Write(argv[4], page.str()) ? 0 : 1;
}
