// The main window under a real X server: status bar, picture save, keyboard,
// resize and a background run with Cancel.
#include "qtview/mainwindow.h"

#include <gtest/gtest.h>

#include "common/messages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QClipboard>
#include <QImage>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <fstream>
#include <thread>

#include "common/numtext.h"
#include "qtview/app.h"
#include "qtview/canvasimage.h"
#include "qtview/testing.h"
#include "common/testsupport.h"

namespace {

using namespace common::ui;

// A designer in small: Button1 writes "k-su.efc" (synchronously, or as
// background work that runs cycle after cycle until it is stopped).
class FakeDesigner : public Form {
 public:
  // The flag picks what Button1 does: a design that is complete when click() returns, or a run
  // that goes on until it is stopped.
  explicit FakeDesigner(bool background) {
    caption = "Fake";
    rect = {0, 0, 400, 300};
    ScrollBox1 = Add<ScrollBox>("ScrollBox1", {0, 0, 250, 280});
    // Larger than its 250 x 280 box in both directions, so the picture scrolls.
    Image1 = Add<Image>("Image1", {0, 0, 300, 400}, ScrollBox1);
    // The edits and the button lie right of the picture box and the label lies below it; the
    // resize test relies on this layout.
    Edit1 = Add<Edit>("Edit1", {300, 20, 60, 20});
    Edit1->text = "7";
    Edit2 = Add<Edit>("Edit2", {300, 50, 60, 20});
    Edit2->readOnly = true;
    Button1 = Add<Button>("Button1", {300, 80, 75, 25});
    Button1->caption = "design";
    Button1->onClick = [this, background] { background ? Background() : Design(); };
    Label1 = Add<Label>("Label1", {10, 285, 0, 0});
    Label1->caption = "credit";
  }
  void Design() {
    const int n = common::StrToInt(Edit1->text);
    // A refusal leaves before the file, the dot and the counter, so a zero changes nothing but
    // shows a message.
    if (n == 0) return ShowMessage("refused: zero");
    std::ofstream("k-su.efc") << n << "\n";
    // The dot lies on the diagonal at the number entered: the default 7 marks (7, 7), which the
    // picture test looks up.
    Image1->canvas.SetPixel(n, n, common::kRed);
    ++designs;
  }
  void Background() {
    // The first function is the work, which draws, reports and watches for a stop. The second runs
    // at the end, is told whether the run was stopped, and sets the result field.
    RunInBackground(
        [this](RunControl& run) {
          // The loop has no end of its own: a stop request is its one way out, so a test that
          // starts a run must also cancel it.
          for (int cycle = 1; !run.StopRequested(); ++cycle) {
            // The remainder keeps x within the image's width of 300. Dots start at x = 1, so the
            // third cycle marks (3, 5), the pixel the test waits for.
            Image1->canvas.SetPixel(cycle % 300, 5, common::kRed);
            // Drawing alone does not show the dot; publishing hands the picture over while the run
            // goes on.
            run.PublishPictures();
            run.Report("cycle " + std::to_string(cycle));
            // A short pause per cycle gives the window time to handle events and keeps the reports
            // from flooding it.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          // Stands after the loop, so a stopped run writes it too.
          std::ofstream("monitor.txt") << "cycles\n";
        },
        [this](bool stopped) {
          // Skipped on a stop, which is how the test tells a cancelled run from a finished one by
          // its files.
          if (!stopped) std::ofstream("k-su.efc") << "done\n";
          Edit2->text = stopped ? "stopped" : "done";
        });
  }
  ScrollBox* ScrollBox1;
  Image* Image1;
  Edit* Edit1;
  Edit* Edit2;
  Button* Button1;
  Label* Label1;
  int designs = 0;
};

qtview::ProgramSpec Spec() {
  qtview::ProgramSpec spec;
  spec.name = "fake";
  // The names the status bar may report as written; both are relative to the working folder.
  spec.outputFiles = {"k-su.efc", "monitor.txt"};
  // Gives the text shown after the bar in the status line, "order 7" for the default edit. The
  // cast needs the form to be a FakeDesigner.
  spec.figures = [](const Form& f) -> std::optional<common::Message> {
    return common::Message(common::msg::kVerbatim, {"order " + static_cast<const FakeDesigner&>(f).Edit1->text});
  };
  return spec;
}

// The scratch folder is set up first, so the relative file names in the tests land in it.
class MainWindowTest : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    qtview::testing::App();
  }
};

TEST_F(MainWindowTest, StatusBarNamesTheFolderAndTheFigures) {
  FakeDesigner form(false);
  const auto spec = Spec();
  qtview::MainWindow window(form, spec);
  window.show();
  qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"))->click();
  // Taken before the folder changes below, because currentPath() follows the process.
  const QString expected = "Wrote k-su.efc in " + QDir::currentPath() + "  |  order 7";
  EXPECT_EQ(window.StatusText(), expected);
  // A second folder: the next design writes there and says so.
  std::filesystem::create_directory("other");
  window.SetWorkingFolder("other");
  // The form writes with a relative name, so the window has to move the process's own working
  // folder and not just its label. Dir() still names the scratch folder, which makes the new file
  // Dir()/other/k-su.efc.
  EXPECT_EQ(window.FolderText(), "Folder: " + QDir::currentPath());
  qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"))->click();
  EXPECT_TRUE(std::filesystem::exists(Dir() / "other" / "k-su.efc"));
  EXPECT_TRUE(window.StatusText().contains(QDir(QString::fromStdString((Dir() / "other").string())).absolutePath()));
}

// The room beside is the screen's width less the window's. It is used from 280 up and capped at
// 640: 1920 - 920 = 1000 gives 640, and 1366 - 920 = 446 gives 446. With 1080 - 1000 = 80 the dock
// goes below, where 1890 - 700 leaves plenty. In the last row 1280 - 1010 = 270 is too narrow and
// the window is taller than the screen, so it goes beside at 280.
TEST(AnalysisDockPlace, BesideWhereTheScreenHasRoomElseBelowElseBesideAllTheSame) {
  struct Case {
    const char* name;
    QSize window;
    QRect available;
    qtview::DockPlace expected;
  } cases[] = {
      {"a wide screen: beside, as wide as wanted", {920, 700}, {0, 0, 1920, 1050}, {Qt::RightDockWidgetArea, 640}},
      {"a laptop: beside, in the room there is", {920, 700}, {0, 0, 1366, 740}, {Qt::RightDockWidgetArea, 446}},
      {"just readable beside", {1086, 700}, {0, 0, 1366, 740}, {Qt::RightDockWidgetArea, 280}},
      {"a tall screen: below", {1000, 700}, {0, 0, 1080, 1890}, {Qt::BottomDockWidgetArea, 480}},
      {"drevanta at 150 %: beside, narrow", {972, 708}, {0, 0, 1280, 720}, {Qt::RightDockWidgetArea, 308}},
      {"no room anywhere: beside all the same", {1010, 780}, {0, 0, 1280, 690}, {Qt::RightDockWidgetArea, 280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qtview::DockPlace placed = qtview::AnalysisDockPlace(c.window, c.available);
    EXPECT_EQ(placed.area, c.expected.area);
    EXPECT_EQ(placed.extent, c.expected.extent);
  }
}

TEST_F(MainWindowTest, TheStatusBarSaysWhatAnOpenBoxSaysAndThatCopyPictureCopied) {
  FakeDesigner form(false);
  // Zero makes Design refuse with a message and write no file.
  form.Edit1->text = "0";
  auto spec = Spec();
  // Names the control whose picture CopyPicture puts on the clipboard.
  spec.pictureControl = "Image1";
  qtview::MainWindow window(form, spec);
  window.show();
  window.Form().Refresh();
  QString whileOpen;
  QTimer timer;
  timer.setInterval(20);
  // The modal box holds up click() until it is closed, so a timer reads the status text meanwhile
  // and then closes the box. Ticks before the box opens find no modal widget and do nothing.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      whileOpen = window.StatusText();
      box->done(QMessageBox::Ok);
    }
  });
  timer.start();
  // Returns only once the timer has closed the box; by then the status has moved on from the
  // message to the result.
  qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"))->click();
  timer.stop();
  EXPECT_EQ(whileOpen, "refused: zero");
  EXPECT_EQ(window.StatusText(), "No file written.");
  window.CopyPicture();
  EXPECT_EQ(window.StatusText(), "Copied the picture.");
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(MainWindowTest, SavedPictureHasTheCanvasPixels) {
  FakeDesigner form(false);
  const auto spec = Spec();
  qtview::MainWindow window(form, spec);
  form.Design();
  window.SavePicture("window.png");
  qtview::SaveCanvasPng(form.Image1->canvas, "batch.png");
  // Compares the files byte for byte, so saving from the window and saving the canvas directly
  // must give the same PNG.
  EXPECT_EQ(common::testing::ReadFile("window.png"), common::testing::ReadFile("batch.png"));
  QImage saved("window.png");
  EXPECT_EQ(saved.pixel(7, 7) & 0xffffff, 0xff0000u);
}

TEST_F(MainWindowTest, EnterInAnEditDesignsOrRunsItsOwnHandler) {
  FakeDesigner form(false);
  const auto spec = Spec();
  qtview::MainWindow window(form, spec);
  window.show();
  auto* edit = qobject_cast<QLineEdit*>(window.Form().WidgetFor("Edit1"));
  // Edit1 has no handler of its own yet, so Return starts the design.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(form.designs, 1);
  int returns = 0;
  // Set after the window was built, so the handler has to be looked up when the key is pressed. It
  // replaces the design: the counter stays at 1.
  form.Edit1->onReturn = [&] { ++returns; };
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(form.designs, 1);
  // Tab passes over the read-only field.
  EXPECT_EQ(window.Form().WidgetFor("Edit2")->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

TEST_F(MainWindowTest, ResizeGrowsThePictureBoxAndMovesWhatIsRightOfIt) {
  FakeDesigner form(false);
  const auto spec = Spec();
  qtview::MainWindow window(form, spec);
  window.show();
  QWidget& client = window.Form();
  EXPECT_EQ(client.size(), QSize(400, 300));
  // The declared size is also the smallest, so controls can move outwards but never closer than
  // designed.
  EXPECT_EQ(client.minimumSize(), QSize(400, 300));
  window.resize(window.width() + 100, window.height() + 50);
  // The new size reaches the controls through events, which have to be handled before the geometry
  // is read.
  QApplication::processEvents();
  EXPECT_EQ(client.size(), QSize(500, 350));
  // The box takes all the growth, 250 + 100 by 280 + 50. What is right of it moves by 100 and
  // keeps its y; the label below moves by 50 and keeps its x.
  EXPECT_EQ(client.findChild<QWidget*>("ScrollBox1")->geometry(), QRect(0, 0, 350, 330));
  EXPECT_EQ(client.findChild<QWidget*>("Edit1")->pos(), QPoint(400, 20));
  EXPECT_EQ(client.findChild<QWidget*>("Button1")->pos(), QPoint(400, 80));
  EXPECT_EQ(client.findChild<QWidget*>("Label1")->pos(), QPoint(10, 335));
}

// Waits, handling events, until `done` or 2 s; returns the milliseconds taken.
template <class F>
qint64 WaitFor(F done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  // A timeout also returns normally, so callers check the condition again afterwards.
  return t.elapsed();
}

TEST_F(MainWindowTest, BackgroundRunShowsProgressAndCancelStopsIt) {
  FakeDesigner form(true);
  auto spec = Spec();
  // Does nothing when called; the test needs the export action to be there and enabled, not to
  // export.
  spec.exportCoefficients = [](Form&, QWidget*) {};
  qtview::MainWindow window(form, spec);
  window.show();
  auto* button = qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"));
  auto* cancel = window.findChild<QPushButton*>("cancelButton");
  // What reads or writes the design waits while a run goes on.
  const std::vector<QAction*> designActions = {window.findChild<QAction*>("actionExport"),
                                               window.findChild<QAction*>("actionSavePicture"),
                                               window.findChild<QAction*>("actionCopyPicture")};
  for (QAction* a : designActions) {
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
  QElapsedTimer clock;
  clock.start();
  button->click();
  // The text comes from run.Report, so this waits for the first cycle to reach the status bar.
  const qint64 toProgress = WaitFor([&] { return window.StatusText().startsWith("cycle"); });
  ASSERT_TRUE(window.StatusText().startsWith("cycle")) << window.StatusText().toStdString();
  // Inputs are locked during the run, so it cannot be started twice or have its numbers changed
  // under it.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(window.Form().WidgetFor("Edit1")->isEnabled());
  EXPECT_TRUE(cancel->isVisible());
  for (QAction* a : designActions) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  // The red dots reach the screen while the run goes on.
  WaitFor([&] {
    return (qobject_cast<QLabel*>(window.Form().WidgetFor("Image1"))->pixmap().toImage().pixel(3, 5) & 0xffffff) ==
           0xff0000u;
  });
  EXPECT_EQ(qobject_cast<QLabel*>(window.Form().WidgetFor("Image1"))->pixmap().toImage().pixel(3, 5) & 0xffffff,
            0xff0000u);
  clock.restart();
  cancel->click();
  // Cancel only asks for a stop; the run ends when its loop next checks, so idleness has to be
  // waited for.
  const qint64 toIdle = WaitFor([&] { return !window.Form().Running(); });
  EXPECT_FALSE(window.Form().Running());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(cancel->isVisible());
  for (QAction* a : designActions) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  // The end function set the model; the next check makes sure the widget followed without a
  // Refresh from the test.
  EXPECT_EQ(form.Edit2->text, "stopped");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Form().WidgetFor("Edit2"))->text(), "stopped");
  EXPECT_TRUE(std::filesystem::exists("monitor.txt"));
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
  // monitor.txt is written after the loop even on a stop and k-su.efc is not, so the status must
  // name the first alone.
  EXPECT_TRUE(window.StatusText().startsWith("Cancelled. Wrote monitor.txt in ")) << window.StatusText().toStdString();
  std::printf("click to first progress: %lld ms; cancel to idle: %lld ms\n", static_cast<long long>(toProgress),
              static_cast<long long>(toIdle));
  // The figures are printed for the record; the bound only catches a window
  // that froze (a loaded two-core machine must not fail this test).
  EXPECT_LT(toProgress, 2000);
  EXPECT_LT(toIdle, 2000);
  // Esc stops a run as Cancel does.
  window.activateWindow();
  // A window becomes active some time after the request, so the test waits for it before it sends
  // a key.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Starts a second run on the same form and window, so the first cancel must have left both ready
  // for use.
  button->click();
  WaitFor([&] { return window.StatusText().startsWith("cycle"); });
  QTest::keyClick(&window, Qt::Key_Escape);
  WaitFor([&] { return !window.Form().Running(); });
  EXPECT_FALSE(window.Form().Running());
  EXPECT_EQ(form.Edit2->text, "stopped");
}

}  // namespace
