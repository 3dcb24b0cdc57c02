#include <memory>

#include "common/qtview/app.h"
#include "shiftersim/batch.h"

namespace {

shiftersim::TForm1& Simulator(common::ui::Form& form) {
  return dynamic_cast<shiftersim::TForm1&>(form);
}

}  // namespace

int main(int argc, char** argv) {
  common::ProgramSpec spec;
  spec.name = "drevanta";
  spec.summary =
      "phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, mixed by an "
      "angle";
  spec.options = {
      {"--wave", "NAME",
       "select a wave by name (impulse, square, sin, triangle, sweepSin, sq1_3_5) or index 0-5: "
       "full redraw"},
      {"--phase", "TEXT",
       "type TEXT into Edit3 (whole degrees); without --wave the current wave is selected again"},
      {"--scroll", "POSITION",
       "then move the scroll bar to POSITION (-180 to 180): Edit3 and the bottom band"},
      {"--traces", "FILE.csv", "write i, input, u, v, m of the last redraw's 301 steps"},
  };
  spec.example = "drevanta --batch --wave sin --scroll 90 --picture sin90.png --traces sin90.csv";
  spec.createForm = [] { return std::make_unique<shiftersim::TForm1>(); };
  spec.runBatch = [](common::ui::Form& form, const common::BatchArgs& args) {
    shiftersim::RunBatchRequest(Simulator(form), {args.Get("--wave"), args.Get("--phase"),
                                                  args.Get("--scroll"), args.Get("--traces")});
    return 0;
  };
  spec.report = [](common::ui::Form& form, std::ostream& out) {
    shiftersim::ReportState(Simulator(form), out);
  };
  return common::RunProgram(argc, argv, spec);
}
