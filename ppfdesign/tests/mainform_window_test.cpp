// The real window under a display: its caption, and a click with the
// defaults that writes the file and shows the picture; the main window's
// status bar and Copy coefficients.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "qtview/formwindow.h"
#include "qtview/mainwindow.h"
#include "qtview/testing.h"
#include "common/testsupport.h"
#include "ppfdesign/mainform.h"
#include "ppfdesign/program.h"
#include "ppfdesign/tests/efc_mirror.h"

namespace ppfdesign {
namespace {

// Common base of the window tests: they look for "k-su.efc" by its relative name, so the scratch
// directory is set up before anything else.
class WindowTest : public common::testing::InScratchDir {
 protected:
  // Qt needs its application object before the first widget is constructed. A derived fixture or
  // test may therefore build a window only after this has run.
  void SetUp() override {
    InScratchDir::SetUp();
    qtview::testing::App();
  }
};

// The designer's form in its window, shown as a user opens it.
class FormWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window = std::make_unique<qtview::FormWindow>(form);
    window->show();
  }
  // The form is constructed with the fixture, before SetUp reaches App(). Members are destroyed in
  // reverse order, so the window goes first and the form it was built on outlives it.
  TForm1 form;
  std::unique_ptr<qtview::FormWindow> window;
};

TEST_F(FormWindowTest, OpensWithItsCaptionAndAClickWritesTheFile) {
  qtview::FormWindow& window = *this->window;
  EXPECT_EQ(window.windowTitle().toStdString(), "Quenmoor \u3000ＰＰＦフィルタ係数設計ツール");
  EXPECT_EQ(qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->text().toStdString(),
            "generate PPF coef.");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit6"))->text().toStdString(), "-");

  // click() runs the connected handler before it returns, so the file, the edits and the picture
  // can be checked straight after the capture.
  const auto boxes = qtview::testing::CaptureMessageBoxes(
      [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit5"))->text().toStdString(), "0.25");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit6"))->text().toStdString(), "0.25");
  // The gain plot spans 0 to 0.5 fs over x = 50 to 450, and gain 1 lies 200 pixels above the axis
  // at y = 540. The peak at 0.25 fs is thus at (250, 340). The mask drops the alpha byte.
  const QImage shown = qobject_cast<QLabel*>(window.WidgetFor("Image1"))->pixmap().toImage();
  EXPECT_EQ(shown.pixel(250, 340) & 0xffffff, common::kBlack);
}

TEST_F(FormWindowTest, RefusalAndWarningAreShownInBoxes) {
  qtview::FormWindow& window = *this->window;
  auto click = [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); };

  // The radio group takes effect at the next click.
  window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
  // The text is set on the form and not typed into the widget, so Refresh() has to come before the
  // click.
  form.Edit2->text = "0";
  window.Refresh();
  EXPECT_EQ(qtview::testing::CaptureMessageBoxes(click),
            std::vector<std::string>{
                "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。"});
  // This holds only while no earlier click in the test has been accepted, which is why the refusal
  // comes before the warning.
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));

  window.findChild<QRadioButton*>("RadioGroup1_item0")->click();
  form.Edit2->text = "0.02";
  window.Refresh();
  EXPECT_EQ(qtview::testing::CaptureMessageBoxes(click),
            std::vector<std::string>{
                "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。"});
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
  // The warning's cause: 0.02 was asked for and the design landed at 0.0193. It is still accepted
  // and written.
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit5"))->text().toStdString(), "0.0193");
}

// Compares the whole text, including the "&" of the mnemonic. Returns null when no action matches,
// so callers must check before triggering.
QAction* MenuAction(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

TEST_F(WindowTest, StatusBarShowsTheFolderAndTheDesignedCentreAndTheTapsCopy) {
  const qtview::ProgramSpec spec = QuenmoorSpec();
  TForm1 form;
  qtview::MainWindow window(form, spec);
  window.show();
  QAction* copy = MenuAction(window, "Copy coefficients as &text");
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  EXPECT_EQ(window.StatusText().toStdString(), "No coefficients yet: design first.");

  // 61 at 0.02 fs: an odd order, and a design accepted with a warning.
  form.Edit1->text = "61";
  form.Edit2->text = "0.02";
  window.Form().Refresh();
  const auto boxes = qtview::testing::CaptureMessageBoxes(
      [&] { qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"))->click(); });
  // Stops the test here unless there is exactly one box, because boxes[0] is read below.
  ASSERT_EQ(boxes.size(), 1u);
  const std::string status = window.StatusText().toStdString();
  EXPECT_NE(status.find("Wrote k-su.efc in " + QDir::currentPath().toStdString()), std::string::npos) << status;
  EXPECT_NE(status.find("設計結果の fcenter(fs) : " + form.Edit5->text), std::string::npos) << status;
  EXPECT_NE(status.find(boxes[0]), std::string::npos) << status;

  // Emptied first, so that the numbers read next can only come from this second trigger.
  QApplication::clipboard()->clear();
  copy->trigger();
  const std::vector<long double> copied =
      testing::NumbersIn(QApplication::clipboard()->text().toStdString());
  const common::testing::EfcTaps want = testing::ReadMirroredEfc();
  ASSERT_EQ(copied.size(), 62u);
  // The file's 17 places allow an error of half a unit, 0.5e-17; the relative term covers the
  // copied text's own rounding. 62 taps are order 61 plus one.
  for (std::size_t n = 0; n < copied.size(); ++n)
    EXPECT_TRUE(common::testing::NearL(copied[n], want.taps[n], 0.51e-17L + std::fabs(want.taps[n]) * 1e-20L)) << n;
}

}  // namespace
}  // namespace ppfdesign
