// The real window under X: caption, picture and the scroll bar's effect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include <QLabel>
#include <QTableWidget>
#include <QDialog>
#include "qtview/exportdialog.h"
#include "qtview/formwindow.h"
#include "qtview/testing.h"
#include "common/message.h"
#include "common/messages.h"
#include "common/testsupport.h"
#include "shiftersim/exportaction.h"
#include "shiftersim/mainform.h"

namespace shiftersim {
namespace {

// The platform's conversion error as the Japanese window words it.
std::string NotIntegerJapanese(const char* typed) {
  // Rendering from the shared message rather than a copied string keeps the tests valid when the
  // wording changes; the typed text becomes part of the expected message.
  return common::Render(common::Message(common::msg::kNotInteger, {common::MessageArg::Typed(typed)}),
                        common::Language::Japanese);
}

// The simulator's window as a user opens it: the form created, the window
// shown.
class DrevantaWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget, and the form is created before the
    // window is built on it.
    qtview::testing::App();
    form.Create();
    window = std::make_unique<qtview::FormWindow>(form);
    window->show();
  }
  // Declared before the window, so it is destroyed after it: members go in reverse order.
  TForm1 form;
  std::unique_ptr<qtview::FormWindow> window;
};

TEST_F(DrevantaWindow, OpensAndFollowsTheScrollBar) {
  qtview::FormWindow& w = *window;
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

  // A copy, not a reference: the scroll redraws this same canvas, and a reference would compare it
  // with itself.
  const common::Canvas before = form.Image1->canvas;
  // The value change runs the form's handler inside the call, so a message box it raised would be
  // collected here.
  const auto boxes = qtview::testing::CaptureMessageBoxes([&] { bar->setValue(-90); });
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

TEST_F(DrevantaWindow, BadAngleShowsTheErrorAndStaysUsable) {
  qtview::FormWindow& w = *window;
  auto* edit = qobject_cast<QLineEdit*>(w.WidgetFor("Edit3"));
  ASSERT_NE(edit, nullptr);
  // Typed as a user would (insert counts as an edit, setText would not).
  edit->selectAll();
  edit->insert("abc");
  ASSERT_EQ(form.Edit3->text, "abc");
  // The button's name ends in its item index, so this click selects index 1, as checked below.
  auto* square = w.findChild<QRadioButton*>("RadioGroup1_item1");
  ASSERT_NE(square, nullptr);
  const auto boxes = qtview::testing::CaptureMessageBoxes([&] { square->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  // A search, not an equality, so the box may put other text around the error.
  EXPECT_NE(boxes[0].find(NotIntegerJapanese("abc")), std::string::npos) << boxes[0];
  // The selection stays although the redraw failed on the angle, which is why the traces are
  // empty.
  EXPECT_EQ(form.RadioGroup1->itemIndex, 1);
  EXPECT_TRUE(form.Traces().empty());
  auto* bar = qobject_cast<QScrollBar*>(w.WidgetFor("ScrollBar1"));
  ASSERT_NE(bar, nullptr);
  // The bar still stands at 0, so 12 is a real change and is signalled. The handler overwrites
  // "abc" with "12" before the angle is read, and the redraw again yields all 301 steps.
  bar->setValue(12);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(form.Traces().size(), 301u);
}

// Compares columns 0 to 719 and rows 380 to 576, the part of the picture a new angle redraws. It
// returns at the first difference; a false result means the whole band was compared.
bool BottomBandChanged(const common::Canvas& before, const common::Canvas& after) {
  for (int x = 0; x < 720; ++x)
    for (int y = 380; y < 577; ++y)
      if (after.Pixel(x, y) != before.Pixel(x, y)) return true;
  return false;
}

// Selecting everything first makes the insert replace the old text: "45" over "0" leaves "45", not
// "045".
void Type(QLineEdit* edit, const char* text) {
  edit->selectAll();
  edit->insert(text);
}

TEST_F(DrevantaWindow, EnterInEdit3AppliesTheTypedAngle) {
  qtview::FormWindow& w = *window;
  auto* bar = qobject_cast<QScrollBar*>(w.WidgetFor("ScrollBar1"));
  auto* edit = qobject_cast<QLineEdit*>(w.WidgetFor("Edit3"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(edit, nullptr);
  // Typed text, bar position and text after Enter; beyond the bar whole turns
  // are taken off.
  const struct {
    const char* typed;
    // Always within -180 to 180: 400 - 360 = 40, -190 + 360 = 170, 540 - 360 = 180. The order of
    // the cases matters, since each must change the band left by the one before: 180 follows 170,
    // not -180, whose mix is the same.
    int position;
    const char* shown;
  } cases[] = {{"45", 45, "45"}, {"-180", -180, "-180"}, {"400", 40, "40"}, {"-190", 170, "170"}, {"540", 180, "180"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const common::Canvas before = form.Image1->canvas;
    Type(edit, c.typed);
    const auto boxes = qtview::testing::CaptureMessageBoxes([&] { QTest::keyClick(edit, Qt::Key_Return); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form.ScrollBar1->position, c.position);
    EXPECT_EQ(bar->value(), c.position);
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_TRUE(BottomBandChanged(before, form.Image1->canvas));
    // This point lies in the top band, which Enter must leave alone.
    EXPECT_EQ(form.Image1->canvas.Pixel(300, 100), before.Pixel(300, 100));
  }
  // Enter again at the same angle draws the same picture.
  const common::Canvas at180 = form.Image1->canvas;
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(BottomBandChanged(at180, form.Image1->canvas));

  Type(edit, "4.5");
  const auto boxes = qtview::testing::CaptureMessageBoxes([&] { QTest::keyClick(edit, Qt::Key_Return); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(NotIntegerJapanese("4.5")), std::string::npos) << boxes[0];
  // The rejected text leaves the bar where the last case, 540, put it.
  EXPECT_EQ(form.ScrollBar1->position, 180);
}

TEST_F(DrevantaWindow, ArrowsStepOneDegreeAndPagesFifteen) {
  qtview::FormWindow& w = *window;
  auto* bar = qobject_cast<QScrollBar*>(w.WidgetFor("ScrollBar1"));
  auto* edit = qobject_cast<QLineEdit*>(w.WidgetFor("Edit3"));
  ASSERT_NE(bar, nullptr);
  // Masked because the policy may hold other focus bits too. The key clicks below go straight to
  // the bar, so they would not show that Tab can reach it.
  EXPECT_EQ(bar->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
  const common::Canvas before = form.Image1->canvas;
  // The position runs 0, 1, 0, -1, then 14 after a page of 15 up, and back to -1.
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(form.ScrollBar1->position, 1);
  EXPECT_EQ(edit->text(), "1");
  EXPECT_TRUE(BottomBandChanged(before, form.Image1->canvas));
  QTest::keyClick(bar, Qt::Key_Left);
  QTest::keyClick(bar, Qt::Key_Left);
  EXPECT_EQ(form.ScrollBar1->position, -1);
  QTest::keyClick(bar, Qt::Key_PageUp);
  EXPECT_EQ(form.ScrollBar1->position, 14);
  QTest::keyClick(bar, Qt::Key_PageDown);
  EXPECT_EQ(form.ScrollBar1->position, -1);
  EXPECT_EQ(edit->text(), "-1");
}

using DrevantaExport = common::testing::InScratchDir;

TEST_F(DrevantaExport, DialogWritesTheChosenFormatAndShowsTheFigures) {
  qtview::testing::App();
  QWidget parent;
  std::string summary;
  // The timer's function just returns when it finds no export dialog; this flag turns that into a
  // failure.
  bool dialogSeen = false;
  // Fills in the dialog as a user would once it is open, then OK.
  QTimer::singleShot(50, [&] {
    auto* dialog = dynamic_cast<qtview::ExportDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialogSeen = true;
    dialog->SelectFormat(kit::ExportFormat::Csv);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Given without an extension; the file is expected as shifter.csv, after the chosen format.
    name->setText("shifter");
    dialog->QuantizeField()->setText("12");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its override protected
  });
  // The result box: the file, then the pair's figures as a table.
  QStringList labels;
  QString written;
  // Repeats every 20 ms because the moment the result box opens is not known beforehand.
  QTimer result;
  result.setInterval(20);
  QObject::connect(&result, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    // The export dialog is modal too, so the object name keeps this poll from closing it.
    if (!box || box->objectName() != "exportSummary") return;
    for (auto* label : box->findChildren<QLabel*>()) written += label->text() + "\n";
    if (auto* table = box->findChild<QTableWidget*>("exportTable"))
      for (int r = 0; r < table->rowCount(); ++r) labels << table->verticalHeaderItem(r)->text();
    static_cast<QDialog*>(box)->accept();
  });
  // Both timers must be running before the export starts, because they answer its dialogs from
  // within that call.
  result.start();
  ExportFromWindow(&parent);
  result.stop();
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(written.contains("shifter.csv")) << written.toStdString();
  EXPECT_TRUE(labels.contains("zeroPhase: deviation")) << labels.join("|").toStdString();
  EXPECT_TRUE(labels.contains("shift90: quantisation cost (dB)")) << labels.join("|").toStdString();
  const std::string csv = common::testing::ReadFile("shifter.csv");
  // Searching backwards from position 0 can match only at the start, so this checks the header and
  // that the first row is numbered 0.
  EXPECT_EQ(csv.rfind("n,u,v,u_csd,v_csd\n0,", 0), 0u) << csv.substr(0, 40);
  // One header line and 70 rows, as many as the filters have taps, each ended by a newline.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 71);
}

}  // namespace
}  // namespace shiftersim
