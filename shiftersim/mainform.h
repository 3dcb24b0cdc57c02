// Drevanta's window: a wave selector and a phase angle (scroll bar and edit),
// and the picture of a test wave going through the phase shifter.
#pragma once

#include <span>

#include "common/form.h"
#include "shiftersim/core.h"
#include "shiftersim/plots.h"

namespace shiftersim {

inline constexpr int kStartWave = 4;  // "sweepSin"

class TForm1 : public common::ui::Form {
 public:
  TForm1();

  common::ui::Image* Image1;
  common::ui::Label* Label2;
  common::ui::RadioGroup* RadioGroup1;
  common::ui::Panel* Panel1;
  common::ui::Label* Label1;
  common::ui::ScrollBar* ScrollBar1;
  common::ui::Edit* Edit3;

  void FormCreate();
  void RadioGroup1Click();
  void ScrollBar1Change();
  // Enter in Edit3: the typed angle moves the scroll bar, whose change then
  // redraws as a move would. Angles beyond -180 ... 180 are taken modulo 360.
  void Edit3Return();

  // The whole picture: all three bands with their base lines and labels.
  void DrawAllWaves();
  // The bottom band only; the others do not depend on the angle.
  void DrawShifterOutput();

  // The steps of the last redraw; empty when it stopped before its
  // simulation (an angle that is not a whole number).
  std::span<const Step> Traces() const { return {traces_.data(), traceCount_}; }

 private:
  void RunRedraw(Redraw kind);

  Steps traces_{};
  std::size_t traceCount_ = 0;
};

}  // namespace shiftersim
