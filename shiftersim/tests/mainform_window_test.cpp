// The real window under X: caption, picture and the scroll bar's effect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "common/qtview/formwindow.h"
#include "common/qtview/testing.h"
#include "shiftersim/mainform.h"

namespace shiftersim {
namespace {

TEST(DrevantaWindow, OpensAndFollowsTheScrollBar) {
  common::testing::App();
  TForm1 form;
  form.Create();
  common::FormWindow w(form);
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle().toStdString(), "Drevanta 可変位相シフタ シミュレータ");
  ASSERT_NE(w.WidgetFor("Image1"), nullptr);
  EXPECT_TRUE(w.WidgetFor("Image1")->isVisible());
  EXPECT_EQ(w.WidgetFor("Image1")->size(), QSize(857, 577));

  auto* bar = qobject_cast<QScrollBar*>(w.WidgetFor("ScrollBar1"));
  auto* edit = qobject_cast<QLineEdit*>(w.WidgetFor("Edit3"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(bar->minimum(), -180);
  EXPECT_EQ(bar->maximum(), 180);
  EXPECT_EQ(edit->text(), "0");

  const common::Canvas before = form.Image1->canvas;
  const auto boxes = common::testing::CaptureMessageBoxes([&] { bar->setValue(-90); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form.ScrollBar1->position, -90);
  EXPECT_EQ(edit->text(), "-90");
  // Only the bottom band was redrawn.
  EXPECT_EQ(form.Image1->canvas.Pixel(300, 100), before.Pixel(300, 100));
  bool bottomChanged = false;
  for (int x = 0; x < 720 && !bottomChanged; ++x)
    for (int y = 380; y < 577 && !bottomChanged; ++y)
      bottomChanged = form.Image1->canvas.Pixel(x, y) != before.Pixel(x, y);
  EXPECT_TRUE(bottomChanged);
}

TEST(DrevantaWindow, BadAngleShowsTheErrorAndStaysUsable) {
  common::testing::App();
  TForm1 form;
  form.Create();
  common::FormWindow w(form);
  w.show();
  auto* edit = qobject_cast<QLineEdit*>(w.WidgetFor("Edit3"));
  ASSERT_NE(edit, nullptr);
  // Typed as a user would (insert counts as an edit, setText would not).
  edit->selectAll();
  edit->insert("abc");
  ASSERT_EQ(form.Edit3->text, "abc");
  auto* square = w.findChild<QRadioButton*>("RadioGroup1_item1");
  ASSERT_NE(square, nullptr);
  const auto boxes = common::testing::CaptureMessageBoxes([&] { square->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("'abc' is not a valid integer value"), std::string::npos) << boxes[0];
  EXPECT_EQ(form.RadioGroup1->itemIndex, 1);
  EXPECT_TRUE(form.Traces().empty());
  auto* bar = qobject_cast<QScrollBar*>(w.WidgetFor("ScrollBar1"));
  ASSERT_NE(bar, nullptr);
  bar->setValue(12);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(form.Traces().size(), 301u);
}

}  // namespace
}  // namespace shiftersim
