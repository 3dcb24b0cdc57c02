// The Impulse response view: stems of the full-length taps (both of the
// pair in drevanta), the quantised taps and the centre.
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "kit/envelope.h"
#include "kit/taps.h"
#include "qtview/analysisparts.h"

namespace qtview {

using namespace chartbase;

void AnalysisWindow::BuildTaps() {
  auto* chart = p_->charts[2] = new QChart;
  Compact(chart);
  chart->setTitle(tr("Impulse response"));
  p_->stems = Line(chart, tr("Taps"), Qt::black);
  p_->stems2 = Line(chart, "", QColor(30, 90, 200));
  p_->tops = Dots(chart, "", Qt::black, 4);
  p_->quantTops = Dots(chart, tr("quantised"), kQuantColour, 5);
  p_->quantEnvelope = Line(chart, tr("quantised"), kQuantColour);
  p_->centre = Line(chart, tr("Centre"), QColor(0, 140, 0), Qt::DashLine);
  p_->tapX = p_->xAxes[2] = AddAxis(chart, p_->stems, Qt::AlignBottom, tr("Tap n"));
  p_->tapY = AddAxis(chart, p_->stems, Qt::AlignLeft, "h[n]");
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{p_->stems2, p_->tops, p_->quantTops,
                                                                    p_->quantEnvelope, p_->centre})
    Attach(s, p_->tapX, p_->tapY);
  HideFromLegend(chart, p_->tops);
  auto* view = new AnalysisChartView(
      chart, {.reset = [this] { DrawTaps(true); },
              .hover = [this](double x) { HoverAt(AnalysisView::Taps, x); },
              .leave = [this] { LeaveView(); },
              .click = [this](double x) { PinAt(AnalysisView::Taps, x); },
              .bounds =
                  [this] {
                    const std::size_t n = design_ ? design_->taps.size() : pair_ ? pair_->zeroPhase.size() : 1;
                    return std::pair<double, double>(-0.5, static_cast<double>(n) - 0.5);
                  }});
  p_->views[2] = view;
  p_->pages[2] = view;
  p_->tabs->addTab(view, tr("Impulse response"));
  connect(p_->tapX, &QValueAxis::rangeChanged, this, [this] {
    if (!settingRange_) DrawTaps(false);
    UpdateMarkers(AnalysisView::Taps);
  });
}

namespace {
// The taps n0..n1 of h in the visible range [a, b] (tap indices) of a plot
// `width` pixels wide: as a polyline (stems from the zero line, or the
// per-column envelope, which then spans the zero line too) and their tops.
struct TapPoints {
  QList<QPointF> line, tops;
};

TapPoints PointsOf(const std::vector<f80>& h, long n0, long n1, double a, double b, int width, bool envelope,
                   bool stems) {
  TapPoints r;
  if (n1 < n0) return r;
  if (envelope) {
    std::vector<f80> x, y;
    for (long n = n0; n <= n1; ++n) x.push_back(static_cast<f80>(n)), y.push_back(h[n]);
    auto columns = kit::PixelEnvelope(x, y, a, b, width);
    if (stems)
      for (auto& c : columns) c.low = std::min<f80>(c.low, 0), c.high = std::max<f80>(c.high, 0);
    for (const auto& [px, v] : kit::EnvelopeLine(columns)) r.line.append({static_cast<double>(px), static_cast<double>(v)});
    return r;
  }
  for (long n = n0; n <= n1; ++n) {
    const double x = static_cast<double>(n), y = static_cast<double>(h[n]);
    if (stems) {
      // One polyline down the stems: each tap goes up from the zero
      // line and back, so the zero line is drawn between them.
      r.line.append({x, 0});
      r.line.append({x, y});
      r.line.append({x, 0});
    }
    r.tops.append({x, y});
  }
  return r;
}
}  // namespace

void AnalysisWindow::DrawTaps(bool reset) {
  const std::vector<f80>* first = design_ ? &design_->taps : pair_ ? &pair_->zeroPhase : nullptr;
  const std::vector<f80>* second = pair_ ? &pair_->shift90 : nullptr;
  const std::vector<f80>* quant = design_ && design_->quantizedTaps ? &*design_->quantizedTaps
                                  : quantPair_                           ? &quantPair_->zeroPhase
                                                                         : nullptr;
  const std::vector<f80>* quant2 = quantPair_ ? &quantPair_->shift90 : nullptr;
  const std::size_t count = first ? first->size() : 0;
  if (reset) {
    settingRange_ = true;
    p_->tapX->setRange(-0.5, std::max<double>(count, 1) - 0.5);
    settingRange_ = false;
    f80 lo = 0, hi = 0;
    for (const auto* h : {first, second, quant})
      if (h)
        for (f80 v : *h) lo = std::min(lo, v), hi = std::max(hi, v);
    const double margin = std::max(static_cast<double>(hi - lo) * 0.05, 1e-30);
    p_->tapY->setRange(static_cast<double>(lo) - margin, static_cast<double>(hi) + margin);
  }
  const double a = p_->tapX->min(), b = p_->tapX->max();
  const long n0 = std::max(0L, static_cast<long>(std::ceil(a))), n1 = std::min(static_cast<long>(count) - 1, static_cast<long>(std::floor(b)));
  const int width = PlotWidth(AnalysisView::Taps);
  // More taps than a third of the pixels: stems would merge into a block;
  // each column is drawn from its least to its largest tap (and the zero line).
  const bool envelope = n1 - n0 + 1 > width / 3;
  p_->grid[2].clear();
  for (long n = n0; n <= n1; ++n) p_->grid[2].push_back(static_cast<f80>(n));
  const auto drawTaps = [&](const std::vector<f80>* h, QLineSeries* line, QScatterSeries* dots, bool stems) {
    TapPoints t = h ? PointsOf(*h, n0, n1, a, b, width, envelope, stems) : TapPoints{};
    // The pair's quantised v with its u, in the one quantised series.
    if (h && h == quant && quant2) {
      const TapPoints v = PointsOf(*quant2, n0, n1, a, b, width, envelope, stems);
      t.line += v.line;
      t.tops += v.tops;
    }
    if (line) line->replace(t.line), line->setVisible(!t.line.isEmpty());
    if (dots) dots->replace(t.tops), dots->setVisible(!t.tops.isEmpty());
  };
  drawTaps(first, p_->stems, p_->tops, true);
  drawTaps(second, p_->stems2, nullptr, true);
  drawTaps(quant, envelope ? p_->quantEnvelope : nullptr, envelope ? nullptr : p_->quantTops, false);
  if (!quant || envelope) p_->quantTops->clear(), p_->quantTops->setVisible(false);
  if (!quant || !envelope) p_->quantEnvelope->clear(), p_->quantEnvelope->setVisible(false);
  ShowInLegend(envelope ? static_cast<QAbstractSeries*>(p_->quantEnvelope) : p_->quantTops);
  HideFromLegend(p_->charts[2], envelope ? static_cast<QAbstractSeries*>(p_->quantTops) : p_->quantEnvelope);
  p_->stems->setName(pair_ ? tr("Zero-phase u") : tr("Taps"));
  p_->stems2->setName(pair_ ? tr("90° v") : "");
  if (!pair_) HideFromLegend(p_->charts[2], p_->stems2);
  else ShowInLegend(p_->stems2);
  const double c = static_cast<double>(TapCentre(count));
  p_->centre->replace({{c, p_->tapY->min()}, {c, p_->tapY->max()}});
  UpdateLegend();
}

}  // namespace qtview
