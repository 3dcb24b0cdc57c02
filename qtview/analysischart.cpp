#include "qtview/analysischart.h"

#include <limits>

#include "kit/gridgains.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "kit/envelope.h"
#include "kit/ticks.h"
#include "qtview/chartpainting.h"

namespace qtview::chartbase {

using common::CoefPhase;

AnalysisChartView::AnalysisChartView(QChart* chart, Hooks hooks) : QChartView(chart), hooks_(std::move(hooks)) {
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::RectangleRubberBand);
  setMouseTracking(true);
  // A dock beside a form on a laptop's screen may be narrow: the chart
  // shrinks with it rather than hold the dock wider than the screen allows.
  setMinimumWidth(200);
}

void AnalysisChartView::wheelEvent(QWheelEvent* event) {
  const double factor = event->angleDelta().y() > 0 ? 0.8 : 1.25;
  auto* axis = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
  if (!axis) return;
  const double at = chart()->mapToValue(event->position()).x();
  double lo = at - (at - axis->min()) * factor, hi = at + (axis->max() - at) * factor;
  if (hooks_.bounds) {
    const auto [bmin, bmax] = hooks_.bounds();
    if (hi - lo >= bmax - bmin) {
      lo = bmin, hi = bmax;
    } else if (lo < bmin) {
      hi += bmin - lo, lo = bmin;
    } else if (hi > bmax) {
      lo -= hi - bmax, hi = bmax;
    }
    // A range far below the resolution of the axis's numbers says nothing.
    if (hi - lo < (bmax - bmin) * 1e-9) return event->accept();
  }
  axis->setRange(lo, hi);
  event->accept();
}

void AnalysisChartView::mouseDoubleClickEvent(QMouseEvent*) {
  if (hooks_.reset) hooks_.reset();
}

void AnalysisChartView::mouseMoveEvent(QMouseEvent* event) {
  if (hooks_.hover) hooks_.hover(chart()->mapToValue(event->position()).x());
  QChartView::mouseMoveEvent(event);
}

void AnalysisChartView::leaveEvent(QEvent* event) {
  if (hooks_.leave) hooks_.leave();
  QChartView::leaveEvent(event);
}

void AnalysisChartView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->position();
  QChartView::mousePressEvent(event);
}

void AnalysisChartView::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = event->button() == Qt::LeftButton && (event->position() - pressed_).manhattanLength() < 4;
  // A click would end a rubber band of no size, which zooms: keep the ranges.
  std::vector<std::pair<QValueAxis*, std::pair<double, double>>> ranges;
  if (click)
    for (QAbstractAxis* a : chart()->axes())
      if (auto* v = qobject_cast<QValueAxis*>(a)) ranges.push_back({v, {v->min(), v->max()}});
  QChartView::mouseReleaseEvent(event);
  for (const auto& [axis, range] : ranges) axis->setRange(range.first, range.second);
  if (click && hooks_.click) hooks_.click(chart()->mapToValue(event->position()).x());
}

namespace {

// 1-2-5 ticks on the axis's range, zero among them when the range holds it,
// labels with the digits the step needs. A category axis whose labels sit on
// their values draws exactly these; a value axis would pick its own.
void Tick(QCategoryAxis* axis, int maxTicks) {
  // Changing the categories may move the range (Qt fits it to them): the
  // range is kept, and the change it signals does not come back here.
  if (axis->property("ticking").toBool()) return;
  axis->setProperty("ticking", true);
  const double lo = axis->min(), hi = axis->max();
  const kit::Ticks t = kit::NiceTicks(lo, hi, maxTicks);
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setStartValue(lo);
  for (double v : t.values) {
    const QString label = v == 0 ? QString("0") : QString::asprintf(t.labelFormat.c_str(), v);
    if (!axis->categoriesLabels().contains(label)) axis->append(label, v);
  }
  if (axis->min() != lo || axis->max() != hi) axis->setRange(lo, hi);
  axis->setProperty("ticking", false);
}

}  // namespace

QValueAxis* AddAxis(QChart* chart, QAbstractSeries* first, Qt::Alignment align, const QString& title) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setTitleText(title);
  chart->addAxis(axis, align);
  first->attachAxis(axis);
  const int maxTicks = align == Qt::AlignBottom ? 9 : 7;
  QObject::connect(axis, &QValueAxis::rangeChanged, axis, [axis, maxTicks] { Tick(axis, maxTicks); });
  Tick(axis, maxTicks);
  return axis;
}

void Attach(QAbstractSeries* s, QValueAxis* x, QValueAxis* y) {
  s->attachAxis(x);
  s->attachAxis(y);
}

void Compact(QChart* chart) {
  chart->setBackgroundRoundness(0);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setMargins(QMargins(6, 2, kRightMargin, 2));
}

QLineSeries* Line(QChart* chart, const QString& name, QColor colour, Qt::PenStyle style) {
  auto* s = new QLineSeries;
  s->setName(name);
  QPen pen(colour);
  pen.setWidthF(1.2);
  pen.setStyle(style);
  s->setPen(pen);
  AddSeriesPaintedOnPool(chart, s);
  return s;
}

QScatterSeries* Dots(QChart* chart, const QString& name, QColor colour, double size) {
  auto* s = new QScatterSeries;
  s->setName(name);
  s->setColor(colour);
  s->setBorderColor(colour);
  s->setMarkerSize(size);
  chart->addSeries(s);
  return s;
}

void HideFromLegend(QChart* chart, QAbstractSeries* s) {
  s->setProperty(kNoLegend, true);
  for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
}

void ShowInLegend(QAbstractSeries* s) { s->setProperty(kNoLegend, false); }

double Db(f80 gain) { return gain > 0 ? static_cast<double>(20 * std::log10(gain)) : -400.0; }

// The points a curve is drawn with: its envelope over `columns` pixel
// columns of [f0, f1], or the samples themselves, x scaled by k. Values are
// clipped to a band around the visible range [lo, hi]: a curve far off the
// plot (a quantised response against a ripple of 1e-8) would otherwise be
// stroked through millions of pixels outside it.
QList<QPointF> Drawn(const std::vector<f80>& f, const std::vector<f80>& y, bool envelope, f80 f0, f80 f1, int columns,
                     double k, double lo, double hi) {
  // Just beyond the plot's edges: a stroke that leaves the plot still leaves
  // it visibly, but is never rasterised far outside it.
  const double span = std::max(hi - lo, 1e-300);
  const double bottom = lo - 0.02 * span, top = hi + 0.02 * span;
  const auto clip = [&](f80 v) { return std::clamp(static_cast<double>(v), bottom, top); };
  QList<QPointF> points;
  if (envelope) {
    const auto line = kit::EnvelopeLine(kit::PixelEnvelope(f, y, f0, f1, columns));
    points.reserve(static_cast<qsizetype>(line.size()));
    for (const auto& [x, v] : line) points.append({static_cast<double>(x) * k, clip(v)});
  } else {
    points.reserve(static_cast<qsizetype>(f.size()));
    for (std::size_t i = 0; i < f.size() && i < y.size(); ++i)
      if (!std::isnan(y[i])) points.append({static_cast<double>(f[i]) * k, clip(y[i])});
  }
  return points;
}

// An envelope is a band of vertical strokes: drawn with a solid pen (a
// dashed one would be cut into tens of thousands of dashes, seconds of
// painting) in a lighter shade for the overlays, so the exact curve shows
// through; a plain curve keeps the pen it was made with.
void ShowAs(QXYSeries* s, bool envelope) {
  if (!s->property("plainPen").isValid()) s->setProperty("plainPen", QVariant::fromValue(s->pen()));
  QPen pen = s->property("plainPen").value<QPen>();
  if (envelope && pen.style() != Qt::SolidLine) {
    pen.setStyle(Qt::SolidLine);
    QColor c = pen.color();
    c.setAlpha(110);
    pen.setColor(c);
  }
  if (s->pen() != pen) s->setPen(pen);
}

QString Sig(f80 v, int digits) { return QString::number(static_cast<double>(v), 'g', digits); }

std::size_t Nearest(const std::vector<f80>& grid, f80 x) {
  const auto it = std::lower_bound(grid.begin(), grid.end(), x);
  if (it == grid.begin()) return 0;
  if (it == grid.end()) return grid.size() - 1;
  const std::size_t i = static_cast<std::size_t>(it - grid.begin());
  return x - grid[i - 1] <= grid[i] - x ? i - 1 : i;
}

namespace {

using Bands = std::vector<std::pair<f80, f80>>;

bool InBands(f80 f, const Bands& bands) {
  bool inside = false;
  for (const auto& [lo, hi] : bands) inside = inside || (f >= lo && f <= hi);
  return inside;
}

// Where a curve is evaluated: its grid merged with `extra` (both ascending),
// a frequency met twice taken once (the grid's), less what falls between
// bands; `known` the value at each from `onGrid` (the grid's values, when
// the grid was evaluated already), NaN where it is still to be summed.
struct Samples {
  std::vector<f80> frequencies, known;
};
Samples MergedSamples(const std::vector<f80>& grid, const std::vector<f80>& onGrid, std::span<const f80> extra,
                      const Bands& bands) {
  Samples s;
  std::size_t i = 0, j = 0;
  while (i < grid.size() || j < extra.size()) {
    const bool fromGrid = j == extra.size() || (i < grid.size() && grid[i] <= extra[j]);
    const f80 f = fromGrid ? grid[i] : extra[j];
    const f80 known = fromGrid && !onGrid.empty() ? onGrid[i] : std::numeric_limits<f80>::quiet_NaN();
    fromGrid ? ++i : ++j;
    if (!s.frequencies.empty() && s.frequencies.back() == f) continue;
    if (!InBands(f, bands)) continue;
    s.frequencies.push_back(f);
    s.known.push_back(known);
  }
  return s;
}

// The gains at the samples: the known ones as they are, the others each its
// plain sum.
std::vector<f80> FilledGains(const std::vector<f80>& taps, CoefPhase phase, Samples s) {
  std::vector<f80> missing;
  for (std::size_t k = 0; k < s.frequencies.size(); ++k)
    if (std::isnan(s.known[k])) missing.push_back(s.frequencies[k]);
  const std::vector<f80> summed = kit::Gains(taps, phase, missing);
  for (std::size_t k = 0, m = 0; k < s.known.size(); ++k)
    if (std::isnan(s.known[k])) s.known[k] = summed[m++];
  return std::move(s.known);
}

}  // namespace

CurveSet ComputeCurves(const kit::AnalysisInput& input, const std::vector<ComparedTaps>& compared,
                       const Bands& bands, int width, f80 subtract, std::vector<f80> extra,
                       const common::Evaluation& evaluation) {
  CurveSet r;
  r.f0 = bands.front().first;
  r.f1 = bands.back().second;
  std::sort(extra.begin(), extra.end());
  // One grid over the whole visible range for each set, less what falls
  // between bands. A compared design's grid is evaluated as a whole (by a
  // transform when it is long), the design's own point by point.
  const auto curve = [&](const std::vector<f80>& taps, CoefPhase phase, kit::CurveGrid& grid, std::vector<f80>& values,
                         bool isCompared) {
    const kit::CurveGrid whole = kit::CurveSamples(r.f0, r.f1, taps.size(), width);
    const int points = static_cast<int>(whole.frequencies.size());
    const std::vector<f80> onGrid =
        isCompared ? kit::GridGains(taps, phase, r.f0, r.f1, points, evaluation) : std::vector<f80>{};
    // A transformed curve is sampled densely (its envelope's peaks within 2 %
    // of a ripple) and its taps are another design's: the design's extremes
    // would cost a plain sum each and add nothing.
    const bool transformed = isCompared && kit::GridTransformed(taps.size(), points, evaluation);
    Samples samples = MergedSamples(whole.frequencies, onGrid, transformed ? std::span<const f80>{} : extra, bands);
    grid.frequencies = samples.frequencies;
    grid.envelope = whole.envelope;
    values = FilledGains(taps, phase, std::move(samples));
    for (f80& v : values) v -= subtract;
  };
  // The design's own curves as they always were: each point its plain sum.
  curve(input.taps, input.phase, r.grid, r.exact, false);
  if (input.quantizedTaps) {
    kit::CurveGrid same;
    curve(*input.quantizedTaps, input.phase, same, r.quant, false);
  }
  for (const ComparedTaps& c : compared) {
    r.comparedGrids.emplace_back();
    r.compared.emplace_back();
    curve(c.taps, c.phase, r.comparedGrids.back(), r.compared.back(), true);
  }
  return r;
}

}  // namespace qtview::chartbase
