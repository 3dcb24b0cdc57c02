/*
 * Builds the window and, on each redraw, sends a test wave sample by sample through the phase
 * shifter. Both event handlers end in RunRedraw, which takes the wave from RadioGroup1 and the
 * angle from the text of Edit3. FormCreate has to come before any other redraw: until it fills the
 * tables the half length is 0 and both filter sums are empty.
 */
#include "shiftersim/simulator_form.h"

#include <cmath>
#include <string>

#include "common/numtext.h"

namespace shiftersim {

using namespace common::ui;

TForm1::TForm1() {
  caption = "Drevanta 可変位相シフタ シミュレータ";
  rect = {34, 60, 972, 664};
  color = common::kBtnFace;
  font = common::Font{"ＭＳ Ｐゴシック", 12, false, common::kBlack};

  Image1 = Add<Image>("Image1", {0, 0, 857, 577});

  Label2 = Add<Label>("Label2", {2, 624, 169, 12});
  Label2->caption = "Designed by Halvren 100608";

  RadioGroup1 = Add<RadioGroup>("RadioGroup1", {872, 456, 89, 121});
  RadioGroup1->caption = "  wave select  ";
  RadioGroup1->items.assign(kWaveNames.begin(), kWaveNames.end());
  RadioGroup1->itemIndex = kStartWave;

  Panel1 = Add<Panel>("Panel1", {408, 584, 553, 49});
  Panel1->color = common::kSkyBlue;

  Label1 = Add<Label>("Label1", {269, 5, 86, 12}, Panel1);
  Label1->caption = "Phase(degree)";
  Label1->font.bold = true;

  ScrollBar1 = Add<ScrollBar>("ScrollBar1", {64, 25, 481, 16}, Panel1);
  ScrollBar1->min = -180;
  ScrollBar1->max = 180;
  ScrollBar1->position = 0;

  Edit3 = Add<Edit>("Edit3", {8, 21, 49, 20}, Panel1);
  Edit3->text = "0";
  Edit3->font.bold = true;

  // Attached last, so that none of the settings above can start a redraw before the tables exist.
  onCreate = [this] { FormCreate(); };
  RadioGroup1->onClick = [this] { RadioGroup1Click(); };
  ScrollBar1->onChange = [this] { ScrollBar1Change(); };
}

void TForm1::FormCreate() {
  shifter_.SetUpTables();
  DrawAllWaves();
}

void TForm1::RadioGroup1Click() { DrawAllWaves(); }

void TForm1::ScrollBar1Change() {
  // The text must be written before the redraw, which reads the angle from Edit3 and not from the
  // bar.
  Edit3->text = common::IntToStr(ScrollBar1->position);
  DrawShifterOutput();
}

void TForm1::DrawAllWaves() { RunRedraw(Redraw::AllWaves); }

void TForm1::DrawShifterOutput() { RunRedraw(Redraw::ShifterOutput); }

void TForm1::RunRedraw(Redraw kind) {
  WaveDisplay display(Image1->canvas, kind);
  display.DrawFrame();
  // Reset before StrToInt can throw, so that a failed redraw leaves no rows of the previous one
  // behind.
  traceCount_ = 0;

  const int w = RadioGroup1->itemIndex;
  // A text that is not a whole number ends the redraw here, with the frame
  // drawn and no traces.
  const std::int32_t p = common::StrToInt(Edit3->text);
  const f80 theta = DegreesToRadians(p);
  const f80 cosTheta = std::cos(theta);
  const f80 sinTheta = std::sin(theta);

  // Step 0 already reads positions -69 to 0 and later steps move up from there, so remains of the
  // last wave would leak into the outputs.
  shifter_.ClearSignal();
  WaveGenerator wave;
  wave.Reset();
  display.ResetPrevious();

  const int n = shifter_.HalfLength();
  for (int i = 0; i < kStepCount; ++i) {
    // Stored before FilterStep(i), whose sums include position i. Without a sample the position
    // keeps the 0 from ClearSignal.
    if (const auto sample = wave.Sample(w, i)) shifter_.PutSample(i, *sample);
    display.InputStep(shifter_, i);
    const FilterOutput out = shifter_.FilterStep(i);
    const StepOutputs step{out.u, out.v, Mix(out, cosTheta, sinTheta)};
    display.OutputStep(i, n, step);
    traces_[traceCount_++] = {i, shifter_.GetSample(i), step.u, step.v, step.m};
  }
}

}  // namespace shiftersim
