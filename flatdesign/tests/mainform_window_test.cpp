// The real windows under a display: the main window of each program, a
// design in the background with its progress, Cancel and status bar, the
// same results as batch mode, Enter, and Copy coefficients.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "qtview/formwindow.h"
#include "qtview/analysiswindow.h"
#include "qtview/mainwindow.h"
#include "qtview/testing.h"
#include "common/testsupport.h"
#include "flatdesign/batch.h"
#include "flatdesign/mainform.h"
#include "flatdesign/program.h"

namespace flatdesign {
namespace {

using common::testing::ReadFile;

class DesignerWindow : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    qtview::testing::App();
  }
};

// A program's main window as a user opens it: the form created in the
// window, the window shown.
struct OpenDesigner {
  explicit OpenDesigner(Program program) : form(program), spec(DesignerProgram(program)), window(form, spec) {
    window.Form().RunHandler([this] { form.Create(); });
    window.show();
  }
  TForm1 form;
  const qtview::ProgramSpec spec;
  qtview::MainWindow window;
};

// Waits, handling events, until `done` or 20 s; returns the milliseconds taken.
template <class F>
qint64 WaitFor(F done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 2);
  return t.elapsed();
}

QPushButton* Button(qtview::MainWindow& window, const char* name) {
  return qobject_cast<QPushButton*>(window.Form().WidgetFor(name));
}

// Clicks the design button and waits for the run to end, boxes closed with OK.
std::vector<std::string> Design(qtview::MainWindow& window) {
  return qtview::testing::CaptureMessageBoxes([&] {
    Button(window, "Button1")->click();
    WaitFor([&] { return !window.Form().Running(); });
  });
}

TEST_F(DesignerWindow, BothWindowsDesignWithTheirDefaultsAndSayWhereAndWhat) {
  struct Case {
    Program program;
    const char* caption;
    const char* figures;
  };
  // The figures in the window's language (Japanese: the tests install no
  // translator for Qt's own texts, so "Wrote" stays as written).
  const Case cases[] = {
      {Program::Tarnwell, "Tarnwell  奇数次平坦特性フィルタ係数設計ツール",
       "リップル 0.000321433、内部応答の阻止域ゲイン -69.8582 dB、通過域リップル 0.00279148 dB、6 サイクル"},
      {Program::Bracklow, "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール",
       "リップル 0.000676699、内部応答の阻止域ゲイン -63.3921 dB、通過域リップル 0.00587575 dB、5 サイクル"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    OpenDesigner open(c.program);
    TForm1& form = open.form;
    qtview::MainWindow& window = open.window;
    EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
    EXPECT_FALSE(window.Form().WidgetFor("Edit5")->isVisible());

    EXPECT_TRUE(Design(window).empty());
    ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
    EXPECT_EQ(window.StatusText().toStdString(),
              "Wrote k-su.efc, monitor.txt in " + QDir::currentPath().toStdString() + "  |  " + c.figures);
    // The picture shown is the canvas: the axis of the characteristic plot.
    const QImage shown = qobject_cast<QLabel*>(window.Form().WidgetFor("Image1"))->pixmap().toImage();
    EXPECT_EQ(shown.pixel(70, 700) & 0xffffff, common::kBlack);
    std::filesystem::remove("monitor.txt");
    std::filesystem::remove("k-su.efc");
  }
}

TEST_F(DesignerWindow, RefusalShowsItsMessageBox) {
  TForm1 form(Program::Tarnwell);
  qtview::FormWindow window(form);
  window.RunHandler([&form] { form.Create(); });
  window.show();
  // The radio group mirrors the edge as soon as it is clicked.
  window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
  EXPECT_EQ(form.Edit2->text, "0.05");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.WidgetFor("Edit2"))->text().toStdString(), "0.05");

  form.Edit1->text = "40";
  window.Refresh();
  EXPECT_EQ(qtview::testing::CaptureMessageBoxes(
                [&] { qobject_cast<QPushButton*>(window.WidgetFor("Button1"))->click(); }),
            std::vector<std::string>{"ｏｒｄｅｒの値は奇数として下さい。"});
  EXPECT_FALSE(std::filesystem::exists("monitor.txt"));
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
}

// The same design in the window (cycles on a worker thread) and in batch
// mode (inline): the same files, texts and picture, byte for byte.
TEST_F(DesignerWindow, WindowDesignEqualsBatchDesign) {
  struct Case {
    Program program;
    BatchInput settings;
  };
  const Case cases[] = {
      {Program::Tarnwell, {"99", "0.47", {}, false, false}},
      {Program::Tarnwell, {"39", "0.05", {}, true, false}},
      {Program::Bracklow, {"100", "0.02", {}, false, true}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index);
    const std::filesystem::path batchDir = Dir() / ("batch" + std::to_string(index));
    const std::filesystem::path windowDir = Dir() / ("window" + std::to_string(index++));
    std::filesystem::create_directories(batchDir);
    std::filesystem::create_directories(windowDir);

    std::filesystem::current_path(batchDir);
    TForm1 batch(c.program);
    batch.Create();
    ASSERT_EQ(RunBatch(batch, c.settings), 0);
    qtview::SaveCanvasPng(batch.Image1->canvas, "picture.png");

    std::filesystem::current_path(windowDir);
    OpenDesigner open(c.program);
    TForm1& form = open.form;
    qtview::MainWindow& window = open.window;
    // The selections as a user makes them, then the typed fields.
    if (c.settings.shift90) window.findChild<QRadioButton*>("RadioGroup1_item1")->click();
    if (c.settings.keepSideEndCoef) qobject_cast<QAbstractButton*>(window.Form().WidgetFor("CheckBox1"))->click();
    form.Edit1->text = *c.settings.order;
    form.Edit2->text = *c.settings.fpass;
    window.Form().Refresh();
    EXPECT_TRUE(Design(window).empty());
    ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
    window.SavePicture("picture.png");

    for (const char* file : {"k-su.efc", "monitor.txt", "picture.png"}) {
      SCOPED_TRACE(file);
      const std::string a = ReadFile(batchDir / file), b = ReadFile(windowDir / file);
      EXPECT_FALSE(a.empty());
      EXPECT_TRUE(a == b);
    }
    EXPECT_EQ(form.Memo1->lines, batch.Memo1->lines);
    EXPECT_EQ(form.Edit4->text, batch.Edit4->text);
    EXPECT_EQ(form.Edit5->text, batch.Edit5->text);
    std::filesystem::current_path(Dir());
  }
}

// Typing an order or an edge previews the fields in the analysis: the fast
// engine's design a short pause after the last key, marked as a preview; a
// refused field says why there, without a box; the button replaces the
// preview by the design it runs, and writes its files as ever.
TEST_F(DesignerWindow, TypingPreviewsTheFieldsInTheAnalysis) {
  OpenDesigner open(Program::Tarnwell);
  qtview::MainWindow& window = open.window;
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  qtview::AnalysisWindow* analysis = window.OpenAnalysis();
  ASSERT_NE(analysis, nullptr);
  using Shown = qtview::AnalysisWindow::Shown;
  const auto taps = [&] {
    analysis->ShowView(kit::AnalysisView::Taps);
    analysis->WaitIdle(20000);
    return analysis->Samples(kit::AnalysisView::Taps).size();
  };
  auto* order = qobject_cast<QLineEdit*>(window.Form().WidgetFor("Edit1"));
  order->setFocus();
  order->selectAll();
  std::vector<std::string> boxes = qtview::testing::CaptureMessageBoxes([&] {
    QTest::keyClicks(order, "59");
    WaitFor([&] { return analysis->ShownDesign() == Shown::Preview; });
  });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(analysis->ShownDesign(), Shown::Preview);
  EXPECT_EQ(taps(), 60u);
  EXPECT_FALSE(std::filesystem::exists("k-su.efc"));

  // An even order is refused: the reason stands above the views, no box.
  boxes = qtview::testing::CaptureMessageBoxes([&] {
    QTest::keyClick(order, Qt::Key_Backspace);
    QTest::keyClicks(order, "8");
    QTest::qWait(400);
  });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(analysis->ShownDesign(), Shown::Preview);
  const QString refusal = analysis->ShownNote();
  EXPECT_FALSE(refusal.isEmpty());
  EXPECT_NE(refusal, analysis->tr("Preview of the fields: the design has not run yet."));

  // Back to an odd order, then the button: the real design replaces the preview.
  QTest::keyClick(order, Qt::Key_Backspace);
  QTest::keyClicks(order, "7");
  WaitFor([&] { return analysis->ShownNote() != refusal; });
  EXPECT_EQ(taps(), 58u);
  EXPECT_TRUE(Design(window).empty());
  ASSERT_EQ(open.form.lastOutcome, ClickOutcome::Completed);
  EXPECT_EQ(analysis->ShownDesign(), Shown::Current);
  EXPECT_TRUE(analysis->ShownNote().isEmpty());
  EXPECT_EQ(taps(), 58u);
  EXPECT_TRUE(std::filesystem::exists("k-su.efc"));
}

TEST_F(DesignerWindow, EnterDesignsAndCopyCoefficientsGivesTheFullLengthTaps) {
  OpenDesigner open(Program::Bracklow);
  TForm1& form = open.form;
  qtview::MainWindow& window = open.window;
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.CopyCoefficients();
  EXPECT_EQ(window.StatusText(), "No coefficients yet: design first.");

  auto* edit = qobject_cast<QLineEdit*>(window.Form().WidgetFor("Edit3"));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  WaitFor([&] { return !window.Form().Running() && form.lastOutcome != ClickOutcome::None; });
  ASSERT_EQ(form.lastOutcome, ClickOutcome::Completed);
  ASSERT_TRUE(std::filesystem::exists("k-su.efc"));

  window.CopyCoefficients();
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // The default design drops the two zero end taps: order 36 listed as 34.
  const common::testing::EfcTaps expected = common::testing::MirrorEfc(ReadFile("k-su.efc"));
  ASSERT_EQ(expected.taps.size(), 35u);
  ASSERT_EQ(lines.size(), 35);
  for (int n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(n);
    const f80 tap = std::strtold(lines[n].toStdString().c_str(), nullptr);
    EXPECT_TRUE(common::testing::NearL(tap, expected.taps[static_cast<std::size_t>(n)], 6e-18L));
    if (expected.structuralZero[static_cast<std::size_t>(n)]) {
      EXPECT_EQ(lines[n], "0");
    }
  }
}

// Tarnwell's largest design: progress while it runs, the inputs disabled, and
// Cancel: the log keeps what was written, "k-su.efc" stays as it was.
TEST_F(DesignerWindow, LargestDesignShowsProgressAndCancelLeavesTheFiles) {
  std::ofstream("k-su.efc") << "an earlier design\n";
  OpenDesigner open(Program::Tarnwell);
  TForm1& form = open.form;
  qtview::MainWindow& window = open.window;
  form.Edit1->text = "499";
  form.Edit2->text = "0.49";
  window.Form().Refresh();
  auto* cancel = window.findChild<QPushButton*>("cancelButton");

  QElapsedTimer clock;
  clock.start();
  Button(window, "Button1")->click();
  const QString cycleWord = QStringLiteral("サイクル");
  const qint64 toProgress = WaitFor([&] { return window.StatusText().startsWith(cycleWord); });
  ASSERT_TRUE(window.StatusText().startsWith(cycleWord)) << window.StatusText().toStdString();
  EXPECT_FALSE(Button(window, "Button1")->isEnabled());
  EXPECT_FALSE(window.Form().WidgetFor("Edit1")->isEnabled());
  EXPECT_TRUE(cancel->isVisible());
  // Cycles take some 15 ms here and the window looks every 40 ms: any cycle
  // from the third on will do.
  const auto cycle = [&] {
    const QString text = window.StatusText();
    // "サイクル 7、偏差の幅 ...": the window speaks Japanese.
    return text.startsWith(QStringLiteral("サイクル ")) ? text.mid(5).section(QStringLiteral("、"), 0, 0).toInt() : -1;
  };
  WaitFor([&] { return cycle() >= 3 || !window.Form().Running(); });
  ASSERT_TRUE(window.Form().Running()) << window.StatusText().toStdString();
  EXPECT_TRUE(window.StatusText().contains(QStringLiteral("、偏差の幅 "))) << window.StatusText().toStdString();

  clock.restart();
  cancel->click();
  const qint64 toIdle = WaitFor([&] { return !window.Form().Running(); });
  ASSERT_FALSE(window.Form().Running());
  EXPECT_EQ(form.lastOutcome, ClickOutcome::Cancelled);
  EXPECT_TRUE(Button(window, "Button1")->isEnabled());
  EXPECT_EQ(ReadFile("k-su.efc"), "an earlier design\n");
  const std::string log = ReadFile("monitor.txt");
  EXPECT_NE(log.find("cycle-    3\r\n"), std::string::npos);
  EXPECT_EQ(log.find("DFT process"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  EXPECT_TRUE(window.StatusText().startsWith("Cancelled. Wrote monitor.txt in ")) << window.StatusText().toStdString();
  std::printf("Tarnwell 499/0.49: click to first progress %lld ms, cancel to idle %lld ms\n",
              static_cast<long long>(toProgress), static_cast<long long>(toIdle));
  // The figures are printed for the record; the bound only catches a window
  // that froze (a loaded two-core machine must not fail this test).
  EXPECT_LT(toProgress, 2000);
  EXPECT_LT(toIdle, 2000);
}

}  // namespace
}  // namespace flatdesign
