#include "qtview/analysiswindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QMouseEvent>
#include <QScreen>
#include <QImage>
#include <QWheelEvent>
#include <cmath>

#include "kit/envelope.h"

namespace {

using common::f80;
using kit::AnalysisView;

// Ideal 90-degree taps of 1001 taps: hundreds of ripples in the magnitude.
kit::AnalysisInput LargeDesign() {
  kit::AnalysisInput in;
  in.program = "bracklow";
  in.phase = common::CoefPhase::Shift90;
  in.taps.assign(1001, 0);
  // Fills an antisymmetric set around the centre tap 500: k = 1 puts 2 / pi, about 0.637, at 501
  // and its negative at 499. The last odd distance is 499, so taps 0 and 1000 stay zero, as do the
  // centre and all even distances.
  for (int k = 1; k <= 500; k += 2) {
    const f80 value = 2 / (common::kPi * k);  // odd distances only
    in.taps[500 + k] = value;
    in.taps[500 - k] = -value;
  }
  in.passband = {{0.05L, 0.45L}};
  return in;
}

class AnalysisWindowOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static because QApplication refers to them for as long as it lives.
    static int argc = 1;
    static char name[] = "analysiswindow_window_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    settings_ = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  }
  // Finds the widget that shows a view's chart, since events go to widgets and not to charts. The
  // result is null when no view holds the chart, so callers assert on it before use.
  QChartView* ViewOf(qtview::AnalysisWindow& window, AnalysisView v) {
    for (auto* view : window.findChildren<QChartView*>())
      if (view->chart() == window.ChartOf(v)) return view;
    return nullptr;
  }
  void Mouse(QChartView* view, QEvent::Type type, QPointF at) {
    // A move is sent with no button held, so it counts as hovering and not as dragging. For a
    // press the left button is both the cause and held; for a release it is the cause but no
    // longer held, as Qt reports it.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // A chart view is a scroll area and gets its mouse events through its viewport. sendEvent
    // returns after the handlers ran, so tests can look at the result at once.
    QApplication::sendEvent(view->viewport(), &event);
  }
  void Wheel(QChartView* view, QPointF at, int delta) {
    // The pixel delta stays empty and the turn is given as an angle in eighths of a degree: 120 is
    // one notch of an ordinary wheel.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
  static inline QApplication* app_ = nullptr;
  static inline QTemporaryDir* settings_ = nullptr;
};

// A wheel turn over the middle of the magnitude plot brings a curve computed
// off the UI thread for the narrower range: with 1001 taps still the
// envelope of its dense samples, one column per pixel; turned back out, the
// zoom stops at the design's range.
TEST_F(AnalysisWindowOnScreen, WheelZoomRecomputesTheVisibleRangeAndStopsAtTheDesignsRange) {
  const kit::AnalysisInput in = LargeDesign();
  qtview::AnalysisWindow window;
  window.resize(1000, 700);
  window.show();
  window.SetDesign(in);
  ASSERT_TRUE(window.WaitIdle(10000));
  const auto before = window.MagnitudeCurve();
  EXPECT_EQ(static_cast<double>(before.f0), 0);
  EXPECT_EQ(static_cast<double>(before.f1), 0.5);

  QChartView* view = ViewOf(window, AnalysisView::Magnitude);
  ASSERT_TRUE(view);
  const QPointF middle = view->chart()->plotArea().center();
  // One notch inward is expected to keep 0.8 of the width, from 0.5 down to 0.4. As the mouse is
  // at the middle, both ends move in, which the checks on f0 and f1 rely on.
  Wheel(view, middle, 120);
  ASSERT_TRUE(window.WaitIdle(10000));
  const auto after = window.MagnitudeCurve();
  EXPECT_GT(after.generation, before.generation);
  EXPECT_GT(after.f0, 0);
  EXPECT_LT(after.f1, 0.5L);
  EXPECT_NEAR(static_cast<double>(after.f1 - after.f0), 0.4, 0.01);
  EXPECT_TRUE(after.envelope);
  EXPECT_EQ(after.columns, static_cast<int>(view->chart()->plotArea().width()));
  // Repeats the window's calculation step by step: the same sample frequencies, the absolute gain
  // at each, then one envelope column per pixel. With identical inputs the line must agree
  // exactly, so no tolerance is used.
  const auto samples = kit::CurveSamples(after.f0, after.f1, in.taps.size(), after.columns).frequencies;
  EXPECT_EQ(window.Samples(AnalysisView::Magnitude), samples);
  std::vector<f80> gains;
  for (f80 f : samples) gains.push_back(std::fabs(kit::Amplitude(in.taps, in.phase, f)));
  const auto line = kit::EnvelopeLine(kit::PixelEnvelope(samples, gains, after.f0, after.f1, after.columns));
  auto* series = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
  ASSERT_TRUE(series);
  ASSERT_EQ(series->count(), static_cast<int>(line.size()));
  for (int i = 0; i < series->count(); i += 37) {
    EXPECT_EQ(series->at(i).x(), static_cast<double>(line[i].first));
    EXPECT_EQ(series->at(i).y(), static_cast<double>(line[i].second));
  }

  // Twelve notches out against one in, and 200 pixels right of the middle, so the range would pass
  // the design's limits unevenly if nothing held it. Both ends must still land exactly on 0 and
  // 0.5.
  for (int turn = 0; turn < 12; ++turn) Wheel(view, middle + QPointF(200, 0), -120);
  ASSERT_TRUE(window.WaitIdle(10000));
  EXPECT_EQ(static_cast<double>(window.MagnitudeCurve().f0), 0);
  EXPECT_EQ(static_cast<double>(window.MagnitudeCurve().f1), 0.5);

  // Far in, the true curve at two points per pixel.
  window.SetMagnitudeRange(0.2L, 0.201L);
  // The fastest term of this design repeats about every 1/499 = 0.002 in frequency, so a range
  // 0.001 wide holds about half a ripple.
  ASSERT_TRUE(window.WaitIdle(10000));
  EXPECT_FALSE(window.MagnitudeCurve().envelope);
  EXPECT_EQ(window.MagnitudeCurve().points, kit::CurvePoints(window.MagnitudeCurve().columns));
}

// The window on the screen, its curves painted on Qt's thread pool as the
// programs paint them, and painted by Qt Charts on the UI thread: the same
// pixels where the X server holds them, for quantised taps over the views
// and zoomed in.
TEST_F(AnalysisWindowOnScreen, PooledPaintingShowsThePlainPixels) {
  struct Case {
    const char* name;
    AnalysisView view;
    const char* bits;
    f80 f0, f1;  // the zoom, none when equal
  } cases[] = {{"magnitude, 12 bits", AnalysisView::Magnitude, "12", 0, 0},
               {"magnitude zoomed, 20 bits", AnalysisView::Magnitude, "20", 0.1L, 0.15L},
               {"ripple, 16 bits", AnalysisView::Ripple, "16", 0, 0},
               {"ripple zoomed, 8 bits", AnalysisView::Ripple, "8", 0.2L, 0.22L},
               {"taps, 12 bits", AnalysisView::Taps, "12", 0, 0}};
  kit::AnalysisInput in = LargeDesign();
  in.designRipple = 1e-3L;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage shown[2];
    for (bool onPool : {false, true}) {
      qtview::AnalysisWindow window;
      window.SetPaintedOnPool(onPool);
      window.resize(1000, 700);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      window.SetDesign(in);
      ASSERT_EQ(window.SetWordLength(c.bits), "");
      window.ShowView(c.view);
      ASSERT_TRUE(window.WaitIdle(20000));
      if (c.f1 > c.f0) {
        if (c.view == AnalysisView::Magnitude) {
          window.SetMagnitudeRange(c.f0, c.f1);
        } else {
          window.SetRippleRange(c.f0, c.f1);
        }
        ASSERT_TRUE(window.WaitIdle(20000));
      }
      QTest::qWait(100);
      shown[onPool] = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(shown[onPool].size(), window.size() * window.devicePixelRatio());
    }
    int differ = 0;
    for (int y = 0; y < shown[0].height(); ++y)
      for (int x = 0; x < shown[0].width(); ++x) differ += shown[0].pixel(x, y) != shown[1].pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// The cursor: a marker on the computed point nearest the mouse with a
// readout of 7 significant digits, gone when the mouse leaves or the tab
// changes; a click pins it, and the pins belong to their view.
TEST_F(AnalysisWindowOnScreen, CursorSnapsReadsClearsAndPins) {
  kit::AnalysisInput in = LargeDesign();
  qtview::AnalysisWindow window;
  window.resize(1000, 700);
  window.show();
  // Mapping a value to a pixel needs the laid-out plot, so the window has to be on the screen
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.SetDesign(in);
  ASSERT_TRUE(window.WaitIdle(10000));
  QChartView* view = ViewOf(window, AnalysisView::Magnitude);
  ASSERT_TRUE(view);

  const QPointF at = view->chart()->mapToPosition(QPointF(0.1234, 0.5));
  Mouse(view, QEvent::MouseMove, at);
  const QString text = window.ReadoutText();
  ASSERT_FALSE(text.isEmpty());
  const auto& samples = window.Samples(AnalysisView::Magnitude);
  // Taken back from the position that was sent and not from 0.1234, so the expected sample is the
  // one nearest the mouse itself.
  const f80 wanted = view->chart()->mapToValue(at).x();
  const auto nearest = *std::min_element(samples.begin(), samples.end(), [&](f80 a, f80 b) {
    return std::fabs(a - wanted) < std::fabs(b - wanted);
  });
  const f80 g = std::fabs(kit::Amplitude(in.taps, in.phase, nearest));
  EXPECT_TRUE(text.startsWith(QString("f %1 fs").arg(static_cast<double>(nearest), 0, 'g', 7))) << text.toStdString();
  // The two blanks after the number matter: without them a gain of 1.2 would also match a readout
  // of 1.23.
  EXPECT_TRUE(text.contains(QString("gain %1  ").arg(QString::fromStdString(kit::GainReadoutText(g))))) << text.toStdString();
  EXPECT_TRUE(text.contains(" dB")) << text.toStdString();

  Mouse(view, QEvent::MouseButtonPress, at);
  Mouse(view, QEvent::MouseButtonRelease, at);
  // Had the click started a zoom, its new curve would be in place after this wait, so the range
  // check below cannot pass too early.
  ASSERT_TRUE(window.WaitIdle(10000));
  ASSERT_EQ(window.Pins(AnalysisView::Magnitude).size(), 1);
  EXPECT_EQ(window.Pins(AnalysisView::Magnitude)[0], text);
  EXPECT_EQ(window.MagnitudeCurve().f1, 0.5L);  // the click did not zoom

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  EXPECT_TRUE(window.ReadoutText().isEmpty());

  // Brings the readout back, so that the change of tab is what clears it in the next check.
  Mouse(view, QEvent::MouseMove, at);
  EXPECT_FALSE(window.ReadoutText().isEmpty());
  window.ShowView(AnalysisView::Taps);
  EXPECT_TRUE(window.ReadoutText().isEmpty());
  EXPECT_TRUE(window.Pins(AnalysisView::Taps).isEmpty());
  EXPECT_EQ(window.Pins(AnalysisView::Magnitude).size(), 1);
}

}  // namespace
