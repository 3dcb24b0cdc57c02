// quenmoor's main window under a display: View > Response analysis after a
// design shows that design's taps, follows the next design, and zooms.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kit/analysis.h"
#include "qtview/analysiswindow.h"
#include "qtview/mainwindow.h"
#include "qtview/testing.h"
#include "common/testsupport.h"
#include "ppfdesign/program.h"

namespace ppfdesign {
namespace {

using ProgramWindowTest = common::testing::InScratchDir;

TEST_F(ProgramWindowTest, ResponseAnalysisOpensOnTheDesignFollowsTheNextAndZooms) {
  qtview::testing::App();
  const qtview::ProgramSpec spec = QuenmoorSpec();
  std::unique_ptr<common::ui::Form> form = spec.createForm();
  qtview::MainWindow window(*form, spec);
  window.Form().RunHandler([&] { form->Create(); });
  window.show();
  auto* open = window.findChild<QAction*>("actionAnalysis");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());

  auto* button = qobject_cast<QPushButton*>(window.Form().WidgetFor("Button1"));
  EXPECT_TRUE(qtview::testing::CaptureMessageBoxes([&] { button->click(); }).empty());
  open->trigger();
  qtview::AnalysisWindow* analysis = window.Analysis();
  ASSERT_NE(analysis, nullptr);
  EXPECT_TRUE(analysis->isVisible());
  ASSERT_TRUE(analysis->WaitIdle(5000));
  const auto whole = analysis->MagnitudeCurve();
  EXPECT_EQ(whole.f0, 0);
  EXPECT_EQ(whole.f1, 0.5L);
  EXPECT_GT(whole.points, 100);

  // The gain at the top of the curve is that of the design's own taps.
  const auto taps = [&] { return AnalysisFor(static_cast<const TForm1&>(*form))->taps; };
  EXPECT_EQ(taps().size(), 61u);
  static_cast<TForm1&>(*form).Edit1->text = "120";
  window.Form().Refresh();
  EXPECT_TRUE(qtview::testing::CaptureMessageBoxes([&] { button->click(); }).empty());
  ASSERT_TRUE(analysis->WaitIdle(5000));
  EXPECT_EQ(taps().size(), 121u);
  EXPECT_GT(analysis->MagnitudeCurve().generation, whole.generation);
  // A second trigger hides the analysis, a third shows the same one again.
  open->trigger();
  EXPECT_FALSE(analysis->isVisible());
  open->trigger();
  EXPECT_TRUE(analysis->isVisible());
  EXPECT_EQ(window.Analysis(), analysis);

  analysis->SetMagnitudeRange(0.2L, 0.3L);
  ASSERT_TRUE(analysis->WaitIdle(5000));
  const auto zoomed = analysis->MagnitudeCurve();
  EXPECT_NEAR(static_cast<double>(zoomed.f0), 0.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(zoomed.f1), 0.3, 1e-12);
  EXPECT_GT(zoomed.points, 100);
}

}  // namespace
}  // namespace ppfdesign
