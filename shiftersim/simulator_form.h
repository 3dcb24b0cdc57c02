// Drevanta's window: a wave selector and a phase angle (scroll bar and edit),
// and the picture of a test wave going through the phase shifter.
#pragma once

#include <array>
#include <span>

#include "common/form.h"
#include "shiftersim/display.h"
#include "shiftersim/shifter.h"
#include "shiftersim/waves.h"

namespace shiftersim {

// Steps 0 to 300 of every redraw.
inline constexpr int kStepCount = 301;
inline constexpr int kStartWave = 4;  // "sweepSin"

// What one step of the last redraw computed.
struct TraceRow {
  int i = 0;
  f80 input = 0;  // the sample at position i
  f80 u = 0;
  f80 v = 0;
  f80 m = 0;
};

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

  // The whole picture: all three bands with their base lines and labels.
  void DrawAllWaves();
  // The bottom band only; the others do not depend on the angle.
  void DrawShifterOutput();

  const PhaseShifter& Shifter() const { return shifter_; }
  // The steps of the last redraw; empty when it stopped before its loop (an
  // angle that is not a whole number).
  std::span<const TraceRow> Traces() const { return {traces_.data(), traceCount_}; }

 private:
  void RunRedraw(Redraw kind);

  PhaseShifter shifter_;
  std::array<TraceRow, kStepCount> traces_{};
  std::size_t traceCount_ = 0;
};

}  // namespace shiftersim
