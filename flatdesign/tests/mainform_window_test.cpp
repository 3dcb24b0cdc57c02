// The real windows under a display: caption, a click with the defaults that
// writes both files, and a refusal shown in a message box.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "common/qtview/formwindow.h"
#include "common/qtview/testing.h"
#include "flatdesign/mainform.h"
#include "common/testsupport.h"

namespace flatdesign {
namespace {


class DesignerWindow : public common::testing::InScratchDir {};

void Click(common::FormWindow& window, const char* name) {
  qobject_cast<QPushButton*>(window.WidgetFor(name))->click();
}

TEST_F(DesignerWindow, BothWindowsOpenAndDesignWithTheirDefaults) {
  common::testing::App();
  struct Case {
    Program program;
    const char* caption;
  };
  const Case cases[] = {
      {Program::Tarnwell, "Tarnwell  奇数次平坦特性フィルタ係数設計ツール"},
      {Program::Bracklow, "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TForm1 form(c.program);
    common::FormWindow window(form);
    window.RunHandler([&form] { form.Create(); });
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->text().toStdString(),
              "design coef.");
    EXPECT_FALSE(window.WidgetFor("Edit5")->isVisible());

    const auto boxes = common::testing::CaptureMessageBoxes([&] { Click(window, "Button1"); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(std::filesystem::exists("monitor.txt"));
    EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit4"))->text().toStdString(),
              c.program == Program::Tarnwell ? "0.45" : "0.05");
    // The picture shown is the canvas: the axis of the characteristic plot.
    const QImage shown = qobject_cast<QLabel*>(window.WidgetFor("Image1"))->pixmap().toImage();
    EXPECT_EQ(shown.pixel(70, 700) & 0xffffff, common::kBlack);
    std::filesystem::remove("monitor.txt");
    std::filesystem::remove("k-su.efc");
  }
}

TEST_F(DesignerWindow, RefusalShowsItsMessageBox) {
  common::testing::App();
  TForm1 form(Program::Tarnwell);
  common::FormWindow window(form);
  window.RunHandler([&form] { form.Create(); });
  window.show();
  // The radio group mirrors the edge as soon as it is clicked.
  window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
  EXPECT_EQ(form.Edit2->text, "0.05");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit2"))->text().toStdString(), "0.05");

  form.Edit1->text = "40";
  window.Refresh();
  EXPECT_EQ(common::testing::CaptureMessageBoxes([&] { Click(window, "Button1"); }),
            std::vector<std::string>{"ｏｒｄｅｒの値は奇数として下さい。"});
  EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
}

}  // namespace
}  // namespace flatdesign
