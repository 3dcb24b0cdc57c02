#include "shiftersim/mainform.h"

#include <string>

#include "common/numtext.h"
#include "shiftersim/messages.h"

namespace shiftersim {

using namespace common::ui;

TForm1::TForm1() {
  SetCaption(common::Message(msg::kCaption));
  rect = {34, 60, 972, 664};
  color = common::kBtnFace;
  font = common::Font{};

  Image1 = Add<Image>("Image1", {0, 0, 857, 577});
  // The labels right of the traces start at x = 730 and were laid out for a
  // narrower face than the stand-in: at full width "90-degree shifted wave"
  // ends 4 pixels past the picture's edge.
  common::Font pictureFont = font;
  pictureFont.stretch = 96;
  Image1->canvas.SetFont(pictureFont);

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
  ScrollBar1->min = kScrollMin;
  ScrollBar1->max = kScrollMax;
  ScrollBar1->position = 0;
  ScrollBar1->smallChange = 1;
  ScrollBar1->largeChange = 15;

  Edit3 = Add<Edit>("Edit3", {8, 21, 49, 20}, Panel1);
  Edit3->text = "0";
  Edit3->font.bold = true;

  onCreate = [this] { FormCreate(); };
  RadioGroup1->onClick = [this] { RadioGroup1Click(); };
  ScrollBar1->onChange = [this] { ScrollBar1Change(); };
  Edit3->onReturn = [this] { Edit3Return(); };
}

// The coefficient tables are set up by every simulation (shiftersim/core.h),
// so creating the form only draws.
void TForm1::FormCreate() { DrawAllWaves(); }

void TForm1::RadioGroup1Click() { DrawAllWaves(); }

void TForm1::ScrollBar1Change() {
  Edit3->text = common::IntToStr(ScrollBar1->position);
  DrawShifterOutput();
}

void TForm1::Edit3Return() {
  // A text that is not a whole number stops here with its conversion error,
  // leaving the scroll bar and the picture as they were.
  std::int32_t degrees = common::StrToInt(Edit3->text);
  const int span = ScrollBar1->max - ScrollBar1->min;
  // An angle beyond the bar is the same angle turned by whole turns.
  if (degrees < ScrollBar1->min || degrees > ScrollBar1->max) {
    degrees %= span;
    if (degrees > ScrollBar1->max) degrees -= span;
    if (degrees < ScrollBar1->min) degrees += span;
  }
  ScrollBar1->position = degrees;
  ScrollBar1Change();
}

void TForm1::DrawAllWaves() { RunRedraw(Redraw::AllWaves); }

void TForm1::DrawShifterOutput() { RunRedraw(Redraw::ShifterOutput); }

void TForm1::RunRedraw(Redraw kind) {
  WaveDisplay display(Image1->canvas, kind);
  display.DrawFrame();
  traceCount_ = 0;

  const int w = RadioGroup1->itemIndex;
  // A text that is not a whole number ends the redraw here, with the frame
  // drawn and no traces.
  const std::int32_t p = common::StrToInt(Edit3->text);
  traces_ = SimulateWave(w, p);
  traceCount_ = traces_.size();
  display.DrawSteps(traces_);
}

}  // namespace shiftersim
