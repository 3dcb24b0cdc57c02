// The simulator's picture: three bands on one canvas. Top: the input wave.
// Middle: the zero-phase output (red) and the 90-degree output (blue).
// Bottom: the mixed output (black) over a yellow copy of the input.
//
// 3 pixels per sample across, 60 pixels per unit of signal up from the band's
// base line, rounded halves to even.
#pragma once

#include "common/canvas.h"
#include "shiftersim/shifter.h"

namespace shiftersim {

inline constexpr common::Rgb kYellow = 0xffff00;

inline constexpr int kTopBase = 80;
inline constexpr int kMiddleBase = 280;
inline constexpr int kBottomBase = 480;
// Input samples and output steps are drawn only up to this place.
inline constexpr int kDrawnSamples = 200;

struct StepOutputs {
  f80 u = 0;
  f80 v = 0;
  f80 m = 0;
};

// Which redraw is drawing: everything, or only the bottom band after a change
// of the angle (the other bands do not depend on it).
enum class Redraw { AllWaves, ShifterOutput };

class WaveDisplay {
 public:
  WaveDisplay(common::Canvas& canvas, Redraw kind) : canvas_(canvas), kind_(kind) {}

  // Clears what this redraw owns and draws its base lines (and, for the full
  // redraw, the labels and the lead-in).
  void DrawFrame();
  // Forgets the previous outputs, so that the first segments start from 0.
  void ResetPrevious() { previous_ = StepOutputs{}; }

  // The input segment ending at sample i: positions i - 1 and i of the buffer.
  void InputStep(const PhaseShifter& shifter, int i);
  // The output segments of step i, drawn at the place of input sample i - n;
  // the outputs then become the previous ones whether or not anything was
  // drawn.
  void OutputStep(int i, int n, const StepOutputs& current);

 private:
  // A line in the current pen from (x, from) to (x + 3, to) on a band.
  void Segment(int x, int base, f80 from, f80 to);

  common::Canvas& canvas_;
  Redraw kind_;
  StepOutputs previous_;
};

}  // namespace shiftersim
