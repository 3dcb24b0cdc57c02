#include "qtview/analysiswindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "common/quoted.h"
#include "common/textfile.h"

namespace qtview {

using common::InOutError;
using common::QuotedForMessage;
using common::TryReplaceFileContent;
using kit::AnalysePair;
using kit::AnalyseRipple;
using kit::CurvePoints;
using kit::FrequencyGrid;
using kit::Gains;
using kit::PairPoint;
using kit::PassbandExtreme;
using kit::RippleAnalysis;
using kit::SuppressionText;
using kit::TapCentre;

// A chart view that zooms the frequency axis with the wheel, returns to the
// whole band on a double click and reports the value under the mouse.
class AnalysisChartView : public QChartView {
 public:
  AnalysisChartView(QChart* chart, std::function<void()> reset, std::function<void(double)> hover)
      : QChartView(chart), reset_(std::move(reset)), hover_(std::move(hover)) {
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    setMouseTracking(true);
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const double factor = event->angleDelta().y() > 0 ? 0.8 : 1.25;
    auto* axis = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
    if (!axis) return;
    const double at = chart()->mapToValue(event->position()).x();
    axis->setRange(at - (at - axis->min()) * factor, at + (axis->max() - at) * factor);
    event->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (reset_) reset_();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (hover_) hover_(chart()->mapToValue(event->position()).x());
    QChartView::mouseMoveEvent(event);
  }

 private:
  std::function<void()> reset_;
  std::function<void(double)> hover_;
};

struct AnalysisWindow::Parts {
  QTabWidget* tabs = nullptr;
  QComboBox* scale = nullptr;  // linear / dB
  QComboBox* unit = nullptr;   // fs / fsample
  QLabel* readout = nullptr;
  QWidget* pages[4] = {};
  QChart* charts[4] = {};      // the main chart of each view
  QChartView* views[4] = {};
  // Magnitude
  QLineSeries* gain = nullptr;
  QLineSeries* quantGain = nullptr;
  QValueAxis* magX = nullptr;
  QValueAxis* magY = nullptr;
  // Ripple
  QLineSeries* deviation = nullptr;
  QLineSeries* quantDeviation = nullptr;
  QLineSeries* ripplePlus = nullptr;
  QLineSeries* rippleMinus = nullptr;
  QScatterSeries* extremes = nullptr;
  QValueAxis* ripX = nullptr;
  QValueAxis* ripY = nullptr;
  QLabel* rippleText = nullptr;
  // Taps
  QLineSeries* stems = nullptr;
  QLineSeries* stems2 = nullptr;
  QScatterSeries* tops = nullptr;
  QScatterSeries* quantTops = nullptr;
  QLineSeries* centre = nullptr;
  QValueAxis* tapX = nullptr;
  QValueAxis* tapY = nullptr;
  // Pair
  QLineSeries* gainU = nullptr;
  QLineSeries* gainV = nullptr;
  QLineSeries* mismatch = nullptr;
  QLineSeries* phaseError = nullptr;
  QLineSeries* suppression = nullptr;
  QScatterSeries* floorPoints = nullptr;
  QChart* errorChart = nullptr;
  QChart* suppressionChart = nullptr;
  QLabel* pairText = nullptr;
};

namespace {

constexpr int Index(AnalysisView v) { return static_cast<int>(v); }

QValueAxis* AddAxis(QChart* chart, QAbstractSeries* first, Qt::Alignment align, const QString& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  chart->addAxis(axis, align);
  first->attachAxis(axis);
  return axis;
}

void Attach(QAbstractSeries* s, QValueAxis* x, QValueAxis* y) {
  s->attachAxis(x);
  s->attachAxis(y);
}

QLineSeries* Line(QChart* chart, const QString& name, QColor colour, Qt::PenStyle style = Qt::SolidLine) {
  auto* s = new QLineSeries;
  s->setName(name);
  QPen pen(colour);
  pen.setWidthF(1.2);
  pen.setStyle(style);
  s->setPen(pen);
  chart->addSeries(s);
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

// The y range that shows every point, with a margin.
void FitY(QValueAxis* axis, const QList<QPointF>& a, const QList<QPointF>& b = {}) {
  double lo = INFINITY, hi = -INFINITY;
  for (const auto* list : {&a, &b})
    for (const QPointF& p : *list)
      if (std::isfinite(p.y())) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
  if (!(lo <= hi)) lo = -1, hi = 1;
  const double margin = hi > lo ? (hi - lo) * 0.05 : std::max(1e-30, std::fabs(hi) * 0.05 + 1e-30);
  axis->setRange(lo - margin, hi + margin);
}

double Db(f80 gain) { return gain > 0 ? static_cast<double>(20 * std::log10(gain)) : -400.0; }

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent), p_(std::make_unique<Parts>()) {
  setWindowTitle("Response analysis");
  resize(900, 620);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  p_->scale = new QComboBox;
  p_->scale->addItems({"linear", "dB"});
  p_->unit = new QComboBox;
  p_->unit->addItems({"fs", "fsample"});
  p_->readout = new QLabel;
  p_->readout->setMinimumWidth(380);
  bar->addWidget(p_->scale);
  bar->addWidget(p_->unit);
  bar->addWidget(p_->readout, 1);
  auto* save = new QPushButton("Save view…");
  save->setObjectName("saveView");
  bar->addWidget(save);
  connect(save, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, "Save view", QDir::current().filePath("view.png"),
                                                      "PNG pictures (*.png);;SVG drawings (*.svg)");
    if (path.isEmpty()) return;
    const int index = p_->tabs->currentIndex();
    try {
      SaveView(static_cast<AnalysisView>(index), path, p_->pages[index]->size());
    } catch (const std::exception& e) {
      QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
  });
  layout->addLayout(bar);
  p_->tabs = new QTabWidget;
  layout->addWidget(p_->tabs, 1);
  BuildMagnitude();
  BuildRipple();
  BuildTaps();
  BuildPair();
  connect(p_->tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == Index(AnalysisView::Ripple) && rippleStale_) RecomputeRipple();
  });
  connect(p_->scale, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
  connect(p_->unit, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
}

AnalysisWindow::~AnalysisWindow() = default;

template <class T, class Work, class Apply>
void AnalysisWindow::Launch(std::uint64_t& counter, Work work, Apply apply) {
  const std::uint64_t generation = ++counter;
  if (synchronous_) {
    apply(work(), generation);
    return;
  }
  auto* watcher = new QFutureWatcher<T>(this);
  ++pending_;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, &counter, apply] {
    --pending_;
    if (generation == counter) apply(watcher->result(), generation);
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(std::move(work)));
}

bool AnalysisWindow::WaitIdle(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (pending_ > 0 && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  return pending_ == 0;
}

double AnalysisWindow::FrequencyScale() const {
  const double fsample = design_ ? design_->fsample : pair_ ? pair_->fsample : 1;
  return p_->unit->currentIndex() == 1 ? fsample : 1;
}

bool AnalysisWindow::Decibels() const { return p_->scale->currentIndex() == 1; }

int AnalysisWindow::PlotWidth(AnalysisView view) const {
  const int w = static_cast<int>(p_->charts[Index(view)]->plotArea().width());
  // Before the first layout the plot area is empty: take the window's width.
  return w > 10 ? w : std::max(100, width() - 120);
}

void AnalysisWindow::BuildMagnitude() {
  auto* chart = p_->charts[0] = new QChart;
  chart->setTitle("Magnitude");
  p_->gain = Line(chart, "gain", Qt::black);
  p_->quantGain = Line(chart, "quantised gain", QColor(200, 40, 40), Qt::DashLine);
  p_->magX = AddAxis(chart, p_->gain, Qt::AlignBottom, "frequency");
  p_->magY = AddAxis(chart, p_->gain, Qt::AlignLeft, "gain");
  Attach(p_->quantGain, p_->magX, p_->magY);
  auto* view = new AnalysisChartView(chart, [this] { ResetZoom(); },
                                     [this](double x) { ShowReadout(AnalysisView::Magnitude, x); });
  p_->views[0] = view;
  p_->pages[0] = view;
  p_->tabs->addTab(view, "Magnitude");
  connect(p_->magX, &QValueAxis::rangeChanged, this, [this] {
    if (!settingRange_) RecomputeMagnitude();
  });
}

void AnalysisWindow::BuildRipple() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chart = p_->charts[1] = new QChart;
  chart->setTitle("Passband ripple");
  p_->deviation = Line(chart, "deviation from 1", Qt::black);
  p_->quantDeviation = Line(chart, "quantised", QColor(200, 40, 40), Qt::DashLine);
  p_->ripplePlus = Line(chart, "design bound", QColor(30, 90, 200), Qt::DotLine);
  p_->rippleMinus = Line(chart, "", QColor(30, 90, 200), Qt::DotLine);
  p_->extremes = Dots(chart, "extremes", QColor(0, 140, 0), 6);
  p_->ripX = AddAxis(chart, p_->deviation, Qt::AlignBottom, "frequency");
  p_->ripY = AddAxis(chart, p_->deviation, Qt::AlignLeft, "deviation");
  p_->ripY->setLabelFormat("%.3g");
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{p_->quantDeviation, p_->ripplePlus,
                                                                    p_->rippleMinus, p_->extremes})
    Attach(s, p_->ripX, p_->ripY);
  chart->legend()->markers(p_->rippleMinus).value(0)->setVisible(false);
  auto* view = new AnalysisChartView(chart, [this] { RecomputeRipple(); }, {});
  p_->views[1] = view;
  p_->rippleText = new QLabel;
  layout->addWidget(view, 1);
  layout->addWidget(p_->rippleText);
  p_->pages[1] = page;
  p_->tabs->addTab(page, "Passband ripple");
}

void AnalysisWindow::BuildTaps() {
  auto* chart = p_->charts[2] = new QChart;
  chart->setTitle("Impulse response");
  p_->stems = Line(chart, "taps", Qt::black);
  p_->stems2 = Line(chart, "", QColor(30, 90, 200));
  p_->tops = Dots(chart, "", Qt::black, 4);
  p_->quantTops = Dots(chart, "quantised", QColor(200, 40, 40), 5);
  p_->centre = Line(chart, "centre", QColor(0, 140, 0), Qt::DashLine);
  p_->tapX = AddAxis(chart, p_->stems, Qt::AlignBottom, "n");
  p_->tapY = AddAxis(chart, p_->stems, Qt::AlignLeft, "h[n]");
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{p_->stems2, p_->tops, p_->quantTops, p_->centre})
    Attach(s, p_->tapX, p_->tapY);
  chart->legend()->markers(p_->tops).value(0)->setVisible(false);
  auto* view = new AnalysisChartView(chart, [this] { DrawTaps(); }, {});
  p_->views[2] = view;
  p_->pages[2] = view;
  p_->tabs->addTab(view, "Impulse response");
}

void AnalysisWindow::BuildPair() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto hover = [this](double x) { ShowReadout(AnalysisView::Pair, x); };

  auto* gains = p_->charts[3] = new QChart;
  gains->setTitle("Gains of the pair");
  p_->gainU = Line(gains, "zero phase u", Qt::black);
  p_->gainV = Line(gains, "90 degrees v", QColor(30, 90, 200));
  auto* gx = AddAxis(gains, p_->gainU, Qt::AlignBottom, "frequency (fs)");
  auto* gy = AddAxis(gains, p_->gainU, Qt::AlignLeft, "gain");
  Attach(p_->gainV, gx, gy);

  auto* errors = p_->errorChart = new QChart;
  errors->setTitle("Amplitude mismatch and phase error");
  p_->mismatch = Line(errors, "mismatch 20 log10(|Gv|/|Gu|) dB", Qt::black);
  p_->phaseError = Line(errors, "phase error (degrees)", QColor(200, 40, 40));
  auto* ex = AddAxis(errors, p_->mismatch, Qt::AlignBottom, "frequency (fs)");
  AddAxis(errors, p_->mismatch, Qt::AlignLeft, "dB");
  p_->phaseError->attachAxis(ex);
  AddAxis(errors, p_->phaseError, Qt::AlignRight, "degrees");

  auto* supp = p_->suppressionChart = new QChart;
  supp->setTitle("Sideband suppression");
  p_->suppression = Line(supp, "suppression dB", QColor(0, 120, 0));
  p_->floorPoints = Dots(supp, "beyond the rounding floor", QColor(200, 40, 40), 5);
  auto* sx = AddAxis(supp, p_->suppression, Qt::AlignBottom, "frequency (fs)");
  auto* sy = AddAxis(supp, p_->suppression, Qt::AlignLeft, "dB");
  Attach(p_->floorPoints, sx, sy);

  for (QChart* c : {gains, errors, supp}) {
    auto* view = new AnalysisChartView(c, [this] { RecomputePair(); }, hover);
    if (c == gains) p_->views[3] = view;
    layout->addWidget(view, 1);
  }
  p_->pairText = new QLabel;
  layout->addWidget(p_->pairText);
  p_->pages[3] = page;
  p_->tabs->addTab(page, "Pair quality");
}

QChart* AnalysisWindow::ChartOf(AnalysisView view) const { return p_->charts[Index(view)]; }

void AnalysisWindow::SetDesign(const AnalysisInput& input) {
  design_ = std::make_shared<const AnalysisInput>(input);
  pair_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), true);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), !input.passband.empty());
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), false);
  p_->scale->setEnabled(true);
  setWindowTitle(QString::fromStdString("Response analysis - " + input.program));
  ResetZoom();
  // The extreme search is the dearest part of a design: it runs when its
  // view is first shown, so the window opens on the magnitude at once.
  rippleStale_ = true;
  if (p_->tabs->currentIndex() == Index(AnalysisView::Ripple)) RecomputeRipple();
  DrawTaps();
}

void AnalysisWindow::SetPair(const PairInput& pair) {
  pair_ = std::make_shared<const PairInput>(pair);
  design_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), true);
  p_->scale->setEnabled(false);
  setWindowTitle("Response analysis - drevanta");
  RecomputePair();
  DrawTaps();
}

void AnalysisWindow::ShowView(AnalysisView view) { p_->tabs->setCurrentIndex(Index(view)); }

void AnalysisWindow::SetMagnitudeRange(f80 f0, f80 f1) {
  const double k = FrequencyScale();
  p_->magX->setRange(static_cast<double>(f0) * k, static_cast<double>(f1) * k);
}

void AnalysisWindow::ResetZoom() {
  if (!design_) return;
  const double k = FrequencyScale();
  settingRange_ = true;
  p_->magX->setTitleText(k == 1 ? "frequency (fs)" : "frequency (unit of fsample)");
  p_->magY->setTitleText(Decibels() ? "gain (dB)" : "gain");
  p_->magX->setRange(0, 0.5 * k);
  settingRange_ = false;
  p_->gain->clear();
  p_->quantGain->clear();
  magnitudeState_.points = 0;
  RecomputeMagnitude();
}

namespace {
struct MagnitudeResult {
  f80 f0, f1;
  std::vector<f80> grid, gain, quant;
};
}  // namespace

void AnalysisWindow::RecomputeMagnitude() {
  if (!design_) return;
  const double k = FrequencyScale();
  const f80 f0 = std::clamp<f80>(p_->magX->min() / k, 0, 0.5L);
  const f80 f1 = std::clamp<f80>(p_->magX->max() / k, 0, 0.5L);
  if (!(f1 > f0)) return;
  const int points = CurvePoints(PlotWidth(AnalysisView::Magnitude));
  const bool fit = p_->gain->count() == 0;  // a reset: fit the gain axis too
  auto input = design_;
  auto work = [input, f0, f1, points] {
    MagnitudeResult r{f0, f1, FrequencyGrid(f0, f1, points), {}, {}};
    r.gain = Gains(input->taps, input->symmetry, r.grid);
    if (input->quantizedTaps) r.quant = Gains(*input->quantizedTaps, input->symmetry, r.grid);
    return r;
  };
  Launch<MagnitudeResult>(magnitudeGeneration_, std::move(work), [this, k, fit](const MagnitudeResult& r, std::uint64_t generation) {
    const bool db = Decibels();
    QList<QPointF> g, q;
    g.reserve(r.grid.size());
    for (std::size_t i = 0; i < r.grid.size(); ++i) {
      const double x = static_cast<double>(r.grid[i]) * k;
      g.append({x, db ? Db(r.gain[i]) : static_cast<double>(r.gain[i])});
      if (!r.quant.empty()) q.append({x, db ? Db(r.quant[i]) : static_cast<double>(r.quant[i])});
    }
    p_->gain->replace(g);
    p_->quantGain->replace(q);
    p_->quantGain->setVisible(!q.isEmpty());
    if (fit) {
      if (db) {
        double lo = 0;
        for (const QPointF& pt : g) lo = std::min(lo, pt.y());
        p_->magY->setRange(std::max(lo, -200.0) - 5, 5);
      } else {
        FitY(p_->magY, g, q);
      }
    }
    magnitudeState_ = {r.f0, r.f1, static_cast<int>(r.grid.size()), generation};
  });
}

namespace {
struct RippleResult {
  RippleAnalysis analysis;
  std::vector<std::vector<f80>> grids, dev, quant;
};
}  // namespace

void AnalysisWindow::RecomputeRipple() {
  if (!design_ || design_->passband.empty()) return;
  rippleStale_ = false;
  auto input = design_;
  f80 total = 0;
  for (const auto& [a, b] : input->passband) total += b - a;
  const int points = CurvePoints(PlotWidth(AnalysisView::Ripple));
  auto work = [input, total, points] {
    RippleResult r;
    r.analysis = AnalyseRipple(*input);
    for (const auto& [a, b] : input->passband) {
      const int n = std::max(2, static_cast<int>(points * ((b - a) / total)));
      r.grids.push_back(FrequencyGrid(a, b, n));
      r.dev.push_back(Gains(input->taps, input->symmetry, r.grids.back()));
      for (f80& d : r.dev.back()) d -= 1;
      if (input->quantizedTaps) {
        r.quant.push_back(Gains(*input->quantizedTaps, input->symmetry, r.grids.back()));
        for (f80& d : r.quant.back()) d -= 1;
      }
    }
    return r;
  };
  const double k = 1;  // the ripple view stays in fs units: its band edges are design figures
  Launch<RippleResult>(rippleGeneration_, std::move(work), [this, input, k](const RippleResult& r, std::uint64_t) {
    QList<QPointF> d, q, e;
    // Bands are joined by a jump the eye reads as the gap between them.
    for (std::size_t b = 0; b < r.grids.size(); ++b)
      for (std::size_t i = 0; i < r.grids[b].size(); ++i) {
        d.append({static_cast<double>(r.grids[b][i]) * k, static_cast<double>(r.dev[b][i])});
        if (!r.quant.empty()) q.append({static_cast<double>(r.grids[b][i]) * k, static_cast<double>(r.quant[b][i])});
      }
    for (const PassbandExtreme& x : r.analysis.extremes)
      e.append({static_cast<double>(x.f) * k, static_cast<double>(x.deviation)});
    p_->deviation->replace(d);
    p_->quantDeviation->replace(q);
    p_->quantDeviation->setVisible(!q.isEmpty());
    p_->extremes->replace(e);
    const double lo = static_cast<double>(input->passband.front().first) * k;
    const double hi = static_cast<double>(input->passband.back().second) * k;
    p_->ripX->setRange(lo, hi);
    // The extremes fill the view; the design figure is drawn where it lies.
    double span = static_cast<double>(r.analysis.measured);
    if (input->designRipple) {
      const double dr = static_cast<double>(*input->designRipple);
      p_->ripplePlus->replace({{lo, dr}, {hi, dr}});
      p_->rippleMinus->replace({{lo, -dr}, {hi, -dr}});
      span = std::max(span, dr);
    } else {
      p_->ripplePlus->clear();
      p_->rippleMinus->clear();
    }
    p_->ripplePlus->setVisible(input->designRipple.has_value());
    p_->rippleMinus->setVisible(input->designRipple.has_value());
    if (span > 0) {
      p_->ripY->setRange(-span * 1.08, span * 1.08);
    } else {
      FitY(p_->ripY, d);
    }
    QString text = QString("measured extreme %1, %2 extremes")
                       .arg(static_cast<double>(r.analysis.measured), 0, 'g', 7)
                       .arg(r.analysis.extremes.size());
    if (input->designRipple)
      text += QString(", design bound \u00b1%1 (2 \u00d7 the logged ripple)").arg(static_cast<double>(*input->designRipple), 0, 'g', 7);
    p_->rippleText->setText(text);
  });
}

void AnalysisWindow::DrawTaps() {
  QList<QPointF> stems, stems2, tops, quant, centre;
  auto addStems = [](QList<QPointF>& list, const std::vector<f80>& h, QList<QPointF>* dots) {
    // One polyline down the stems: each tap goes up from the zero line and
    // back, so the zero line is drawn between them.
    for (std::size_t n = 0; n < h.size(); ++n) {
      const double x = static_cast<double>(n), y = static_cast<double>(h[n]);
      list.append({x, 0});
      list.append({x, y});
      list.append({x, 0});
      if (dots) dots->append({x, y});
    }
  };
  std::size_t count = 0;
  if (design_) {
    addStems(stems, design_->taps, &tops);
    if (design_->quantizedTaps)
      for (std::size_t n = 0; n < design_->quantizedTaps->size(); ++n)
        quant.append({static_cast<double>(n), static_cast<double>((*design_->quantizedTaps)[n])});
    count = design_->taps.size();
  } else if (pair_) {
    addStems(stems, pair_->zeroPhase, &tops);
    addStems(stems2, pair_->shift90, nullptr);
    count = pair_->zeroPhase.size();
  }
  p_->stems->setName(pair_ ? "zero phase u" : "taps");
  p_->stems2->setName(pair_ ? "90 degrees v" : "");
  p_->stems->replace(stems);
  p_->stems2->replace(stems2);
  p_->stems2->setVisible(!stems2.isEmpty());
  p_->tops->replace(tops);
  p_->quantTops->replace(quant);
  p_->quantTops->setVisible(!quant.isEmpty());
  FitY(p_->tapY, stems, stems2);
  const double c = static_cast<double>(TapCentre(count));
  p_->centre->replace({{c, p_->tapY->min()}, {c, p_->tapY->max()}});
  p_->tapX->setRange(-0.5, std::max<double>(count, 1) - 0.5);
}

void AnalysisWindow::RecomputePair() {
  if (!pair_) return;
  auto pair = pair_;
  const int points = CurvePoints(PlotWidth(AnalysisView::Pair));
  auto work = [pair, points] { return AnalysePair(*pair, FrequencyGrid(0, 0.5L, points)); };
  Launch<std::vector<PairPoint>>(pairGeneration_, std::move(work), [this, pair](const std::vector<PairPoint>& r, std::uint64_t) {
    QList<QPointF> u, v, mis, ph, sup, floors, misBand, phBand;
    f80 worst = INFINITY;
    int unresolved = 0;
    for (const PairPoint& pt : r) {
      const double x = static_cast<double>(pt.f);
      u.append({x, static_cast<double>(pt.gainU)});
      v.append({x, static_cast<double>(pt.gainV)});
      // Where a gain is 0 the ratio and the angle say nothing: no point.
      if (pt.gainU != 0 && pt.gainV != 0) {
        mis.append({x, static_cast<double>(pt.mismatchDb)});
        ph.append({x, static_cast<double>(pt.phaseErrorDeg)});
        // Near 0 and fs/2 one gain falls to zero and the ratio runs off to
        // hundreds of dB; the axes are fitted to the useful band.
        if (pt.f >= 0.02L && pt.f <= 0.48L) misBand.append(mis.back()), phBand.append(ph.back());
      }
      if (pt.gainU != 0 && pt.gainV != 0) {
        (pt.suppressionResolved ? sup : floors).append({x, static_cast<double>(pt.suppressionDb)});
        if (pt.suppressionResolved && pt.f >= 0.02L && pt.f <= 0.48L) worst = std::min(worst, pt.suppressionDb);
        if (!pt.suppressionResolved) ++unresolved;
      }
    }
    p_->gainU->replace(u);
    p_->gainV->replace(v);
    p_->mismatch->replace(mis);
    p_->phaseError->replace(ph);
    p_->suppression->replace(sup);
    p_->floorPoints->replace(floors);
    auto axes = [](QChart* c, Qt::Orientation o) { return c->axes(o); };
    for (QChart* c : {p_->charts[3], p_->errorChart, p_->suppressionChart})
      qobject_cast<QValueAxis*>(axes(c, Qt::Horizontal).value(0))->setRange(0, 0.5);
    FitY(qobject_cast<QValueAxis*>(axes(p_->charts[3], Qt::Vertical).value(0)), u, v);
    const auto errAxes = p_->errorChart->axes(Qt::Vertical);
    FitY(qobject_cast<QValueAxis*>(errAxes.value(0)), misBand.isEmpty() ? mis : misBand);
    FitY(qobject_cast<QValueAxis*>(errAxes.value(1)), phBand.isEmpty() ? ph : phBand);
    FitY(qobject_cast<QValueAxis*>(p_->suppressionChart->axes(Qt::Vertical).value(0)), sup, floors);
    QString text = QString("angle %1 degrees").arg(static_cast<double>(pair->angleDegrees));
    if (std::isfinite(static_cast<double>(worst)))
      text += QString("; least sideband suppression from 0.02 to 0.48 fs: %1")
                  .arg(QString::fromStdString(SuppressionText(worst, true)));
    if (unresolved > 0)
      text += QString("; %1 points beyond the rounding floor of extended precision").arg(unresolved);
    p_->pairText->setText(text);
  });
}

void AnalysisWindow::ShowReadout(AnalysisView view, double x) {
  if (view == AnalysisView::Magnitude && design_) {
    const f80 f = x / FrequencyScale();
    if (f < 0 || f > 0.5L) return p_->readout->clear();
    const f80 g = std::fabs(Amplitude(design_->taps, design_->symmetry, f));
    p_->readout->setText(QString("f %1 (fs)  %2  gain %3  %4 dB")
                             .arg(static_cast<double>(f), 0, 'g', 10)
                             .arg(FrequencyScale() == 1 ? QString() : QString("%1").arg(x, 0, 'g', 10))
                             .arg(static_cast<double>(g), 0, 'g', 19)
                             .arg(Db(g), 0, 'f', 4));
  } else if (view == AnalysisView::Pair && pair_) {
    if (x < 0 || x > 0.5) return p_->readout->clear();
    const PairPoint pt = AnalysePairAt(*pair_, x);
    p_->readout->setText(QString("f %1 (fs)  Gu %2  Gv %3  mismatch %4  phase %5 deg  suppression %6")
                             .arg(x, 0, 'g', 6)
                             .arg(static_cast<double>(pt.gainU), 0, 'g', 10)
                             .arg(static_cast<double>(pt.gainV), 0, 'g', 10)
                             .arg(pt.mismatchResolved ? QString("%1 dB").arg(static_cast<double>(pt.mismatchDb), 0, 'g', 6)
                                                      : QString("within %1 dB").arg(static_cast<double>(pt.mismatchDb), 0, 'g', 3))
                             .arg(static_cast<double>(pt.phaseErrorDeg), 0, 'g', 6)
                             .arg(QString::fromStdString(SuppressionText(pt.suppressionDb, pt.suppressionResolved))));
  }
}

void AnalysisWindow::SaveView(AnalysisView view, const QString& path, QSize size) {
  QWidget* page = p_->pages[Index(view)];
  rippleStale_ = false;  // computed below, at the picture's width
  ShowView(view);
  // Lay the page out at the picture's size and compute its curves for that
  // width before it is drawn. A hidden window (batch pictures) is laid out
  // off the screen, so that its charts get their real plot areas; a window
  // on the screen keeps its size, and its page is drawn at the page's.
  if (!isVisible()) {
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
    QApplication::processEvents();
    resize(size + (this->size() - page->size()));
    QApplication::processEvents();
  }
  if (page->size() != size) {
    page->resize(size);
    if (page->layout()) page->layout()->activate();
  }
  QApplication::sendPostedEvents();
  const bool wasSynchronous = synchronous_;
  synchronous_ = true;
  switch (view) {
    case AnalysisView::Magnitude: RecomputeMagnitude(); break;
    case AnalysisView::Ripple: RecomputeRipple(); break;
    case AnalysisView::Taps: DrawTaps(); break;
    case AnalysisView::Pair: RecomputePair(); break;
  }
  synchronous_ = wasSynchronous;

  // Encoded in memory, then written as every other file is: atomically,
  // each step checked, so a full disk or a protected target is reported.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool encoded = false;
  if (path.endsWith(".svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(p_->tabs->tabText(Index(view)));
    QPainter painter(&svg);
    page->render(&painter);
    encoded = painter.end();
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->render(&painter);
    painter.end();
    encoded = image.save(&buffer, "PNG");
  }
  buffer.close();
  const std::string target = path.toStdString();
  const auto fail = [&target](const std::string& reason) {
    return InOutError("Cannot write picture file " + QuotedForMessage(target, '"') + " (" + reason + ")");
  };
  if (!encoded) throw fail("the encoder failed");
  if (auto f = TryReplaceFileContent(target, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
    throw fail(std::strerror(f->error));
}

namespace {
template <class Input>
void SaveWith(const Input& input, AnalysisView view, const std::string& path, QSize size) {
  AnalysisWindow window;
  window.SetSynchronous(true);
  if constexpr (std::is_same_v<Input, PairInput>) {
    window.SetPair(input);
  } else {
    window.SetDesign(input);
  }
  window.SaveView(view, QString::fromStdString(path), size);
}
}  // namespace

void SaveAnalysisView(const AnalysisInput& input, AnalysisView view, const std::string& path, QSize size) {
  SaveWith(input, view, path, size);
}

void SaveAnalysisView(const PairInput& pair, AnalysisView view, const std::string& path, QSize size) {
  SaveWith(pair, view, path, size);
}

}  // namespace qtview
