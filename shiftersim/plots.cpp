#include "shiftersim/plots.h"

#include "common/numtext.h"

namespace shiftersim {
namespace {

// common::Round takes halves to the even neighbour: 60 x 0.375 = 22.5 is 22.
int Height(f80 value) { return static_cast<int>(common::Round(60.0L * value)); }

}  // namespace

void WaveDisplay::DrawFrame() {
  common::Canvas& c = canvas_;
  if (kind_ == Redraw::AllWaves) {
    c.FillRect(0, 0, 1000, 800);
    c.SetPenColor(common::kLime);
    for (int y : {kTopBase, kMiddleBase, kBottomBase}) {
      c.MoveTo(100, y);
      c.LineTo(720, y);
    }
    // The first label takes whatever font colour is current: black, left by
    // the previous full redraw or the canvas's default.
    c.TextOut(730, 74, "input wave");
    c.SetFontColor(common::kRed);
    c.TextOut(730, 264, "un-shifted wave");
    c.SetFontColor(common::kBlue);
    c.TextOut(730, 284, "90-degree shifted wave");
    c.SetFontColor(common::kYellow);
    c.TextOut(730, 484, "(input wave)");
    c.SetFontColor(common::kBlack);
    c.TextOut(730, 464, "variable shifter output");
    c.SetPenColor(common::kBlack);
    c.MoveTo(0, kTopBase);
    c.LineTo(100, kTopBase);
  } else {
    c.FillRect(0, 380, 720, 600);
    c.SetPenColor(common::kLime);
    c.MoveTo(100, kBottomBase);
    c.LineTo(720, kBottomBase);
  }
}

void WaveDisplay::Segment(int x, int base, f80 from, f80 to) {
  canvas_.MoveTo(x, base - Height(from));
  canvas_.LineTo(x + 3, base - Height(to));
}

void WaveDisplay::DrawSteps(std::span<const Step> steps) {
  previous_ = Step{};
  f80 before = 0;
  for (const Step& step : steps) {
    // Pen colours are set at every step, drawn or not: the order of the
    // canvas calls is the picture's.
    InputStep(step.i, before, step.input);
    OutputStep(step.i, step);
    before = step.input;
  }
}

void WaveDisplay::InputStep(int i, f80 before, f80 now) {
  if (kind_ == Redraw::AllWaves) {
    canvas_.SetPenColor(common::kBlack);
    if (i < kDrawnSamples) Segment(3 * i + 100, kTopBase, before, now);
  }
  // The copy sits 2 pixels left of the top trace: the outputs are drawn at
  // the place of sample i - 35 but describe the input around i - 34.5, so
  // the shift lines the copy up with them to within half a pixel.
  canvas_.SetPenColor(common::kYellow);
  if (i < kDrawnSamples) Segment(3 * i + 98, kBottomBase, before, now);
}

void WaveDisplay::OutputStep(int i, const Step& current) {
  if (i - kHalfLength < kDrawnSamples) {
    const int x = 3 * (i - kHalfLength) + 100;
    if (kind_ == Redraw::AllWaves) {
      canvas_.SetPenColor(common::kRed);
      Segment(x, kMiddleBase, previous_.u, current.u);
      canvas_.SetPenColor(common::kBlue);
      Segment(x, kMiddleBase, previous_.v, current.v);
    }
    canvas_.SetPenColor(common::kBlack);
    Segment(x, kBottomBase, previous_.m, current.m);
  }
  previous_ = current;
}

}  // namespace shiftersim
