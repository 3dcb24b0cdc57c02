#include <memory>

#include "common/qtview/app.h"
#include "flatdesign/batch.h"

int main(int argc, char** argv) {
  common::ProgramSpec spec;
  spec.name = "bracklow";
  spec.summary = "Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass "
                 "FIR filter, writing monitor.txt and k-su.efc.";
  spec.options = {
      {"--order", "TEXT", "filter order (a multiple of 4, 8 to 1000; default 36)"},
      {"--fpass1", "TEXT", "lower passband edge, in the units of fsample (default 0.05)"},
      {"--fsample", "TEXT", "sampling frequency (default 1)"},
      {"--keep-side-end-coef", "", "uncheck deleteSideEndCoef: keep the two zero end taps"},
  };
  spec.example = "bracklow --batch --order 100 --fpass1 0.02 --keep-side-end-coef";
  spec.createForm = [] { return std::make_unique<flatdesign::TForm1>(flatdesign::Program::Bracklow); };
  spec.runBatch = [](common::ui::Form& form, const common::BatchArgs& args) {
    flatdesign::BatchSettings settings;
    settings.order = args.Get("--order");
    settings.fpass = args.Get("--fpass1");
    settings.fsample = args.Get("--fsample");
    settings.keepSideEndCoef = args.Has("--keep-side-end-coef");
    return flatdesign::RunBatchDesign(static_cast<flatdesign::TForm1&>(form), settings);
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) {
    flatdesign::WriteBatchReport(static_cast<flatdesign::TForm1&>(form), out);
  };
  return common::RunProgram(argc, argv, spec);
}
