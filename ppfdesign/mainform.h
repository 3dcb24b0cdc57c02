// The window of quenmoor: four numbers, the phase type and one button that
// generates, checks, writes and draws a PPF design.
#pragma once

#include <optional>

#include "common/evaluation.h"
#include "common/form.h"
#include "ppfdesign/core.h"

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

  // One run: check, read-backs, design, file, plots and warning.
  // Conversion and file failures propagate (ConvertError, InOutError).
  void Button1Click();

  // The four fields as they stand.
  PpfTexts Texts() const;

  // Whether the last run got as far as writing the file.
  bool LastRunAccepted() const { return accepted_; }
  // The last design that was written and drawn; it stays through later
  // refused runs, as the file and the picture do.
  const std::optional<PpfDesign>& LastDesign() const { return lastDesign_; }

  // How responses are evaluated; tests compare the fast way with the direct.
  common::Evaluation evaluation;

 private:
  bool accepted_ = false;
  std::optional<PpfDesign> lastDesign_;
};

}  // namespace ppfdesign
