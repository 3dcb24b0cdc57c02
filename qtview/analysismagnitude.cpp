// The Magnitude view: the gain (linear or dB) of the exact and quantised
// taps and the compared designs over the visible range.
#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <algorithm>

#include "qtview/analysisparts.h"

namespace qtview {

using namespace chartbase;

// Draws the gain of the exact, quantised and compared taps over the visible stretch of the
// frequency axis. The chart is built once with a fixed set of series. After that, each change of
// the frequency range that the window did not make itself starts a computation through Launch,
// whose callback converts the levels, fits the gain axis if needed and fills the series. The
// callback also stores the frequency grid that the cursor snaps to.
void AnalysisWindow::BuildMagnitude() {
  auto* chart = p_->charts[0] = new QChart;
  Compact(chart);
  chart->setTitle(tr("Magnitude"));
  p_->gain = Line(chart, tr("Gain"), Qt::black);
  p_->quantGain = Line(chart, tr("quantised"), kQuantColour, Qt::DashLine);
  for (int i = 0; i < kMaxComparedTaps; ++i) p_->comparedGain[i] = Line(chart, "", kComparedColours[i], Qt::DashDotLine);
  p_->magX = p_->xAxes[0] = AddAxis(chart, p_->gain, Qt::AlignBottom, tr("Frequency (fs)"));
  p_->magY = AddAxis(chart, p_->gain, Qt::AlignLeft, tr("Gain"));
  Attach(p_->quantGain, p_->magX, p_->magY);
  // All kMaxComparedTaps series exist from the start and stay hidden until a result has a curve
  // for them.
  for (QLineSeries* s : p_->comparedGain) Attach(s, p_->magX, p_->magY), s->setVisible(false);
  auto* view = new AnalysisChartView(
      chart, {.reset = [this] { ResetZoom(); },
              .hover = [this](double x) { HoverAt(AnalysisView::Magnitude, x); },
              .leave = [this] { LeaveView(); },
              .click = [this](double x) { PinAt(AnalysisView::Magnitude, x); },
              .bounds = [this] { return std::pair<double, double>(0, 0.5 * FrequencyScale()); }});
  p_->views[0] = view;
  p_->pages[0] = view;
  p_->tabs->addTab(view, tr("Magnitude"));
  connect(p_->magX, &QValueAxis::rangeChanged, this, [this] {
    // settingRange_ marks a range set by the window's own code, which must not start a computation
    // here. The markers are placed in pixels, so they move in either case.
    if (!settingRange_) RecomputeMagnitude();
    UpdateMarkers(AnalysisView::Magnitude);
  });
}

void AnalysisWindow::RecomputeMagnitude() {
  if (!design_) return;
  const double k = FrequencyScale();
  // The axis is in displayed units and the computation in fs: with a scale of 48000, an axis end
  // of 12000 becomes 0.25.
  const f80 f0 = std::clamp<f80>(p_->magX->min() / k, 0, 0.5L);
  const f80 f1 = std::clamp<f80>(p_->magX->max() / k, 0, 0.5L);
  if (!(f1 > f0)) return;
  const int width = PlotWidth(AnalysisView::Magnitude);
  // Read before Launch, because the callback fills the series; a zoom with a curve already drawn
  // keeps the gain axis as it is.
  const bool fit = p_->gain->count() == 0;  // a reset: fit the gain axis too
  auto input = design_;
  auto compared = compared_;
  magnitudeStale_ = false;
  auto work = [input, compared, f0, f1, width, evaluation = evaluation_] {
    return ComputeCurves(*input, compared, {{f0, f1}}, width, 0, {}, evaluation);
  };
  Launch<CurveSet>(magnitudeGeneration_, std::move(work), [this, k, fit, width](CurveSet r, std::uint64_t generation) {
    const bool db = Decibels();
    const auto level = [db](std::vector<f80>& v) {
      if (db)
        for (f80& g : v) g = Db(g);
    };
    // Levels are converted before the fit and the drawing, so both work in the units of the axis.
    level(r.exact);
    level(r.quant);
    for (auto& c : r.compared) level(c);
    if (fit) {
      if (db) {
        f80 lo = 0;
        for (f80 v : r.exact) lo = std::min(lo, v);
        // The bottom is 5 dB below the lowest exact level, taken no lower than -200: -80 gives
        // -85, and -350 gives -205.
        p_->magY->setRange(std::max<double>(static_cast<double>(lo), -200.0) - 5, 5);
      } else {
        f80 hi = 0;
        for (f80 v : r.exact) hi = std::max(hi, v);
        for (f80 v : r.quant) hi = std::max(hi, v);
        // The tiny addend keeps the range from being empty when every gain is 0.
        p_->magY->setRange(0, static_cast<double>(hi) * 1.05 + 1e-30);
      }
    }
    // Read after the fit, since Drawn is given these limits.
    const double lo = p_->magY->min(), hi = p_->magY->max();
    const auto draw = [&](QLineSeries* s, const kit::CurveGrid& grid, const std::vector<f80>& v) {
      ShowAs(s, grid.envelope);
      s->replace(Drawn(grid.frequencies, v, grid.envelope, r.f0, r.f1, width, k, lo, hi));
      s->setVisible(!v.empty());
    };
    draw(p_->gain, r.grid, r.exact);
    draw(p_->quantGain, r.grid, r.quant);
    for (int i = 0; i < kMaxComparedTaps; ++i) {
      const bool used = i < static_cast<int>(r.compared.size());
      if (used) {
        draw(p_->comparedGain[i], r.comparedGrids[i], r.compared[i]);
        // The curves come from the copy taken at launch but the names from the current list, hence
        // the size test.
        p_->comparedGain[i]->setName(QString::fromStdString(compared_.size() > std::size_t(i) ? compared_[i].name : ""));
      }
      p_->comparedGain[i]->setVisible(used);
    }
    // Moved out only after the last draw that reads the frequencies.
    p_->grid[0] = std::move(r.grid.frequencies);
    magnitudeState_ = {r.f0, r.f1, static_cast<int>(p_->grid[0].size()), r.grid.envelope, width, generation};
    UpdateLegend();
  });
}

}  // namespace qtview
