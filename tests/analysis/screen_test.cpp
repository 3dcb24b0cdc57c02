// The four programs on a laptop's screen, on an X server of the size the
// test is run with (1366x768, and 1920x1080 at 150 %): every window inside
// the screen's available geometry, the analysis docked beside the form and
// never over it, its place remembered unless that would hide the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QDockWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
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

// The window is built on *form, so it is declared after it and thus destroyed first. `analysis` is
// not owned here and stays null when Open is told not to open the analysis.
struct Opened {
  std::unique_ptr<common::ui::Form> form;
  std::unique_ptr<qtview::MainWindow> window;
  qtview::AnalysisWindow* analysis = nullptr;
};

// As the program entry opens it: the remembered place, then shown; the
// main button clicked once (drevanta has none: its start draws).
Opened Open(const qtview::ProgramSpec& spec, bool analysis = true) {
  Opened o;
  // Both names are set before the window is made and RestorePlace runs, so that they are in force
  // when the remembered place is looked up.
  QCoreApplication::setApplicationName(QString::fromStdString(spec.name));
  qtview::SetSettingsProgram(QString::fromStdString(spec.name));
  o.form = spec.createForm();
  o.window = std::make_unique<qtview::MainWindow>(*o.form, spec);
  o.window->Form().RunHandler([&o] { o.form->Create(); });
  // Ahead of show(), so the window first appears where it was left.
  o.window->RestorePlace();
  o.window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
  // The button is found by its object name; a program without one gets a null pointer and skips
  // the run.
  if (auto* button = o.window->findChild<QPushButton*>(QString::fromStdString(spec.mainButton))) {
    // The wait is inside the capture as well, so that a message box raised while the run is still
    // going is caught too. Each qWait keeps the event loop turning, for at most 60 s.
    qtview::testing::CaptureMessageBoxes([&] {
      button->click();
      QElapsedTimer t;
      t.start();
      while (o.window->Form().Running() && t.elapsed() < 60000) QTest::qWait(20);
    });
  }
  QTest::qWait(20);
  if (!analysis) return o;
  o.analysis = o.window->OpenAnalysis();
  EXPECT_TRUE(o.analysis && QTest::qWaitForWindowExposed(o.analysis));
  // First the figures are waited for, then the event loop gets 50 ms, so that the callers measure
  // a settled layout.
  o.analysis->WaitIdle(20000);
  QTest::qWait(50);
  return o;
}

// The widget's rectangle in screen coordinates, without any window frame. Widgets with different
// parents, such as the dock and the form, can only be compared this way.
QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// For the failure traces: a rectangle at (10, 20), 300 wide and 200 high, reads "10,20 300x200".
std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The tests rely on this order: 0 to 2 are the designers, which have a table of figures, and 3 is
// drevanta. The array is static, so the returned reference stays valid; `i` must be 0 to 3.
const qtview::ProgramSpec& SpecOf(int i) {
  static const qtview::ProgramSpec specs[] = {flatdesign::DesignerProgram(flatdesign::Program::Tarnwell),
                                              flatdesign::DesignerProgram(flatdesign::Program::Bracklow),
                                              ppfdesign::QuenmoorSpec(), shiftersim::DrevantaProgram()};
  return specs[i];
}

class OnTheScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    config_ = new QTemporaryDir;
    // Set before the application is created, so that the programs' settings go to the temporary
    // folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qtview::testing::App();
  }
  // Each test starts with no remembered place. Within a test the file stays, which the test of the
  // remembered place depends on.
  void SetUp() override { QFile::remove(qtview::SettingsPath()); }
  static inline QTemporaryDir* config_ = nullptr;
};

TEST_F(OnTheScreen, EveryWindowInsideTheScreenTheAnalysisBesideTheForm) {
  for (int i = 0; i < 4; ++i) {
    const qtview::ProgramSpec& spec = SpecOf(i);
    SCOPED_TRACE(spec.name + " on " + qgetenv("FIR_SCREEN").toStdString());
    // SetUp runs once for the whole loop, so the settings are removed again ahead of each program.
    QFile::remove(qtview::SettingsPath());
    Opened o = Open(spec);
    const QRect available = o.window->screen()->availableGeometry();
    // With the window manager's frame, since the title bar and borders must be on the screen as
    // well.
    const QRect frame = o.window->frameGeometry();
    const QWidget* form = o.window->centralWidget();
    auto* dock = o.window->findChild<QDockWidget*>("analysisDock");
    ASSERT_NE(dock, nullptr);
    SCOPED_TRACE("window " + Text(frame) + ", form " + Text(Global(form)) + ", dock " + Text(Global(dock)) +
                 ", screen " + Text(available));
    EXPECT_TRUE(available.contains(frame));
    // A window cannot be made smaller than its minimum, whether that comes from the layout (the
    // hint) or was set outright, so both have to fit the screen.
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
    // expandedTo takes the larger of each dimension, so this holds only if neither is below the
    // minimum: 700x500 against a minimum of 640x520 gives 700x520 and fails.
    EXPECT_EQ(client.size().expandedTo(client.minimumSize()), client.size());
    // (A form taller than the screen has its vertical scroll bar beside it.)
    const auto* scroll = qobject_cast<const QScrollArea*>(form);
    ASSERT_NE(scroll, nullptr);
    const int bar = client.minimumHeight() > scroll->viewport()->height()
                        ? scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll)
                        : 0;
    // What the screen has left beside a whole form and the window's borders. With 1366 available,
    // a form of 900 and borders of 2, room is 464, so the form must be whole; with less than 280
    // plus the scroll bar it may be scrolled sideways.
    const int room = available.width() - (client.minimumWidth() + (frame.width() - o.window->width()));
    if (room >= 280 + bar) {
      EXPECT_GE(scroll->viewport()->width(), client.minimumWidth());
    }
    if (spec.pairInput) {
      o.analysis->ShowView(AnalysisView::Pair);
      // Lets the layout follow the change of view before the plots are measured.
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
    // Moved away from where it opened, so that finding it at the bottom next time shows that the
    // place was remembered.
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
    // 20 pixels inside the form's corner, so the floating dock is certain to cover part of it when
    // the window closes.
    dock->move(Global(again.window->centralWidget()).topLeft() + QPoint(20, 20));
    QTest::qWait(50);
    again.window->close();
  }
  Opened third = Open(spec);
  auto* dock = third.window->findChild<QDockWidget*>("analysisDock");
  // This time the place must not come back: the dock is in the window again and clear of the form.
  EXPECT_FALSE(dock->isFloating());
  EXPECT_FALSE(Global(dock).intersects(Global(third.window->centralWidget())));
}

TEST_F(OnTheScreen, ViewResponseAnalysisShowsAndHidesTheDock) {
  Opened o = Open(SpecOf(2));
  auto* dock = o.window->findChild<QDockWidget*>("analysisDock");
  auto* action = o.window->findChild<QAction*>("actionAnalysis");
  ASSERT_TRUE(dock && action);
  // Open has already opened the analysis, so the action starts out checked and the first trigger
  // hides the dock.
  EXPECT_TRUE(action->isChecked());
  action->trigger();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(action->isChecked());
  action->trigger();
  EXPECT_TRUE(dock->isVisible());
  // Hiding and showing keeps the same analysis window; it is not built anew.
  EXPECT_EQ(o.window->Analysis(), o.analysis);
}

// What a text needs to be drawn whole in a cell or list row of `view`.
int Needed(const QWidget* view, const QString& text) {
  // Qt's styles leave this margin on both sides of an item's text. With a metric of 2 it is 3, and
  // a text 50 pixels wide needs 56.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return view->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

TEST_F(OnTheScreen, NoNumberIsCutInTheFiguresThePinsOrTheStatusBar) {
  for (int i = 0; i < 3; ++i) {  // the three designers: a table of figures each
    const qtview::ProgramSpec& spec = SpecOf(i);
    SCOPED_TRACE(spec.name + " on " + qgetenv("FIR_SCREEN").toStdString());
    Opened o = Open(spec);
    // Set before measuring, so that the quantised figures are in the table too.
    ASSERT_EQ(o.analysis->SetWordLength("16"), "");
    ASSERT_TRUE(o.analysis->WaitIdle(20000));
    QTest::qWait(50);
    auto* table = o.analysis->findChild<QTableWidget*>("figures");
    ASSERT_NE(table, nullptr);
    // Cells without an item are skipped below, so a missing figure would pass the width checks
    // unnoticed; the count catches it.
    int cells = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
      EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c)) << "header " << c;
      for (int r = 0; r < table->rowCount(); ++r)
        if (const QTableWidgetItem* item = table->item(r, c)) {
          ++cells;
          EXPECT_GE(table->columnWidth(c), Needed(table, item->text())) << item->text().toStdString();
        }
    }
    EXPECT_EQ(cells, 14);  // 7 rows of exact and quantised figures, the word length's own included
    // The table scrolls as far as its last column.
    const QScrollBar* bar = table->horizontalScrollBar();
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) columns += table->columnWidth(c);
    // The bar's maximum plus the viewport's width is the furthest pixel that can be scrolled into
    // view: columns of 420 in a viewport of 300 need a maximum of at least 120. This holds only
    // while the bar counts pixels, not columns.
    EXPECT_GE(bar->maximum() + table->viewport()->width(), columns);

    // A pin shows its values whole, and a new word length reads it again
    // without resizing the chart.
    QWidget* chart = o.analysis->ChartOf(AnalysisView::Magnitude)->scene()->views().value(0);
    ASSERT_NE(chart, nullptr);
    o.analysis->ShowView(AnalysisView::Magnitude);
    o.analysis->PinAt(AnalysisView::Magnitude, 0.1);
    QTest::qWait(50);
    // Taken after pinning, so that the comparison below sees only what the new word length does.
    const QSize chartSize = chart->size();
    auto* pins = o.analysis->findChild<QListWidget*>("pins");
    ASSERT_NE(pins, nullptr);
    ASSERT_EQ(pins->count(), 1);
    const QString before = pins->item(0)->text();
    EXPECT_GE(pins->visualItemRect(pins->item(0)).width(), Needed(pins, before)) << before.toStdString();
    EXPECT_GE(pins->horizontalScrollBar()->maximum() + pins->viewport()->width(),
              pins->visualItemRect(pins->item(0)).width());
    ASSERT_EQ(o.analysis->SetWordLength("8"), "");
    ASSERT_TRUE(o.analysis->WaitIdle(20000));
    QTest::qWait(50);
    ASSERT_EQ(pins->count(), 1);
    // The pin is still the only one, but its text must have changed: it was read again at 8 bits,
    // not left with the values for 16.
    EXPECT_NE(pins->item(0)->text(), before);
    EXPECT_EQ(chart->size(), chartSize);
  }
}

TEST_F(OnTheScreen, TheStatusBarShowsTheFiguresWholeAtTheDefaultWidth) {
  for (int i = 0; i < 3; ++i) {
    const qtview::ProgramSpec& spec = SpecOf(i);
    SCOPED_TRACE(spec.name + " on " + qgetenv("FIR_SCREEN").toStdString());
    // In a folder of a long name, as a user's documents folder may be.
    QTemporaryDir deep(QDir::tempPath() + "/a-long-folder-name-as-a-users-documents-folder-may-have-XXXXXX");
    // The working folder belongs to the whole process. It is changed before Open, so that the
    // window starts in the long-named folder, and put back at the end of each round, before `deep`
    // is destroyed and removes that folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(deep.path());
    Opened o = Open(spec, false);
    auto* status = o.window->findChild<QLabel*>("statusText");
    ASSERT_NE(status, nullptr);
    const QString whole = o.window->StatusText();
    // The separator is five characters long, hence join + 5 below: in "abc  |  def" join is 3 and
    // the rest starts at 8. The assertion also demands some text before the separator.
    const qsizetype join = whole.indexOf("  |  ");
    ASSERT_GT(join, 0) << whole.toStdString();
    SCOPED_TRACE("shown: " + status->text().toStdString());
    EXPECT_EQ(status->toolTip(), whole);
    // Only the part before the first separator may be shortened; what follows must be shown in
    // full, and the tooltip holds the whole text.
    EXPECT_TRUE(status->text().endsWith(whole.mid(join + 5)));
    // Measured against the space inside the label's margins, since a label would cut off a longer
    // text without changing what text() returns.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width());
    auto* folder = o.window->findChild<QLabel*>("statusFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->toolTip(), o.window->FolderText());
    QDir::setCurrent(previous);
  }
}

}  // namespace
