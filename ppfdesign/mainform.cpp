/*
 * Builds the window and carries out a run when its button is pressed. The press reads the fields,
 * has the core check and design, then writes the coefficient file, stores the design and draws it.
 * Figures and CoefficientsText work from that stored design and not from the fields, so they keep
 * describing the last accepted run while the user types or a later run is refused.
 */
#include "ppfdesign/mainform.h"

#include "kit/export.h"
#include "common/numtext.h"
#include "kit/taps.h"
#include "ppfdesign/messages.h"
#include "ppfdesign/plots.h"

namespace ppfdesign {

using common::ui::Rect;

TForm1::TForm1() {
  SetCaption(common::Message(msg::kCaption));
  rect = Rect{205, 46, 750, 673};
  color = common::kWhite;
  font = common::Font{};

  auto label = [this](const char* name, Rect r, const char* text) {
    auto* l = Add<common::ui::Label>(name, r);
    l->caption = text;
    l->font.bold = true;
    return l;
  };
  auto edit = [this](const char* name, Rect r, const char* text) {
    auto* e = Add<common::ui::Edit>(name, r);
    e->text = text;
    return e;
  };

  RadioGroup1 = Add<common::ui::RadioGroup>("RadioGroup1", Rect{616, 16, 113, 57});
  RadioGroup1->caption = " phase type ";
  RadioGroup1->SetItems({common::Message(msg::kItemZero), common::Message(msg::kItemShift90)});
  RadioGroup1->itemIndex = 0;

  Label1 = label("Label1", Rect{584, 96, 39, 12}, "order :");
  // The texts come from PpfTexts, so the window and the core share one set of defaults.
  const PpfTexts defaults;
  Edit1 = edit("Edit1", Rect{632, 88, 97, 20}, defaults.order.c_str());
  Label2 = label("Label2", Rect{576, 128, 51, 12}, "fcenter :");
  Edit2 = edit("Edit2", Rect{632, 120, 97, 20}, defaults.fcenter.c_str());
  Label3 = label("Label3", Rect{568, 160, 55, 12}, "fsample :");
  Edit3 = edit("Edit3", Rect{632, 152, 97, 20}, defaults.fsample.c_str());
  Label4 = label("Label4", Rect{584, 192, 40, 12}, "alpha :");
  Edit4 = edit("Edit4", Rect{632, 184, 97, 20}, defaults.alpha.c_str());
  Label6 = label("Label6", Rect{552, 224, 73, 12}, "fcenter(fs) :");
  Edit6 = edit("Edit6", Rect{632, 216, 97, 20}, "-");
  Edit6->readOnly = true;
  Edit6->color = common::kMoneyGreen;

  Button1 = Add<common::ui::Button>("Button1", Rect{608, 256, 123, 25});
  Button1->caption = "generate PPF coef.";
  Button1->onClick = [this] { Button1Click(); };

  Label7 = label("Label7", Rect{552, 314, 53, 12}, "designed");
  Label7->font.color = common::kRed;
  Label7->color = common::kWhite;
  Label8 = label("Label8", Rect{552, 328, 73, 12}, "fcenter(fs) :");
  Label8->font.color = common::kRed;
  Edit5 = edit("Edit5", Rect{632, 320, 97, 20}, "-");
  Edit5->readOnly = true;
  Edit5->color = common::kMoneyGreen;
  Edit5->font.color = common::kRed;

  Label5 = label("Label5", Rect{568, 632, 169, 12}, "Designed by Halvren 100712");
  Label5->font.bold = false;

  ScrollBox1 = Add<common::ui::ScrollBox>("ScrollBox1", Rect{0, 0, 537, 641});
  Image1 = Add<common::ui::Image>("Image1", Rect{0, -4, 509, 900}, ScrollBox1);
}

// The texts are matched by position to order, fcenter, fsample and alpha. All four are strings, so
// a swapped pair would still compile.
PpfTexts TForm1::Texts() const { return PpfTexts{Edit1->text, Edit2->text, Edit3->text, Edit4->text}; }

void TForm1::Button1Click() {
  // Cleared before anything can fail, so a refusal or an exception leaves the run marked as not
  // accepted.
  accepted_ = false;
  const PpfCheck check = CheckPpfInputs(Texts(), RadioGroup1->itemIndex >= 1);
  // Shown even when the run is refused: order 3000 with fcenter 0.25 and fsample 1 still reads
  // back 0.25. If the check stops before the division, the previous text stays.
  if (check.fcText) Edit6->text = *check.fcText;
  if (!check.request) {
    ShowMessage(common::Message(MessageOf(*check.refusal)));
    return;
  }

  const PpfDesign design = DesignPpf(*check.request, evaluation);
  // A design refused for its peak has a centre too, so this field can change while the file and
  // the picture stay as they were.
  if (design.designedCentre) Edit5->text = common::FloatToStr(*design.designedCentre);
  if (!design.accepted) {
    ShowMessage(common::Message(MessageOf(*design.refusal)));
    return;
  }
  // Written before the state changes: if this throws, accepted_ stays false and design_ still
  // holds the previous design.
  common::WriteCoefficientFile(design.Record());
  accepted_ = true;
  design_ = design;
  DrawPpfDesign(Image1->canvas, design, evaluation);
  // The warning comes after the file and the picture, both complete.
  if (design.warning) ShowMessage(common::Message(MessageOf(design.warning->message)));
}

std::optional<common::Message> TForm1::Figures() const {
  if (!design_ || !design_->designedCentre) return std::nullopt;
  const std::string centre = common::FloatToStr(*design_->designedCentre);
  // The warning is passed as a message within the message, filling the second placeholder.
  if (design_->warning)
    return common::Message(msg::kDesignedWarned, {centre, common::Message(MessageOf(design_->warning->message))});
  return common::Message(msg::kDesigned, {centre});
}

std::string TForm1::CoefficientsText() const {
  if (!design_) return "";
  std::string text;
  for (f80 h : kit::FullTaps(design_->Record())) text += kit::ExtendedText(h) + "\n";
  return text;
}

}  // namespace ppfdesign
