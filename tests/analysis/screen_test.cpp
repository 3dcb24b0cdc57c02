// The four programs on a laptop's screen, on an X server of the size the
// test is run with (1366x768, and 1920x1080 at 150 %): every window inside
// the screen's available geometry, the analysis docked beside the form and
// never over it, its place remembered unless that would hide the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/analysiswindow.h"
#include "qtview/mainwindow.h"
#include "qtview/settings.h"
#include "qtview/testing.h"
#include "shiftersim/program.h"

namespace {

using kit::AnalysisView;

struct Opened {
  std::unique_ptr<common::ui::Form> form;
  std::unique_ptr<qtview::MainWindow> window;
  qtview::AnalysisWindow* analysis = nullptr;
};

// As the program entry opens it: the remembered place, then shown; the
// main button clicked once (drevanta has none: its start draws).
Opened Open(const qtview::ProgramSpec& spec) {
  Opened o;
  QCoreApplication::setApplicationName(QString::fromStdString(spec.name));
  qtview::SetSettingsProgram(QString::fromStdString(spec.name));
  o.form = spec.createForm();
  o.window = std::make_unique<qtview::MainWindow>(*o.form, spec);
  o.window->Form().RunHandler([&o] { o.form->Create(); });
  o.window->RestorePlace();
  o.window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
  if (auto* button = o.window->findChild<QPushButton*>(QString::fromStdString(spec.mainButton))) {
    qtview::testing::CaptureMessageBoxes([&] {
      button->click();
      QElapsedTimer t;
      t.start();
      while (o.window->Form().Running() && t.elapsed() < 60000) QTest::qWait(20);
    });
  }
  o.analysis = o.window->OpenAnalysis();
  EXPECT_TRUE(o.analysis && QTest::qWaitForWindowExposed(o.analysis));
  o.analysis->WaitIdle(20000);
  QTest::qWait(50);
  return o;
}

QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

const qtview::ProgramSpec& SpecOf(int i) {
  static const qtview::ProgramSpec specs[] = {flatdesign::DesignerProgram(flatdesign::Program::Tarnwell),
                                              flatdesign::DesignerProgram(flatdesign::Program::Bracklow),
                                              ppfdesign::QuenmoorSpec(), shiftersim::DrevantaProgram()};
  return specs[i];
}

class OnTheScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "analysis_screen_test";
    static char* argv[] = {name, nullptr};
    config_ = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    app_ = new QApplication(argc, argv);
  }
  void SetUp() override { QFile::remove(qtview::SettingsPath()); }
  static inline QApplication* app_ = nullptr;
  static inline QTemporaryDir* config_ = nullptr;
};

TEST_F(OnTheScreen, EveryWindowInsideTheScreenTheAnalysisBesideTheForm) {
  for (int i = 0; i < 4; ++i) {
    const qtview::ProgramSpec& spec = SpecOf(i);
    SCOPED_TRACE(spec.name + " on " + qgetenv("FIR_SCREEN").toStdString());
    QFile::remove(qtview::SettingsPath());
    Opened o = Open(spec);
    const QRect available = o.window->screen()->availableGeometry();
    const QRect frame = o.window->frameGeometry();
    const QWidget* form = o.window->centralWidget();
    auto* dock = o.window->findChild<QDockWidget*>("analysisDock");
    ASSERT_NE(dock, nullptr);
    SCOPED_TRACE("window " + Text(frame) + ", form " + Text(Global(form)) + ", dock " + Text(Global(dock)) +
                 ", screen " + Text(available));
    EXPECT_TRUE(available.contains(frame));
    EXPECT_LE(o.window->minimumSizeHint().width(), available.width());
    EXPECT_LE(o.window->minimumSizeHint().height(), available.height());
    EXPECT_LE(o.window->minimumWidth(), available.width());
    EXPECT_LE(o.window->minimumHeight(), available.height());
    EXPECT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->isFloating());
    EXPECT_TRUE(available.contains(Global(dock)));
    EXPECT_FALSE(Global(dock).intersects(Global(form)));
    // The form keeps its declared size inside the scroll area; where the
    // screen is wide enough for the form and a readable dock, it is whole.
    const QWidget& client = o.window->Form();
    EXPECT_EQ(client.size().expandedTo(client.minimumSize()), client.size());
    const int room = available.width() - (client.minimumWidth() + (frame.width() - o.window->width()));
    if (room >= 320) {
      EXPECT_GE(form->width(), client.minimumWidth());
    }
    if (spec.pairInput) {
      o.analysis->ShowView(AnalysisView::Pair);
      QApplication::processEvents();
      for (QChart* c : o.analysis->findChildren<QChart*>())
        if (c->isVisible() && c->title() != o.analysis->tr("Impulse response")) {
          EXPECT_GE(c->plotArea().height(), 160) << c->title().toStdString();
        }
    }
  }
}

TEST_F(OnTheScreen, ARememberedPlaceComesBackUnlessItHidesTheForm) {
  const qtview::ProgramSpec& spec = SpecOf(0);
  {
    Opened o = Open(spec);
    auto* dock = o.window->findChild<QDockWidget*>("analysisDock");
    o.window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    QTest::qWait(50);
    o.window->close();
  }
  {
    Opened again = Open(spec);
    auto* dock = again.window->findChild<QDockWidget*>("analysisDock");
    EXPECT_EQ(again.window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(dock->isFloating());
    // Floated over the form and left there.
    dock->setFloating(true);
    dock->move(Global(again.window->centralWidget()).topLeft() + QPoint(20, 20));
    QTest::qWait(50);
    again.window->close();
  }
  Opened third = Open(spec);
  auto* dock = third.window->findChild<QDockWidget*>("analysisDock");
  EXPECT_FALSE(dock->isFloating());
  EXPECT_FALSE(Global(dock).intersects(Global(third.window->centralWidget())));
}

TEST_F(OnTheScreen, ViewResponseAnalysisShowsAndHidesTheDock) {
  Opened o = Open(SpecOf(2));
  auto* dock = o.window->findChild<QDockWidget*>("analysisDock");
  auto* action = o.window->findChild<QAction*>("actionAnalysis");
  ASSERT_TRUE(dock && action);
  EXPECT_TRUE(action->isChecked());
  action->trigger();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(action->isChecked());
  action->trigger();
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(o.window->Analysis(), o.analysis);
}

}  // namespace
