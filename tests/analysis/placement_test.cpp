// Where the analysis window opens, on an X server whose screen size the test
// is run with (1366x768 and 1600x1000): inside the screen's available
// geometry, beside the form when there is room, its place remembered per
// program; the pair view's three plots each at least 160 px tall.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/analysiswindow.h"
#include "qtview/mainwindow.h"
#include "shiftersim/program.h"

namespace {

using kit::AnalysisView;

// Members are destroyed in reverse order, so the window, which is built on *form, goes while the
// form still exists. Keep form declared first.
struct Opened {
  std::unique_ptr<common::ui::Form> form;
  std::unique_ptr<qtview::MainWindow> window;
  qtview::AnalysisWindow* analysis = nullptr;
};

Opened Open(const qtview::ProgramSpec& spec) {
  Opened o;
  // A default-constructed QSettings takes its application name from here, so this comes before any
  // window is made.
  QCoreApplication::setApplicationName(QString::fromStdString(spec.name));
  o.form = spec.createForm();
  o.window = std::make_unique<qtview::MainWindow>(*o.form, spec);
  o.window->Form().RunHandler([&o] { o.form->Create(); });
  o.window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
  o.analysis = o.window->OpenAnalysis();
  EXPECT_TRUE(o.analysis && QTest::qWaitForWindowExposed(o.analysis));
  o.analysis->WaitIdle(20000);
  // Handles events still queued, so that callers read settled geometry.
  QApplication::processEvents();
  return o;
}

class AnalysisPlacement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, which must therefore outlive this function;
    // hence the statics.
    static int argc = 1;
    static char name[] = "analysis_placement_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    settings_ = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  }
  static inline QApplication* app_ = nullptr;
  static inline QTemporaryDir* settings_ = nullptr;
};

TEST_F(AnalysisPlacement, EveryProgramsWindowOpensInsideTheScreenBesideTheForm) {
  const qtview::ProgramSpec specs[] = {flatdesign::DesignerProgram(flatdesign::Program::Tarnwell),
                                       flatdesign::DesignerProgram(flatdesign::Program::Bracklow),
                                       ppfdesign::QuenmoorSpec(), shiftersim::DrevantaProgram()};
  for (const qtview::ProgramSpec& spec : specs) {
    // FIR_SCREEN only labels failures; the geometry checked comes from the screen itself.
    SCOPED_TRACE(spec.name + " on " + qgetenv("FIR_SCREEN").toStdString());
    QSettings().clear();
    Opened o = Open(spec);
    const QRect available = o.window->screen()->availableGeometry();
    const QRect form = o.window->frameGeometry(), analysis = o.analysis->frameGeometry();
    SCOPED_TRACE(testing::Message() << "form " << form.x() << "," << form.y() << " " << form.width() << "x"
                                    << form.height() << ", analysis " << analysis.x() << "," << analysis.y() << " "
                                    << analysis.width() << "x" << analysis.height());
    EXPECT_TRUE(available.contains(analysis));
    // Room for a readable window (400 x 360) on some side of the form.
    const bool room = available.right() - form.right() >= 408 || form.left() - available.left() >= 408 ||
                      available.bottom() - form.bottom() >= 368 || form.top() - available.top() >= 368;
    // Each limit is the readable size plus 8 px: a form ending at x = 900 on a screen whose last
    // column is 1365 leaves 465, enough for 408. With no such side, overlap is accepted.
    if (room) {
      EXPECT_FALSE(analysis.intersects(form));
    }
    if (spec.pairInput) {
      o.analysis->ShowView(AnalysisView::Pair);
      QApplication::processEvents();
      for (QChart* c : o.analysis->findChildren<QChart*>()) {
        // The search can also return charts not on show, and the impulse response is exempt from
        // the minimum height.
        if (c->isVisible() && c->title() != "Impulse response") {
          EXPECT_GE(c->plotArea().height(), 160) << c->title().toStdString();
        }
      }
    }
  }
}

TEST_F(AnalysisPlacement, APlaceAndSizeMovedToAreRememberedPerProgram) {
  const auto spec = flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  QSettings().clear();
  QRect moved;
  {
    // The enclosing block destroys these windows before the second opening, which therefore starts
    // from new objects.
    Opened o = Open(spec);
    const QRect available = o.analysis->screen()->availableGeometry();
    moved = QRect(available.topLeft() + QPoint(20, 30), QSize(620, 450));
    // resize sets the size without the frame while move places the frame's corner, so the checks
    // below compare size() and frameGeometry().topLeft() respectively.
    o.analysis->resize(moved.size());
    o.analysis->move(moved.topLeft());
    QApplication::processEvents();
    // The X server answers moves and resizes asynchronously; this keeps the event loop running for
    // their notifications.
    QTest::qWait(50);
  }
  Opened again = Open(spec);
  EXPECT_EQ(again.analysis->frameGeometry().topLeft(), moved.topLeft());
  EXPECT_EQ(again.analysis->size(), moved.size());
  // Another program has its own place.
  Opened other = Open(ppfdesign::QuenmoorSpec());
  // Tarnwell's place is already stored by now, so a place shared between programs would put this
  // window on the same corner.
  EXPECT_NE(other.analysis->frameGeometry().topLeft(), moved.topLeft());
}

}  // namespace
