/*
 * Builds real Qt widgets from a declared form and checks that the two stay in step. Typing in a
 * widget changes the form's model, a click runs the form's handler, and what the handler wrote
 * then shows in the widgets. Text set on the model by the tests is carried over with Refresh.
 * Further tests cover message boxes, the copying of a canvas into a pixmap and the painting of
 * text on a canvas.
 */
#include "qtview/formwindow.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "common/message.h"
#include "common/messages.h"
#include "common/numtext.h"
#include "qtview/app.h"
#include "qtview/canvasimage.h"
#include "qtview/testing.h"

namespace {

using namespace common::ui;

// A small declared form: an edit read by a button, a memo line written back.
class SmallForm : public Form {
 public:
  SmallForm() {
    caption = "Small  小さな窓";
    rect = {0, 0, 300, 200};
    Edit1 = Add<Edit>("Edit1", {10, 20, 65, 20});
    Edit1->text = "39";
    Button1 = Add<Button>("Button1", {10, 50, 75, 25});
    Button1->caption = "design coef.";
    Button1->onClick = [this] { Button1Click(); };
    Memo1 = Add<Memo>("Memo1", {100, 20, 150, 60});
    // The second line is the place Button1Click writes its result to, at index 1.
    Memo1->lines = {"　　【注意事項】", ""};
    RadioGroup1 = Add<RadioGroup>("RadioGroup1", {100, 90, 150, 57});
    RadioGroup1->items = {"zero", "shift90"};
    RadioGroup1->itemIndex = 0;
    // Counts the clicks, so a selection that fired twice would be noticed.
    RadioGroup1->onClick = [this] { ++radioClicks; };
    ScrollBox1 = Add<ScrollBox>("ScrollBox1", {10, 150, 60, 40});
    // The image starts 40 above the top of a box 40 high and is 90 high itself, so its position
    // has to be turned into a scroll offset.
    Image1 = Add<Image>("Image1", {0, -40, 50, 90}, ScrollBox1);
  }
  void Button1Click() {
    // Converting before anything is written means a bad number leaves the memo and the image as
    // they were.
    const int order = common::StrToInt(Edit1->text);
    Memo1->SetLine(1, "order < " + common::IntToStr(order * 2));
    Image1->canvas.SetPixel(1, 1, common::kRed);
  }
  Edit* Edit1;
  Button* Button1;
  Memo* Memo1;
  RadioGroup* RadioGroup1;
  ScrollBox* ScrollBox1;
  Image* Image1;
  int radioClicks = 0;
};

TEST(FormWindow, BuildsTheDeclaredWidgets) {
  // Qt needs its application object before the first widget or pixmap is made, hence this call at
  // the start of each test.
  qtview::testing::App();
  SmallForm form;
  qtview::FormWindow window(form);
  EXPECT_EQ(window.windowTitle().toStdString(), "Small  小さな窓");
  EXPECT_EQ(window.size(), QSize(300, 200));
  auto* edit = qobject_cast<QLineEdit*>(window.WidgetFor("Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->geometry(), QRect(10, 20, 65, 20));
  EXPECT_EQ(edit->text(), "39");
  EXPECT_EQ(qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->text(), "design coef.");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window.WidgetFor("Memo1"))->toPlainText().toStdString(),
            "　　【注意事項】\n");
  // An image placed above the scroll box's top: the box starts scrolled to it.
  auto* area = qobject_cast<QScrollArea*>(window.WidgetFor("ScrollBox1"));
  ASSERT_NE(area, nullptr);
  // The scrolled content is as high as the image, 90, and the image sits at 0 in it instead of at
  // -40.
  EXPECT_EQ(area->widget()->height(), 90);
  EXPECT_EQ(window.WidgetFor("Image1")->geometry(), QRect(0, 0, 50, 90));
}

TEST(FormWindow, ClickRunsTheHandlerAndShowsItsResult) {
  qtview::testing::App();
  SmallForm form;
  qtview::FormWindow window(form);
  window.show();
  auto* edit = qobject_cast<QLineEdit*>(window.WidgetFor("Edit1"));
  edit->setFocus();
  // With the old text selected, insert() replaces 39; without this the 40 would be added to it.
  edit->selectAll();
  edit->insert("40");  // as typed: the model follows
  EXPECT_EQ(form.Edit1->text, "40");
  // The click runs inside the capture so that an unexpected box is recorded and fails the check
  // below.
  const auto boxes = qtview::testing::CaptureMessageBoxes(
      [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form.Memo1->lines[1], "order < 80");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window.WidgetFor("Memo1"))->toPlainText().split('\n')[1], "order < 80");
  // Read from the label's pixmap, so the dot has to have gone from the canvas to the screen
  // widget.
  const QImage shown = qobject_cast<QLabel*>(window.WidgetFor("Image1"))->pixmap().toImage();
  EXPECT_EQ(shown.pixel(1, 1) & 0xffffff, 0xff0000u);
  // A user's radio selection updates the model and fires its click once.
  window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
  // The group starts at item 0, so the index has to move to 1.
  EXPECT_EQ(form.RadioGroup1->itemIndex, 1);
  EXPECT_EQ(form.radioClicks, 1);
}

TEST(FormWindow, ConversionErrorIsReportedAndTheWindowStaysUsable) {
  qtview::testing::App();
  SmallForm form;
  qtview::FormWindow window(form);
  window.show();
  form.Edit1->text = "abc";
  // The text was changed on the model and not typed, so the widgets have to be brought up to date
  // before the click.
  window.Refresh();
  auto click = [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); };
  const auto boxes = qtview::testing::CaptureMessageBoxes(click);
  ASSERT_EQ(boxes.size(), 1u);
  // The Japanese window words the platform's error in Japanese, around the typed text.
  const std::string notInteger = common::Render(
      common::Message(common::msg::kNotInteger, {common::MessageArg::Typed("abc")}), common::Language::Japanese);
  EXPECT_NE(boxes[0].find(notInteger), std::string::npos) << boxes[0];
  // The conversion failed before SetLine, so the memo line is untouched; after the good 3 it reads
  // "order < 6".
  EXPECT_EQ(form.Memo1->lines[1], "");
  form.Edit1->text = "3";
  window.Refresh();
  EXPECT_TRUE(qtview::testing::CaptureMessageBoxes(click).empty());
  EXPECT_EQ(form.Memo1->lines[1], "order < 6");
}

TEST(FormWindow, ShowMessageOpensAModalBox) {
  qtview::testing::App();
  SmallForm form;
  qtview::FormWindow window(form);
  window.show();
  // The message comes straight from the form, without a click, and the box must show exactly that
  // text.
  const auto boxes = qtview::testing::CaptureMessageBoxes([&] { form.ShowMessage("ｏｒｄｅｒの値は奇数として下さい。"); });
  EXPECT_EQ(boxes, (std::vector<std::string>{"ｏｒｄｅｒの値は奇数として下さい。"}));
}

// A shown picture must not change (or dangle) when the canvas behind it is
// drawn on again: the window shows one canvas while a design draws the next.
TEST(CanvasPixmap, OwnsItsPixels) {
  qtview::testing::App();
  auto canvas = std::make_unique<common::Canvas>(8, 4);
  canvas->SetPixel(1, 1, common::kRed);
  const QPixmap shown = qtview::CanvasPixmap(*canvas);
  // Both pixels change after the pixmap was made: it must still show red at (1, 1) and white at
  // (2, 2), even once the canvas is destroyed.
  canvas->SetPixel(1, 1, common::kBlue);
  canvas->SetPixel(2, 2, common::kBlue);
  EXPECT_EQ(shown.toImage().pixel(1, 1) & 0xffffffu, common::kRed);
  EXPECT_EQ(shown.toImage().pixel(2, 2) & 0xffffffu, common::kWhite);
  canvas.reset();
  EXPECT_EQ(shown.toImage().pixel(1, 1) & 0xffffffu, common::kRed);
}

TEST(TextPainter, PaintsGlyphsOnAnOpaqueCell) {
  qtview::testing::App();
  common::Canvas canvas(80, 30);
  // Blue marks what the text leaves alone. The text itself is drawn in black on a cell filled with
  // the white brush.
  canvas.SetBrushColor(common::kBlue);
  canvas.FillRect(0, 0, 80, 30);
  canvas.SetBrushColor(common::kWhite);
  canvas.TextOut(2, 2, "0.5 (fs)");
  int black = 0, white = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      // Each comparison adds 1 or 0. The counts are checked against low bounds because the exact
      // glyph pixels depend on the font.
      black += canvas.Pixel(x, y) == common::kBlack;
      white += canvas.Pixel(x, y) == common::kWhite;
    }
  EXPECT_GT(black, 10);
  EXPECT_GT(white, 50);
  // The text starts at (2, 2), so (1, 1) lies just outside its cell.
  EXPECT_EQ(canvas.Pixel(1, 1), common::kBlue);  // outside the text's cell
  EXPECT_EQ(canvas.Pixel(79, 29), common::kBlue);
}

}  // namespace
