// The Passband ripple view: the deviation from 1 over the passband, the
// design's bound, the refined extremes and what they measure.
#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "qtview/analysisparts.h"
#include "qtview/chartpainting.h"

namespace qtview {

using namespace chartbase;

// Builds the ripple chart once and refills its series whenever the design, the zoom or the
// compared designs change. A full recomputation resets the frequency axis to the passband and
// searches for the extremes; a zoom reuses those extremes and computes curves for the visible
// range only. Both go through Launch, which hands the result back on the UI thread. There the
// analysis must be shown before the curves are drawn, because it stores the extremes and sets the
// vertical range that the drawing reads. The flag settingRange_ keeps the axis's own signal from
// starting another recomputation while the code sets the range.
void AnalysisWindow::BuildRipple() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chart = p_->charts[1] = new QChart;
  Compact(chart);
  chart->setTitle(tr("Passband ripple"));
  p_->deviation = Line(chart, tr("Deviation from 1"), Qt::black);
  // Where the curve is drawn as its envelope, the band between each pixel
  // column's least and largest deviation, filled: no gap between columns.
  p_->bandUpper = new QLineSeries(chart);
  // The two border lines are children of the chart but not series of it; only the area between
  // them is added.
  p_->bandLower = new QLineSeries(chart);
  p_->band = new QAreaSeries(p_->bandUpper, p_->bandLower);
  p_->band->setPen(Qt::NoPen);
  p_->band->setBrush(Qt::black);
  AddSeriesPaintedOnPool(chart, p_->band);
  p_->band->setVisible(false);
  p_->quantDeviation = Line(chart, tr("quantised"), kQuantColour, Qt::DashLine);
  // Each slot for a compared design gets its line here, so that later drawing only fills, names,
  // shows or hides it.
  for (int i = 0; i < kMaxComparedTaps; ++i)
    p_->comparedDeviation[i] = Line(chart, "", kComparedColours[i], Qt::DashDotLine);
  p_->ripplePlus = Line(chart, tr("Design bound"), QColor(30, 90, 200), Qt::DotLine);
  p_->rippleMinus = Line(chart, "", QColor(30, 90, 200), Qt::DotLine);
  p_->extremes = Dots(chart, tr("Extremes"), QColor(0, 140, 0), 6);
  p_->ripX = p_->xAxes[1] = AddAxis(chart, p_->deviation, Qt::AlignBottom, tr("Frequency (fs)"));
  p_->ripY = AddAxis(chart, p_->deviation, Qt::AlignLeft, tr("Deviation |gain| − 1"));
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{p_->band, p_->quantDeviation, p_->ripplePlus,
                                                                    p_->rippleMinus, p_->extremes})
    Attach(s, p_->ripX, p_->ripY);
  for (QLineSeries* s : p_->comparedDeviation) Attach(s, p_->ripX, p_->ripY), s->setVisible(false);
  // The two bound lines share one legend entry, that of the upper line.
  HideFromLegend(chart, p_->rippleMinus);
  HideFromLegend(chart, p_->band);
  auto* view = new AnalysisChartView(
      chart, {.reset = [this] { RecomputeRipple(true); },
              .hover = [this](double x) { HoverAt(AnalysisView::Ripple, x); },
              .leave = [this] { LeaveView(); },
              .click = [this](double x) { PinAt(AnalysisView::Ripple, x); },
              .bounds =
                  [this] {
                    // Without a passband the view's bounds are the whole range from 0 to half the
                    // sampling rate.
                    if (!design_ || design_->passband.empty()) return std::pair<double, double>(0, 0.5);
                    return std::pair<double, double>(static_cast<double>(design_->passband.front().low),
                                                     static_cast<double>(design_->passband.back().high));
                  }});
  p_->views[1] = view;
  p_->rippleText = new QLabel;
  p_->rippleText->setWordWrap(true);
  layout->addWidget(view, 1);
  layout->addWidget(p_->rippleText);
  p_->pages[1] = page;
  p_->tabs->addTab(page, tr("Passband ripple"));
  connect(p_->ripX, &QValueAxis::rangeChanged, this, [this] {
    // RecomputeRipple(true) sets this range itself; without the guard that would ask for the
    // curves a second time. The markers move in either case.
    if (!settingRange_) RecomputeRipple(false);
    UpdateMarkers(AnalysisView::Ripple);
  });
}

namespace {
// The analysis is empty when only the curves were recomputed, and the one already shown then
// stays.
struct RippleResult {
  std::optional<RippleAnalysis> analysis;
  CurveSet curves;
};

// The passband's bands clipped to the axis's range [lo, hi]; the axis holds
// doubles, so at the band's edge the edge itself.
std::vector<std::pair<f80, f80>> VisibleBands(const AnalysisInput& input, double lo, double hi) {
  // Needs a passband that is not empty, with its bands in ascending order. For bands 0 to 0.1 and
  // 0.15 to 0.2 and an axis from 0.05 to 0.3, the result is 0.05 to 0.1 and 0.15 to 0.2.
  const f80 bandLo = input.passband.front().low, bandHi = input.passband.back().high;
  const f80 v0 = lo <= static_cast<double>(bandLo) ? bandLo : static_cast<f80>(lo);
  const f80 v1 = hi >= static_cast<double>(bandHi) ? bandHi : static_cast<f80>(hi);
  std::vector<std::pair<f80, f80>> bands;
  // An axis range wholly outside the passband ends here: for a passband up to 0.2 and an axis from
  // 0.3 to 0.4, v0 is 0.3 and v1 is 0.2.
  if (!(v1 > v0)) return bands;
  for (const auto& [a, b] : input.passband)
    if (std::min(b, v1) > std::max(a, v0)) bands.push_back({std::max(a, v0), std::min(b, v1)});
  return bands;
}
}  // namespace

void AnalysisWindow::RecomputeRipple(bool analyse) {
  // Also returns while a pair is shown, since SetPair resets design_.
  if (!design_ || design_->passband.empty()) return;
  // The work captures these copies and not the window, so it reads no member that the UI thread
  // may change meanwhile.
  auto input = design_;
  auto compared = compared_;
  if (analyse) {
    // Cleared before the search has finished, so that showing the tab again does not start a
    // second one.
    rippleStale_ = false;
    settingRange_ = true;
    p_->ripX->setRange(static_cast<double>(input->passband.front().low),
                       static_cast<double>(input->passband.back().high));
    settingRange_ = false;
  } else if (rippleStale_ || !p_->rippleAnalysis) {
    // This also covers a zoom during the first search: a new request would raise the generation,
    // and the running search's result would be dropped.
    return;  // the first showing computes everything
  }
  const auto bands = VisibleBands(*input, p_->ripX->min(), p_->ripX->max());
  // Nothing of the passband is in view, so the old curves stay and rippleCurvesStale_ is left as
  // it was.
  if (bands.empty()) return;
  rippleCurvesStale_ = false;
  const int width = PlotWidth(AnalysisView::Ripple);
  std::optional<RippleAnalysis> known = analyse ? std::nullopt : p_->rippleAnalysis;
  auto work = [input, compared, bands, width, analyse, known, evaluation = evaluation_] {
    RippleResult r;
    if (analyse) r.analysis = AnalyseRipple(*input);
    std::vector<f80> peaks;
    // One of the two always holds a value here: the search has just filled r.analysis, or the
    // early return above has ruled out an empty known.
    for (const PassbandExtreme& e : (analyse ? r.analysis : known)->extremes) peaks.push_back(e.f);
    r.curves = ComputeCurves(*input, compared, bands, width, 1, std::move(peaks), evaluation);
    return r;
  };
  Launch<RippleResult>(rippleGeneration_, std::move(work), [this, input](RippleResult r, std::uint64_t generation) {
    // Comes first: it sets the vertical range and the stored extremes that DrawRippleCurves uses.
    if (r.analysis) ShowRippleAnalysis(*r.analysis, *input);
    DrawRippleCurves(r.curves, generation);
  });
}

// The extremes, the design's bound and the vertical range they fill.
void AnalysisWindow::ShowRippleAnalysis(const RippleAnalysis& analysis, const AnalysisInput& input) {
  const double lo = static_cast<double>(input.passband.front().low);
  const double hi = static_cast<double>(input.passband.back().high);
  p_->rippleAnalysis = analysis;
  QList<QPointF> e;
  for (const PassbandExtreme& x : analysis.extremes) e.append({static_cast<double>(x.f), static_cast<double>(x.deviation)});
  // Hundreds of extremes would be a row of blots: each is marked when each
  // has room of its own, else the highest and the lowest.
  if (e.size() * 8 > PlotWidth(AnalysisView::Ripple) && !e.isEmpty()) {
    // On a plot 800 pixels wide, 100 extremes are each marked, while 101 leave only these two.
    // Both are copied as points because e is overwritten next.
    const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    const QPointF lowest = *std::min_element(e.begin(), e.end(), byY);
    const QPointF highest = *std::max_element(e.begin(), e.end(), byY);
    e = {lowest, highest};
  }
  p_->extremes->replace(e);
  // The extremes fill the view; the design figure is drawn where it lies.
  double span = static_cast<double>(analysis.measured);
  if (input.designRipple) {
    const double dr = static_cast<double>(*input.designRipple);
    p_->ripplePlus->replace({{lo, dr}, {hi, dr}});
    p_->rippleMinus->replace({{lo, -dr}, {hi, -dr}});
    // The range takes in the bound, so its two lines stay in view even when the measured deviation
    // is much smaller.
    span = std::max(span, dr);
  } else {
    p_->ripplePlus->clear();
    p_->rippleMinus->clear();
  }
  // A hidden series also drops out of the window's legend, which lists visible ones only.
  p_->ripplePlus->setVisible(input.designRipple.has_value());
  p_->rippleMinus->setVisible(input.designRipple.has_value());
  if (span > 0) {
    // The margin keeps the extremes and the bound off the plot's edge: a measured 0.001 with a
    // bound of 0.002 gives ±0.00216.
    p_->ripY->setRange(-span * 1.08, span * 1.08);
  } else {
    // With no deviation and no bound to span, the axis still needs a range of some height.
    p_->ripY->setRange(-1e-15, 1e-15);
  }
  QString text = tr("Largest deviation %1, %2 extremes").arg(Sig(analysis.measured)).arg(analysis.extremes.size());
  if (input.designRipple)
    text += tr("; design bound \u00b1%1, twice the logged ripple")
                .arg(Sig(*input.designRipple));
  // The quantised deviation has no part in span, so it can exceed the vertical range.
  if (input.quantizedTaps) text += tr("; the quantised curve is clipped at the view's edges");
  p_->rippleText->setText(text);
}

void AnalysisWindow::DrawRippleCurves(const CurveSet& c, std::uint64_t generation) {
  const int width = PlotWidth(AnalysisView::Ripple);
  // The limits just set by the analysis, or those kept from before when only the zoom changed.
  const double ylo = p_->ripY->min(), yhi = p_->ripY->max();
  const auto draw = [&](QLineSeries* s, const kit::CurveGrid& grid, const std::vector<f80>& v) {
    ShowAs(s, grid.envelope);
    s->replace(Drawn(grid.frequencies, v, grid.envelope, c.f0, c.f1, width, 1, ylo, yhi));
    // A curve without values, such as the quantised one when there are no quantised taps, is
    // hidden.
    s->setVisible(!v.empty());
  };
  draw(p_->deviation, c.grid, c.exact);
  // Ripples closer than four pixels are a band: filled between the line
  // through the upper extremes and the one through the lower ones.
  QList<QPointF> upper, lower;
  if (p_->rippleAnalysis) {
    std::vector<PassbandExtreme> shown;
    // Only extremes in the computed range count, so zooming in can bring the band back to a plain
    // curve. At 800 pixels, 201 visible extremes make a band and 200 do not.
    for (const PassbandExtreme& e : p_->rippleAnalysis->extremes)
      if (e.f >= c.f0 && e.f <= c.f1) shown.push_back(e);
    if (shown.size() * 4 > static_cast<std::size_t>(width))
      for (const PassbandExtreme& e : shown)
        (e.maximum ? upper : lower).append({static_cast<double>(e.f), static_cast<double>(e.deviation)});
  }
  // With few extremes in view both lists are empty, which clears an earlier band.
  p_->bandUpper->replace(upper);
  p_->bandLower->replace(lower);
  p_->band->setVisible(!upper.isEmpty() && !lower.isEmpty());
  // Repeated after the visibility change, because Qt lets a legend marker follow its series's
  // visibility.
  HideFromLegend(p_->charts[1], p_->band);
  draw(p_->quantDeviation, c.grid, c.quant);
  for (int i = 0; i < kMaxComparedTaps; ++i) {
    const bool used = i < static_cast<int>(c.compared.size());
    if (used) {
      // Each compared design is drawn on its own frequency grid, not on the main design's.
      draw(p_->comparedDeviation[i], c.comparedGrids[i], c.compared[i]);
      // The name comes from the window's present list, which may be shorter than the copy the work
      // used, hence the check.
      p_->comparedDeviation[i]->setName(
          QString::fromStdString(i < static_cast<int>(compared_.size()) ? compared_[i].name : ""));
    }
    // An unused slot keeps its old points and is only hidden.
    p_->comparedDeviation[i]->setVisible(used);
  }
  p_->grid[1] = c.grid.frequencies;
  rippleState_ = {c.f0, c.f1, static_cast<int>(c.grid.frequencies.size()), c.grid.envelope, width, generation};
  // Comes last, since the legend is built from the names and visibility set above.
  UpdateLegend();
}

}  // namespace qtview
