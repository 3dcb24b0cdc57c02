// The simulator's picture: three bands on one canvas. Top: the input wave.
// Middle: the zero-phase output (red) and the 90-degree output (blue).
// Bottom: the mixed output (black) over a yellow copy of the input.
//
// 3 pixels per sample across, 60 pixels per unit of signal up from the band's
// base line, rounded halves to even.
#pragma once

#include <span>

#include "common/canvas.h"
#include "shiftersim/core.h"

namespace shiftersim {

inline constexpr int kTopBase = 80;
inline constexpr int kMiddleBase = 280;
inline constexpr int kBottomBase = 480;
// Input samples and output steps are drawn only up to this place.
inline constexpr int kDrawnSamples = 200;

// Which redraw is drawing: everything, or only the bottom band after a change
// of the angle (the other bands do not depend on it).
enum class Redraw { AllWaves, ShifterOutput };

class WaveDisplay {
 public:
  WaveDisplay(common::Canvas& canvas, Redraw kind) : canvas_(canvas), kind_(kind) {}

  // Clears what this redraw owns and draws its base lines (and, for the full
  // redraw, the labels and the lead-in).
  void DrawFrame();
  // The traces of a simulation, step by step in its order: the input segment
  // ending at sample i, then the output segments of step i. Sample -1 and the
  // outputs before step 0 are the silent 0.
  void DrawSteps(std::span<const Step> steps);

 private:
  void InputStep(int i, f80 before, f80 now);
  // Drawn at the place of input sample i - kHalfLength; the outputs then
  // become the previous ones whether or not anything was drawn.
  void OutputStep(int i, const Step& current);
  // A line in the current pen from (x, from) to (x + 3, to) on a band.
  void Segment(int x, int base, f80 from, f80 to);

  common::Canvas& canvas_;
  Redraw kind_;
  Step previous_;
};

}  // namespace shiftersim
