#include <memory>

#include "common/qtview/app.h"
#include "flatdesign/batch.h"

int main(int argc, char** argv) {
  common::ProgramSpec spec;
  spec.name = "tarnwell";
  spec.summary = "Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), "
                 "writing monitor.txt and k-su.efc.";
  spec.options = {
      {"--order", "TEXT", "filter order (odd, 3 to 499; default 39)"},
      {"--fpass", "TEXT", "passband edge, in the units of fsample (default 0.45)"},
      {"--fsample", "TEXT", "sampling frequency (default 1)"},
      {"--shift90", "", "select the 90-degree type (the edge is not mirrored)"},
  };
  spec.example = "tarnwell --batch --order 99 --fpass 0.47 --picture tarnwell.png";
  spec.createForm = [] { return std::make_unique<flatdesign::TForm1>(flatdesign::Program::Tarnwell); };
  spec.runBatch = [](common::ui::Form& form, const common::BatchArgs& args) {
    flatdesign::BatchSettings settings;
    settings.order = args.Get("--order");
    settings.fpass = args.Get("--fpass");
    settings.fsample = args.Get("--fsample");
    settings.shift90 = args.Has("--shift90");
    return flatdesign::RunBatchDesign(static_cast<flatdesign::TForm1&>(form), settings);
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) {
    flatdesign::WriteBatchReport(static_cast<flatdesign::TForm1&>(form), out);
  };
  return common::RunProgram(argc, argv, spec);
}
