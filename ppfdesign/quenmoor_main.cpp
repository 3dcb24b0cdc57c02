#include <memory>
#include <ostream>

#include "common/qtview/app.h"
#include "ppfdesign/batch.h"
#include "ppfdesign/mainform.h"

namespace {

common::ProgramSpec Spec() {
  common::ProgramSpec spec;
  spec.name = "quenmoor";
  spec.summary = "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc.";
  spec.options = {
      {"--order", "TEXT", "filter order, 1 to 2000 (default 60)"},
      {"--fcenter", "TEXT", "centre frequency, in the unit of fsample (default 0.25)"},
      {"--fsample", "TEXT", "sampling frequency (default 1)"},
      {"--alpha", "TEXT", "Kaiser window parameter (default 7.000)"},
      {"--shift90", "", "the 90-degree phase-shifting type instead of zero phase"},
  };
  spec.example = "quenmoor --batch --order 120 --fcenter 3000 --fsample 48000 --shift90 --picture ppf.png";
  spec.createForm = [] { return std::make_unique<ppfdesign::TForm1>(); };
  spec.runBatch = [](common::ui::Form& form, const common::BatchArgs& args) {
    ppfdesign::BatchInput input;
    input.order = args.Get("--order");
    input.fcenter = args.Get("--fcenter");
    input.fsample = args.Get("--fsample");
    input.alpha = args.Get("--alpha");
    input.shift90 = args.Has("--shift90");
    return ppfdesign::RunBatch(static_cast<ppfdesign::TForm1&>(form), input);
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) {
    out << ppfdesign::BatchReport(static_cast<ppfdesign::TForm1&>(form));
  };
  return spec;
}

}  // namespace

int main(int argc, char** argv) { return common::RunProgram(argc, argv, Spec()); }
