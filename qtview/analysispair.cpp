// The Pair quality view (drevanta): both gains, their mismatch and the
// phase error of the mixed output, the sideband suppression; three charts
// on one frequency axis, their plots lined up.
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "kit/envelope.h"
#include "qtview/analysisparts.h"

namespace qtview {

using namespace chartbase;

namespace {
// What a pair view chart needs besides its plot (pixels): title and legend
// above, below the plot the shared frequency labels on the last chart only.
constexpr int kPlotTop = 50, kPlotBottomInner = 14, kPlotBottomLast = 52;
constexpr int kMinPlotHeight = 160;
}  // namespace

using PairCharts = std::array<QChart*, 3>;

namespace {
QValueAxis* VerticalAxisOf(QChart* c, int index) {
  return qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(index));
}
}  // namespace

namespace {
// The plots line up whatever their labels' widths: each chart's margin
// takes up the difference between its label room and the widest one.
// A chart's label room is read when it has just been laid out (its plot
// area then belongs to its margins); margins change only when they must,
// so the second round finds nothing to do.
void LineUpPlots(const PairCharts& charts, std::array<std::pair<int, int>, 3>& room, int i, const QRectF& plot) {
  const QMargins m = charts[i]->margins();
  room[i] = {static_cast<int>(std::lround(plot.left())) - m.left(),
             static_cast<int>(std::lround(charts[i]->size().width() - plot.right())) - m.right()};
  int widest = 0, widestRight = 0;
  for (const auto& [l, r] : room) {
    if (l < 0) return;  // not every chart is laid out yet
    widest = std::max(widest, l), widestRight = std::max(widestRight, r);
  }
  for (int j = 0; j < 3; ++j) {
    QMargins want = charts[j]->margins();
    want.setLeft(6 + widest - room[j].first);
    want.setRight(kRightMargin + widestRight - room[j].second);
    if (want != charts[j]->margins()) charts[j]->setMargins(want);
  }
}
}  // namespace

void AnalysisWindow::BuildPair() {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget;
  auto* layout = new QVBoxLayout(inner);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Vertical);
  split->setChildrenCollapsible(false);
  layout->addWidget(split, 1);
  BuildPairCharts();
  LinkPairAxes();
  const PairCharts charts = {p_->charts[3], p_->errorChart, p_->suppressionChart};
  auto room = std::make_shared<std::array<std::pair<int, int>, 3>>();
  room->fill({-1, -1});
  for (int i = 0; i < 3; ++i) {
    QChart* c = charts[i];
    const int bottom = i == 2 ? kPlotBottomLast : kPlotBottomInner;
    auto* view = new AnalysisChartView(
        c, {.reset = [this] { ResetZoom(); },
            .hover = [this](double x) { HoverAt(AnalysisView::Pair, x); },
            .leave = [this] { LeaveView(); },
            .click = [this](double x) { PinAt(AnalysisView::Pair, x); },
            .bounds = [] { return std::pair<double, double>(0, 0.5); }});
    connect(c, &QChart::plotAreaChanged, this,
            [charts, room, i](const QRectF& plot) { LineUpPlots(charts, *room, i, plot); });
    view->setMinimumHeight(kMinPlotHeight + kPlotTop + bottom);
    if (i == 0) p_->views[3] = view;
    split->addWidget(view);
  }
  p_->pairText = new QLabel;
  p_->pairText->setWordWrap(true);
  layout->addWidget(p_->pairText);
  scroll->setWidget(inner);
  p_->pages[3] = scroll;
  p_->tabs->addTab(scroll, tr("Pair quality"));
}

void AnalysisWindow::BuildPairCharts() {
  auto* gains = p_->charts[3] = new QChart;
  Compact(gains);
  gains->setTitle(tr("Gains of the pair"));
  p_->gainU = Line(gains, tr("Zero-phase u"), Qt::black);
  p_->gainV = Line(gains, tr("90° v"), QColor(30, 90, 200));
  p_->pairX[0] = p_->xAxes[3] = AddAxis(gains, p_->gainU, Qt::AlignBottom, tr("Frequency (fs)"));
  auto* gy = AddAxis(gains, p_->gainU, Qt::AlignLeft, tr("Gain"));
  Attach(p_->gainV, p_->pairX[0], gy);
  p_->quantGainU = Line(gains, tr("Quantised u"), kQuantColour, Qt::DashLine);
  p_->quantGainV = Line(gains, tr("Quantised v"), QColor(120, 120, 220), Qt::DashLine);
  Attach(p_->quantGainU, p_->pairX[0], gy);
  Attach(p_->quantGainV, p_->pairX[0], gy);

  auto* errors = p_->errorChart = new QChart;
  Compact(errors);
  errors->setTitle(tr("Amplitude mismatch and phase error"));
  p_->mismatch = Line(errors, tr("Mismatch 20·log10(|Gv|/|Gu|) (dB)"), Qt::black);
  p_->phaseError = Line(errors, tr("Phase error (°)"), kQuantColour);
  p_->pairX[1] = AddAxis(errors, p_->mismatch, Qt::AlignBottom, tr("Frequency (fs)"));
  AddAxis(errors, p_->mismatch, Qt::AlignLeft, tr("Mismatch (dB)"));
  p_->phaseError->attachAxis(p_->pairX[1]);
  auto* phaseAxis = AddAxis(errors, p_->phaseError, Qt::AlignRight, tr("Phase error (°)"));
  p_->quantMismatch = Line(errors, tr("Quantised mismatch"), Qt::darkGray, Qt::DashLine);
  p_->quantPhaseError = Line(errors, tr("Quantised phase error"), QColor(230, 140, 140), Qt::DashLine);
  Attach(p_->quantMismatch, p_->pairX[1], VerticalAxisOf(errors, 0));
  Attach(p_->quantPhaseError, p_->pairX[1], phaseAxis);

  auto* supp = p_->suppressionChart = new QChart;
  Compact(supp);
  supp->setTitle(tr("Sideband suppression"));
  p_->suppression = Line(supp, tr("Suppression (dB)"), QColor(0, 120, 0));
  p_->floorPoints = Dots(supp, tr("Beyond the rounding floor"), kQuantColour, 5);
  p_->pairX[2] = AddAxis(supp, p_->suppression, Qt::AlignBottom, tr("Frequency (fs)"));
  auto* sy = AddAxis(supp, p_->suppression, Qt::AlignLeft, tr("Suppression (dB)"));
  Attach(p_->floorPoints, p_->pairX[2], sy);
  p_->quantSuppression = Line(supp, tr("Quantised suppression (dB)"), kQuantColour, Qt::DashLine);
  Attach(p_->quantSuppression, p_->pairX[2], sy);
  for (QLineSeries* q : {p_->quantGainU, p_->quantGainV, p_->quantMismatch, p_->quantPhaseError, p_->quantSuppression})
    q->setVisible(false);
}

// One frequency axis for the three: the labels under the last chart, the
// grid in all, a zoom in one zooms all.
void AnalysisWindow::LinkPairAxes() {
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    p_->pairX[i]->setLabelsVisible(last);
    p_->pairX[i]->setTitleVisible(last);
    connect(p_->pairX[i], &QValueAxis::rangeChanged, this, [this, i](qreal lo, qreal hi) {
      if (settingRange_) return;
      settingRange_ = true;
      for (int j = 0; j < 3; ++j)
        if (j != i) p_->pairX[j]->setRange(lo, hi);
      settingRange_ = false;
      RecomputePair();
      UpdateMarkers(AnalysisView::Pair);
    });
  }
}

struct AnalysisWindow::PairCurves {
  kit::CurveGrid grid;
  std::vector<PairPoint> points;
  std::vector<PairPoint> quant;  // of the quantised pair, when there is one
};

namespace {
// The curves of the three charts, point by point (NaN: no point there).
struct PairTraces {
  std::vector<f80> u, v, mis, ph, sup, floors;
  std::vector<f80> misBand, phBand;  // from 0.02 to 0.48 fs
  f80 worst = INFINITY;              // the least resolved suppression there
  int unresolved = 0;
};

PairTraces TracesOf(const std::vector<PairPoint>& points) {
  const std::size_t n = points.size();
  PairTraces t;
  t.u.resize(n), t.v.resize(n);
  t.mis.assign(n, NAN), t.ph.assign(n, NAN), t.sup.assign(n, NAN), t.floors.assign(n, NAN);
  for (std::size_t i = 0; i < n; ++i) {
    const PairPoint& pt = points[i];
    t.u[i] = pt.gainU;
    t.v[i] = pt.gainV;
    // Where a gain is 0 the ratio and the angle say nothing: no point.
    if (pt.gainU == 0 || pt.gainV == 0) continue;
    t.mis[i] = pt.mismatchDb;
    t.ph[i] = pt.phaseErrorDeg;
    // Near 0 and fs/2 one gain falls to zero and the ratio runs off to
    // hundreds of dB; the axes are fitted to the useful band.
    const bool useful = pt.f >= 0.02L && pt.f <= 0.48L;
    if (useful) t.misBand.push_back(t.mis[i]), t.phBand.push_back(t.ph[i]);
    (pt.suppressionResolved ? t.sup : t.floors)[i] = pt.suppressionDb;
    if (pt.suppressionResolved && useful) t.worst = std::min(t.worst, pt.suppressionDb);
    if (!pt.suppressionResolved) ++t.unresolved;
  }
  return t;
}

// The finite values of a and b with a margin of 5 %.
std::pair<double, double> FittedRange(const std::vector<f80>& a, const std::vector<f80>& b) {
  f80 lo = INFINITY, hi = -INFINITY;
  for (const auto* list : {&a, &b})
    for (f80 x : *list)
      if (std::isfinite(x)) lo = std::min(lo, x), hi = std::max(hi, x);
  if (!(lo <= hi)) lo = -1, hi = 1;
  // A flat curve (the phase error of the pair at 0 degrees is 0 at every
  // frequency) sits in the middle of a range of +-1.
  const f80 margin = hi > lo ? (hi - lo) * 0.05L : std::max<f80>(1, std::fabs(hi) * 0.05L);
  return std::pair<double, double>(static_cast<double>(lo - margin), static_cast<double>(hi + margin));
}

}  // namespace

void AnalysisWindow::RecomputePair() {
  if (!pair_) return;
  auto pair = pair_;
  auto quant = quantPair_;
  const f80 f0 = std::clamp<f80>(p_->pairX[0]->min(), 0, 0.5L), f1 = std::clamp<f80>(p_->pairX[0]->max(), 0, 0.5L);
  if (!(f1 > f0)) return;
  const int width = PlotWidth(AnalysisView::Pair);
  auto work = [pair, quant, f0, f1, width] {
    PairCurves r;
    r.grid = CurveSamples(f0, f1, pair->zeroPhase.size(), width);
    r.points = AnalysePair(*pair, r.grid.frequencies);
    if (quant) r.quant = AnalysePair(*quant, r.grid.frequencies);
    return r;
  };
  Launch<PairCurves>(pairGeneration_, std::move(work), [this, pair, f0, f1, width](const PairCurves& r, std::uint64_t) {
    ShowPairCurves(r, *pair, f0, f1, width);
  });
}

void AnalysisWindow::ShowPairCurves(const PairCurves& r, const PairInput& pair, f80 f0, f80 f1, int width) {
  const PairTraces t = TracesOf(r.points);
  const auto fit = [](QChart* c, int index, std::pair<double, double> range) {
    VerticalAxisOf(c, index)->setRange(range.first, range.second);
  };
  fit(p_->charts[3], 0, FittedRange(t.u, t.v));
  fit(p_->errorChart, 0, FittedRange(t.misBand.empty() ? t.mis : t.misBand, {}));
  fit(p_->errorChart, 1, FittedRange(t.phBand.empty() ? t.ph : t.phBand, {}));
  fit(p_->suppressionChart, 0, FittedRange(t.sup, t.floors));
  const auto draw = [&](QXYSeries* s, QChart* c, int axis, const std::vector<f80>& y) {
    ShowAs(s, r.grid.envelope);
    auto* a = VerticalAxisOf(c, axis);
    s->replace(Drawn(r.grid.frequencies, y, r.grid.envelope, f0, f1, width, 1, a->min(), a->max()));
  };
  draw(p_->gainU, p_->charts[3], 0, t.u);
  draw(p_->gainV, p_->charts[3], 0, t.v);
  draw(p_->mismatch, p_->errorChart, 0, t.mis);
  draw(p_->phaseError, p_->errorChart, 1, t.ph);
  draw(p_->suppression, p_->suppressionChart, 0, t.sup);
  const PairTraces q = TracesOf(r.quant);
  const auto overlay = [&](QXYSeries* s, QChart* c, int axis, const std::vector<f80>& y) {
    if (!y.empty()) draw(s, c, axis, y);
    s->setVisible(!y.empty());
  };
  overlay(p_->quantGainU, p_->charts[3], 0, q.u);
  overlay(p_->quantGainV, p_->charts[3], 0, q.v);
  overlay(p_->quantMismatch, p_->errorChart, 0, q.mis);
  overlay(p_->quantPhaseError, p_->errorChart, 1, q.ph);
  overlay(p_->quantSuppression, p_->suppressionChart, 0, q.sup);
  // The points beyond the floor: one dot per column at most.
  auto* a = VerticalAxisOf(p_->suppressionChart, 0);
  QList<QPointF> dots;
  for (const auto& c : kit::PixelEnvelope(r.grid.frequencies, t.floors, f0, f1, width))
    dots.append({static_cast<double>(c.x), std::clamp(static_cast<double>(c.high), a->min(), a->max())});
  p_->floorPoints->replace(dots);
  p_->grid[3] = r.grid.frequencies;
  QString text = tr("Angle %1°").arg(static_cast<double>(pair.angleDegrees));
  if (std::isfinite(static_cast<double>(t.worst)))
    text += tr("; least sideband suppression, 0.02 to 0.48 fs: %1")
                .arg(QString::fromStdString(SuppressionText(t.worst, true)));
  if (t.unresolved > 0) text += tr("; %1 points beyond the rounding floor of extended precision").arg(t.unresolved);
  if (std::isfinite(static_cast<double>(q.worst)))
    text += tr("; quantised: %1").arg(QString::fromStdString(SuppressionText(q.worst, true)));
  p_->pairText->setText(text);
  UpdateLegend();
}

}  // namespace qtview
