#include "qtview/analysiswindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QWheelEvent>
#include <cmath>

namespace {

using kit::AnalysisView;
using common::f80;

// The window on a display: a design of 1001 taps, then a wheel turn over the
// middle of the magnitude plot must bring a curve computed off the UI thread
// for the narrower range, at two points per pixel.
TEST(AnalysisWindowOnScreen, WheelZoomRecomputesTheMagnitudeForTheVisibleRange) {
  int argc = 1;
  char name[] = "analysiswindow_window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  kit::AnalysisInput in;
  in.program = "bracklow";
  in.symmetry = kit::TapSymmetry::Odd;
  in.taps.assign(1001, 0);
  for (int k = 1; k <= 500; k += 2) {
    const f80 value = 2 / (common::kPi * k);  // ideal 90-degree taps, odd distances only
    in.taps[500 + k] = value;
    in.taps[500 - k] = -value;
  }
  in.passband = {{0.05L, 0.45L}};

  qtview::AnalysisWindow window;
  window.resize(1000, 700);
  window.show();
  window.SetDesign(in);
  ASSERT_TRUE(window.WaitIdle(10000));
  const auto before = window.MagnitudeCurve();
  EXPECT_EQ(static_cast<double>(before.f0), 0);
  EXPECT_EQ(static_cast<double>(before.f1), 0.5);

  QChartView* view = nullptr;
  for (auto* v : window.findChildren<QChartView*>())
    if (v->chart() == window.ChartOf(AnalysisView::Magnitude)) view = v;
  ASSERT_TRUE(view);
  const QPointF middle = view->chart()->plotArea().center();
  QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  ASSERT_TRUE(window.WaitIdle(10000));

  const auto after = window.MagnitudeCurve();
  EXPECT_GT(after.generation, before.generation);
  EXPECT_GT(after.f0, 0);
  EXPECT_LT(after.f1, 0.5L);
  EXPECT_NEAR(static_cast<double>(after.f1 - after.f0), 0.4, 0.01);
  EXPECT_EQ(after.points, kit::CurvePoints(static_cast<int>(view->chart()->plotArea().width())));
  auto* series = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
  ASSERT_TRUE(series);
  ASSERT_EQ(series->count(), after.points);
  EXPECT_EQ(series->at(0).x(), static_cast<double>(after.f0));
  EXPECT_EQ(series->at(after.points - 1).x(), static_cast<double>(after.f1));
  const int i = after.points / 2;
  const auto grid = kit::FrequencyGrid(after.f0, after.f1, after.points);
  EXPECT_EQ(series->at(i).y(),
            static_cast<double>(std::fabs(kit::Amplitude(in.taps, in.symmetry, grid[i]))));
}

}  // namespace
