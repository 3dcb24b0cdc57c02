// The real window under a display: its caption, and a click with the
// defaults that writes the file and shows the picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "common/qtview/formwindow.h"
#include "common/qtview/testing.h"
#include "ppfdesign/mainform.h"
#include "common/testsupport.h"

namespace ppfdesign {
namespace {

using WindowTest = common::testing::InScratchDir;

TEST_F(WindowTest, OpensWithItsCaptionAndAClickWritesTheFile) {
  common::testing::App();
  TForm1 form;
  common::FormWindow window(form);
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Quenmoor \u3000ＰＰＦフィルタ係数設計ツール");
  EXPECT_EQ(qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->text().toStdString(),
            "generate PPF coef.");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit6"))->text().toStdString(), "-");

  const auto boxes = common::testing::CaptureMessageBoxes(
      [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit5"))->text().toStdString(), "0.25");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit6"))->text().toStdString(), "0.25");
  const QImage shown = qobject_cast<QLabel*>(window.WidgetFor("Image1"))->pixmap().toImage();
  EXPECT_EQ(shown.pixel(250, 340) & 0xffffff, common::kBlack);
}

TEST_F(WindowTest, RefusalAndWarningAreShownInBoxes) {
  common::testing::App();
  TForm1 form;
  common::FormWindow window(form);
  window.show();
  auto click = [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); };

  // The radio group takes effect at the next click.
  window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
  form.Edit2->text = "0";
  window.Refresh();
  EXPECT_EQ(common::testing::CaptureMessageBoxes(click),
            std::vector<std::string>{
                "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。"});
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));

  window.findChild<QRadioButton*>("RadioGroup1_item0")->click();
  form.Edit2->text = "0.02";
  window.Refresh();
  EXPECT_EQ(common::testing::CaptureMessageBoxes(click),
            std::vector<std::string>{
                "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。"});
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit5"))->text().toStdString(), "0.0193");
}

}  // namespace
}  // namespace ppfdesign
