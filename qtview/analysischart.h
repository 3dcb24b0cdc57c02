// What every view of the response analysis draws with: a chart view that
// zooms, reports the mouse and pins; 1-2-5 category axes; the series styles;
// the points a curve is drawn with (its per-pixel envelope when it has more
// features than pixels, clipped near the visible range); and the gains of
// every curve a frequency view shows, on one grid. Only the analysis views
// include this.
#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "kit/analysis.h"
#include "kit/envelope.h"
#include "qtview/analysiswindow.h"

class QAbstractSeries;
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace qtview::chartbase {

using common::f80;

// A chart view that zooms the frequency axis with the wheel (never beyond
// the design's range), returns to the whole band on a double click, reports
// the value under the mouse, its leaving, and a click (a press and release
// at one place, which pins a marker instead of zooming).
class AnalysisChartView : public QChartView {
 public:
  struct Hooks {
    std::function<void()> reset;
    std::function<void(double)> hover;
    std::function<void()> leave;
    std::function<void(double)> click;
    std::function<std::pair<double, double>()> bounds;  // the x range the wheel keeps to
  };
  AnalysisChartView(QChart* chart, Hooks hooks);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Hooks hooks_;
  QPointF pressed_;
};

inline const QColor kQuantColour(200, 40, 40);
inline const QColor kComparedColours[kMaxComparedTaps] = {QColor(30, 90, 200), QColor(0, 140, 0),
                                                          QColor(170, 90, 0), QColor(130, 40, 160)};

// A 1-2-5 axis (kit/ticks.h) at `align`, attached to `first`; its ticks
// follow its range.
QValueAxis* AddAxis(QChart* chart, QAbstractSeries* first, Qt::Alignment align, const QString& title);
void Attach(QAbstractSeries* s, QValueAxis* x, QValueAxis* y);
// Square, close-fitting charts: the plots get the height. The right margin
// holds half the frequency axis's last label, which sits on the plot's edge.
inline constexpr int kRightMargin = 16;
void Compact(QChart* chart);
QLineSeries* Line(QChart* chart, const QString& name, QColor colour, Qt::PenStyle style = Qt::SolidLine);
QScatterSeries* Dots(QChart* chart, const QString& name, QColor colour, double size);
// A series left out of the legend (its marker hidden, and the property
// kNoLegend set, which the window's own legend reads).
inline constexpr const char* kNoLegend = "noLegend";
void HideFromLegend(QChart* chart, QAbstractSeries* s);
void ShowInLegend(QAbstractSeries* s);

// 20 log10(gain), -400 for a gain of 0.
double Db(f80 gain);
// Seven significant digits (or `digits`), as the readouts and tables show them.
QString Sig(f80 v, int digits = 7);
// The index of the grid value nearest to x (the grid ascending, not empty).
std::size_t Nearest(const std::vector<f80>& grid, f80 x);

// The points a curve is drawn with: its envelope over `columns` pixel
// columns of [f0, f1] (fs units), or the samples themselves, x scaled by k.
// Values are clipped to a band around the visible range [lo, hi].
QList<QPointF> Drawn(const std::vector<f80>& f, const std::vector<f80>& y, bool envelope, f80 f0, f80 f1, int columns,
                     double k, double lo, double hi);
// The pen of an envelope (solid, lighter for the overlays) or of a plain curve.
void ShowAs(QXYSeries* s, bool envelope);

// Gains of every curve a frequency view shows (each less `subtract`): the
// exact taps and the quantised ones on the design's grid, each compared
// design on a grid of its own, sized by its own length.
struct CurveSet {
  f80 f0 = 0, f1 = 0;
  kit::CurveGrid grid;
  std::vector<f80> exact;
  std::vector<f80> quant;
  std::vector<kit::CurveGrid> comparedGrids;
  std::vector<std::vector<f80>> compared;
};

// Over `bands` (fs units, ascending) for a plot `width` pixels wide.
// `extra`: frequencies the samples must hold besides the grid's (the refined
// extremes of the ripple, so that every peak is drawn at its full height).
// A long compared file is evaluated by kit::GridGains (a transform, its
// curve pixel for pixel the plain sum's) under `evaluation`.
CurveSet ComputeCurves(const kit::AnalysisInput& input, const std::vector<ComparedTaps>& compared,
                       const std::vector<std::pair<f80, f80>>& bands, int width, f80 subtract,
                       std::vector<f80> extra = {}, const common::Evaluation& evaluation = {});

}  // namespace qtview::chartbase
