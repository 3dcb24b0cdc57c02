// The window of quenmoor: four numbers, the phase type and one button that
// generates, checks, writes and draws a PPF design.
#pragma once

#include <optional>
#include <string>

#include "common/form.h"
#include "ppfdesign/ppfcoef.h"

namespace ppfdesign {

class TForm1 : public common::ui::Form {
 public:
  TForm1();

  common::ui::RadioGroup* RadioGroup1;
  common::ui::Label* Label1;
  common::ui::Edit* Edit1;
  common::ui::Label* Label2;
  common::ui::Edit* Edit2;
  common::ui::Label* Label3;
  common::ui::Edit* Edit3;
  common::ui::Label* Label4;
  common::ui::Edit* Edit4;
  common::ui::Label* Label6;
  common::ui::Edit* Edit6;
  common::ui::Button* Button1;
  common::ui::Label* Label7;
  common::ui::Label* Label8;
  common::ui::Edit* Edit5;
  common::ui::Label* Label5;
  common::ui::ScrollBox* ScrollBox1;
  common::ui::Image* Image1;

  // One run: checks, generation into PpfCoef, peak scan, file, plots and
  // warnings. Conversion and file failures propagate (ConvertError,
  // InOutError).
  void Button1Click();

  // Whether the last run got as far as writing the file.
  bool LastRunAccepted() const { return accepted_; }

  // How responses are evaluated; tests compare the fast way with the direct.
  Evaluation evaluation;

 private:
  bool accepted_ = false;
};

// One batch run: the given texts go into their fields, --shift90 selects the
// 90-degree item, then the button is pressed. Returns 0 for a complete
// design (warnings included) and 1 when the input or the design was refused.
struct BatchInput {
  std::optional<std::string> order, fcenter, fsample, alpha;
  bool shift90 = false;
};
int RunBatch(TForm1& form, const BatchInput& input);

// The read-back texts: Edit6 and Edit5, one line each.
std::string BatchReport(const TForm1& form);

}  // namespace ppfdesign
