// The window of quenmoor: four numbers, the phase type and one button that
// generates, checks, writes and draws a PPF design.
#pragma once

#include <optional>
#include <string>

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

  // The design behind "k-su.efc" and the picture: the last accepted one, kept
  // across later refusals, which change neither.
  const std::optional<PpfDesign>& LastDesign() const { return design_; }

  // For the status bar: the designed centre and the warning, if any, of the
  // last accepted design (none before the first).
  std::optional<common::Message> Figures() const;

  // The full-length taps of LastDesign, one per line with 21 significant
  // digits ("" before the first).
  std::string CoefficientsText() const;

  // How responses are evaluated; tests compare the fast way with the direct.
  common::Evaluation evaluation;

 private:
  bool accepted_ = false;
  std::optional<PpfDesign> design_;
};

}  // namespace ppfdesign
