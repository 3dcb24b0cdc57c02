#include "qtview/analysiswindow.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <iterator>
#include <array>
#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "common/quoted.h"
#include "common/textfile.h"
#include "kit/coefread.h"
#include "kit/envelope.h"
#include "kit/taps.h"
#include "kit/ticks.h"
#include "qtview/language.h"

namespace qtview {

using common::InOutError;
using common::QuotedForMessage;
using common::TryReplaceFileContent;
using kit::AnalysePair;
using kit::AnalyseRipple;
using kit::CurveSamples;
using kit::Gains;
using kit::PairPoint;
using kit::PassbandExtreme;
using kit::RippleAnalysis;
using kit::SuppressionText;
using kit::TapCentre;
using common::CoefPhase;

namespace {

constexpr int Index(AnalysisView v) { return static_cast<int>(v); }

// What the geometry is remembered under, per program (the application's
// name is the program's).
constexpr const char* kGeometryKey = "analysis/geometry";
// The word length the window and the export dialog share.
constexpr const char* kWordLengthKey = "export/quantize";

// What a pair view chart needs besides its plot (pixels): title and legend
// above, below the plot the shared frequency labels on the last chart only.
constexpr int kPlotTop = 50, kPlotBottomInner = 14, kPlotBottomLast = 52;
constexpr int kMinPlotHeight = 160;

}  // namespace

QRect PlacementBeside(const QRect& form, const QSize& size, const QRect& available) {
  constexpr int gap = 8;
  const auto fits = [&](const QRect& r) { return available.contains(r); };
  const auto clampY = [&](int y, int h) { return std::clamp(y, available.top(), std::max(available.top(), available.bottom() + 1 - h)); };
  const auto clampX = [&](int x, int w) { return std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - w)); };
  // The four sides, each with the room it leaves inside the screen.
  const QRect right(form.right() + 1 + gap, available.top(), available.right() - form.right() - gap, available.height());
  const QRect left(available.left(), available.top(), form.left() - gap - available.left(), available.height());
  const QRect below(available.left(), form.bottom() + 1 + gap, available.width(), available.bottom() - form.bottom() - gap);
  const QRect above(available.left(), available.top(), available.width(), form.top() - gap - available.top());
  struct Side {
    QRect room;
    bool horizontal;
  } sides[] = {{right, true}, {left, true}, {below, false}, {above, false}};
  const auto placeIn = [&](const Side& s, QSize wanted) {
    wanted = wanted.boundedTo(s.room.size());
    if (s.horizontal) {
      const int x = s.room.left() == available.left() ? s.room.right() + 1 - wanted.width() : s.room.left();
      return QRect(QPoint(x, clampY(form.top(), wanted.height())), wanted);
    }
    const int y = s.room.top() == available.top() ? s.room.bottom() + 1 - wanted.height() : s.room.top();
    return QRect(QPoint(clampX(form.left(), wanted.width()), y), wanted);
  };
  for (const Side& s : sides)
    if (s.room.width() >= size.width() && s.room.height() >= size.height()) {
      const QRect r = placeIn(s, size);
      if (fits(r)) return r;
    }
  // No side has room for the whole window: the largest room, if a readable
  // window fits there.
  const QSize readable(400, 360);
  const Side* best = nullptr;
  for (const Side& s : sides)
    if (s.room.width() >= readable.width() && s.room.height() >= readable.height() &&
        (!best || s.room.width() * s.room.height() > best->room.width() * best->room.height()))
      best = &s;
  if (best) return placeIn(*best, size);
  // Over the form then, at the screen's top left: the programs keep their
  // fields and the controls that drive the views on the right and at the
  // bottom of the form, their pictures at the top left.
  const QSize shrunk = size.boundedTo(available.size());
  return QRect(available.topLeft(), shrunk);
}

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
    std::function<void()> resized;
  };
  AnalysisChartView(QChart* chart, Hooks hooks) : QChartView(chart), hooks_(std::move(hooks)) {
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
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (hooks_.reset) hooks_.reset();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (hooks_.hover) hooks_.hover(chart()->mapToValue(event->position()).x());
    QChartView::mouseMoveEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    if (hooks_.leave) hooks_.leave();
    QChartView::leaveEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->position();
    QChartView::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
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
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);
    if (hooks_.resized) hooks_.resized();
  }

 public:
  void SetResized(std::function<void()> resized) { hooks_.resized = std::move(resized); }

 protected:

 private:
  Hooks hooks_;
  QPointF pressed_;
};

struct AnalysisWindow::Parts {
  QTabWidget* tabs = nullptr;
  QComboBox* scale = nullptr;  // linear / dB
  QComboBox* unit = nullptr;   // fs / fsample
  QLineEdit* wordLength = nullptr;
  QLabel* wordNote = nullptr;
  QLabel* readout = nullptr;
  QMenu* removeMenu = nullptr;
  QWidget* pages[4] = {};
  QChart* charts[4] = {};      // the main chart of each view
  QChartView* views[4] = {};
  QValueAxis* xAxes[4] = {};
  QGraphicsLineItem* marker[4] = {};
  std::vector<QGraphicsLineItem*> pinMarks[4];
  std::optional<double> markerX[4];
  std::vector<std::pair<double, QString>> pins[4];
  QListWidget* pinList = nullptr;
  QTableWidget* figures = nullptr;
  QLabel* figuresNote = nullptr;
  QWidget* notes = nullptr;
  // The grids last computed, where the cursor snaps to.
  std::vector<f80> grid[4];
  // Magnitude
  QLineSeries* gain = nullptr;
  QLineSeries* quantGain = nullptr;
  QLineSeries* comparedGain[kMaxComparedTaps] = {};
  QValueAxis* magX = nullptr;
  QValueAxis* magY = nullptr;
  // Ripple
  QLineSeries* deviation = nullptr;
  QLineSeries* quantDeviation = nullptr;
  QLineSeries* comparedDeviation[kMaxComparedTaps] = {};
  QLineSeries* ripplePlus = nullptr;
  QLineSeries* rippleMinus = nullptr;
  QScatterSeries* extremes = nullptr;
  QValueAxis* ripX = nullptr;
  QValueAxis* ripY = nullptr;
  QLabel* rippleText = nullptr;
  std::optional<RippleAnalysis> rippleAnalysis;
  // Taps
  QLineSeries* stems = nullptr;
  QLineSeries* stems2 = nullptr;
  QScatterSeries* tops = nullptr;
  QScatterSeries* quantTops = nullptr;
  QLineSeries* quantEnvelope = nullptr;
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
  QValueAxis* pairX[3] = {};
  QLabel* pairText = nullptr;
};

namespace {

const QColor kQuantColour(200, 40, 40);
const QColor kComparedColours[kMaxComparedTaps] = {QColor(30, 90, 200), QColor(0, 140, 0), QColor(170, 90, 0),
                                                   QColor(130, 40, 160)};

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

// Square, close-fitting charts: the plots get the height.
void Compact(QChart* chart) {
  chart->setBackgroundRoundness(0);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setMargins(QMargins(6, 2, 6, 2));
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

void HideFromLegend(QChart* chart, QAbstractSeries* s) {
  for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
}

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

// The passband ripple in dB of the figures table: the one figure
// kit::MeasuredGain states (peak to peak, as datasheets give it, once the
// measurement carries it), never computed a second time here.
QString RippleDbText(const kit::MeasuredGain& m) {
  return m.passRippleDb ? QString::number(static_cast<double>(*m.passRippleDb), 'g', 7) : QString("-");
}

// The index of the grid value nearest to x.
std::size_t Nearest(const std::vector<f80>& grid, f80 x) {
  const auto it = std::lower_bound(grid.begin(), grid.end(), x);
  if (it == grid.begin()) return 0;
  if (it == grid.end()) return grid.size() - 1;
  const std::size_t i = static_cast<std::size_t>(it - grid.begin());
  return x - grid[i - 1] <= grid[i] - x ? i - 1 : i;
}

QString Sig(f80 v, int digits = 7) { return QString::number(static_cast<double>(v), 'g', digits); }

QString GainAndLevel(const std::vector<f80>& taps, CoefPhase phase, f80 f) {
  const f80 g = std::fabs(kit::Amplitude(taps, phase, f));
  return QString::fromStdString(kit::GainReadoutText(g) + "  " + kit::LevelReadoutText(g, kit::AmplitudeErrorBound(taps)));
}

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent), p_(std::make_unique<Parts>()) {
  setWindowTitle(tr("Response analysis"));
  resize(900, 660);
  auto* layout = new QVBoxLayout(this);
  BuildBar();
  p_->tabs = new QTabWidget;
  layout->addWidget(p_->tabs, 1);
  BuildMagnitude();
  BuildRipple();
  BuildTaps();
  BuildPair();
  p_->readout = new QLabel;
  p_->readout->setObjectName("readout");
  p_->readout->setWordWrap(true);
  p_->readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(p_->readout);
  BuildNotes();
  connect(p_->tabs, &QTabWidget::currentChanged, this, [this](int index) {
    LeaveView();
    ShowPins();
    if (index == Index(AnalysisView::Ripple) && rippleStale_) RecomputeRipple(true);
  });
  connect(p_->scale, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
  connect(p_->unit, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
  p_->wordLength->setText(QSettings().value(kWordLengthKey).toString());
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::BuildBar() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open coefficients…"));
  open->setObjectName("actionOpenCoefficients");
  connect(open, &QAction::triggered, this, [this] {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open coefficients"), QDir::currentPath(),
        tr("Coefficient files (*.txt *.csv *.json *.efc);;All files (*)"));
    if (path.isEmpty()) return;
    try {
      OpenCoefficients(path);
    } catch (const std::exception& e) {
      QMessageBox::warning(this, tr("Open coefficients"), ErrorText(e));
    }
  });
  p_->removeMenu = file->addMenu(tr("&Remove compared design"));
  p_->removeMenu->setEnabled(false);
  QAction* save = file->addAction(tr("&Save view…"));
  layout->setMenuBar(menus);

  auto* bar = new QHBoxLayout;
  p_->scale = new QComboBox;
  p_->scale->setObjectName("scale");
  p_->scale->addItems({tr("linear"), "dB"});
  p_->unit = new QComboBox;
  p_->unit->addItems({"fs", "fsample"});
  bar->addWidget(p_->scale);
  bar->addWidget(p_->unit);
  bar->addWidget(new QLabel(tr("Word length:")));
  p_->wordLength = new QLineEdit;
  p_->wordLength->setObjectName("wordLength");
  p_->wordLength->setPlaceholderText(tr("exact (BITS[:FRAC])"));
  p_->wordLength->setMaximumWidth(150);
  bar->addWidget(p_->wordLength);
  p_->wordNote = new QLabel;
  p_->wordNote->setStyleSheet("color: #b00");
  bar->addWidget(p_->wordNote, 1);
  connect(p_->wordLength, &QLineEdit::editingFinished, this, [this] { SetWordLength(p_->wordLength->text()); });
  auto* saveButton = new QPushButton(tr("Save view…"));
  saveButton->setObjectName("saveView");
  bar->addWidget(saveButton);
  const auto saveView = [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save view"), QDir::current().filePath("view.png"),
                                                      tr("PNG pictures (*.png);;SVG drawings (*.svg)"));
    if (path.isEmpty()) return;
    const int index = p_->tabs->currentIndex();
    try {
      SaveView(static_cast<AnalysisView>(index), path, p_->pages[index]->size());
    } catch (const std::exception& e) {
      QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
  };
  connect(saveButton, &QPushButton::clicked, this, saveView);
  connect(save, &QAction::triggered, this, saveView);
  layout->addLayout(bar);
}

void AnalysisWindow::BuildNotes() {
  // Below the tabs, in as little height as they need: the figures of the
  // exact and quantised taps with their note, and (once there are any) the
  // pinned markers of the shown view.
  p_->notes = new QWidget;
  auto* row = new QHBoxLayout(p_->notes);
  row->setContentsMargins(0, 0, 0, 0);
  p_->figures = new QTableWidget(4, 2);
  p_->figures->setObjectName("figures");
  p_->figures->setHorizontalHeaderLabels({tr("exact taps"), tr("quantised taps")});
  p_->figures->setVerticalHeaderLabels({tr("passband deviation"), tr("passband ripple (dB)"), tr("peak gain"), tr("peak at (fs)")});
  p_->figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p_->figures->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  p_->figures->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  const int rowHeight = p_->figures->fontMetrics().height() + 6;
  p_->figures->verticalHeader()->setDefaultSectionSize(rowHeight);
  p_->figures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  p_->figures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  p_->figures->setFixedHeight(rowHeight * 5 + 2 * p_->figures->frameWidth() + 2);
  row->addWidget(p_->figures, 3);
  auto* side = new QVBoxLayout;
  p_->figuresNote = new QLabel;
  p_->figuresNote->setWordWrap(true);
  p_->figuresNote->setObjectName("figuresNote");
  p_->figuresNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  side->addWidget(p_->figuresNote, 1);
  p_->pinList = new QListWidget;
  p_->pinList->setObjectName("pins");
  p_->pinList->setFixedHeight(3 * rowHeight);
  side->addWidget(p_->pinList);
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton(tr("Copy pins"));
  auto* clear = new QPushButton(tr("Clear pins"));
  copy->setObjectName("copyPins");
  clear->setObjectName("clearPins");
  buttons->addWidget(copy);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  side->addLayout(buttons);
  row->addLayout(side, 2);
  connect(copy, &QPushButton::clicked, this, [this] {
    QApplication::clipboard()->setText(Pins(static_cast<AnalysisView>(p_->tabs->currentIndex())).join("\n") + "\n");
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    const int v = p_->tabs->currentIndex();
    p_->pins[v].clear();
    UpdateMarkers(static_cast<AnalysisView>(v));
    ShowPins();
  });
  static_cast<QVBoxLayout*>(layout())->addWidget(p_->notes);
}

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
  Compact(chart);
  chart->setTitle(tr("Magnitude"));
  p_->gain = Line(chart, tr("gain"), Qt::black);
  p_->quantGain = Line(chart, tr("quantised"), kQuantColour, Qt::DashLine);
  for (int i = 0; i < kMaxComparedTaps; ++i) p_->comparedGain[i] = Line(chart, "", kComparedColours[i], Qt::DashDotLine);
  p_->magX = p_->xAxes[0] = AddAxis(chart, p_->gain, Qt::AlignBottom, tr("frequency (fs)"));
  p_->magY = AddAxis(chart, p_->gain, Qt::AlignLeft, tr("gain"));
  Attach(p_->quantGain, p_->magX, p_->magY);
  for (QLineSeries* s : p_->comparedGain) Attach(s, p_->magX, p_->magY), s->setVisible(false);
  auto* view = new AnalysisChartView(
      chart, {.reset = [this] { ResetZoom(); },
              .hover = [this](double x) { HoverAt(AnalysisView::Magnitude, x); },
              .leave = [this] { LeaveView(); },
              .click = [this](double x) { PinAt(AnalysisView::Magnitude, x); },
              .bounds = [this] { return std::pair<double, double>(0, 0.5 * FrequencyScale()); },
              .resized = {}});
  p_->views[0] = view;
  p_->pages[0] = view;
  p_->tabs->addTab(view, tr("Magnitude"));
  connect(p_->magX, &QValueAxis::rangeChanged, this, [this] {
    if (!settingRange_) RecomputeMagnitude();
    UpdateMarkers(AnalysisView::Magnitude);
  });
}

void AnalysisWindow::BuildRipple() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chart = p_->charts[1] = new QChart;
  Compact(chart);
  chart->setTitle(tr("Passband ripple"));
  p_->deviation = Line(chart, tr("deviation from 1"), Qt::black);
  p_->quantDeviation = Line(chart, tr("quantised"), kQuantColour, Qt::DashLine);
  for (int i = 0; i < kMaxComparedTaps; ++i)
    p_->comparedDeviation[i] = Line(chart, "", kComparedColours[i], Qt::DashDotLine);
  p_->ripplePlus = Line(chart, tr("design bound"), QColor(30, 90, 200), Qt::DotLine);
  p_->rippleMinus = Line(chart, "", QColor(30, 90, 200), Qt::DotLine);
  p_->extremes = Dots(chart, tr("extremes"), QColor(0, 140, 0), 6);
  p_->ripX = p_->xAxes[1] = AddAxis(chart, p_->deviation, Qt::AlignBottom, tr("frequency (fs)"));
  p_->ripY = AddAxis(chart, p_->deviation, Qt::AlignLeft, tr("deviation |gain| - 1"));
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{p_->quantDeviation, p_->ripplePlus,
                                                                    p_->rippleMinus, p_->extremes})
    Attach(s, p_->ripX, p_->ripY);
  for (QLineSeries* s : p_->comparedDeviation) Attach(s, p_->ripX, p_->ripY), s->setVisible(false);
  HideFromLegend(chart, p_->rippleMinus);
  auto* view = new AnalysisChartView(
      chart, {.reset = [this] { RecomputeRipple(true); },
              .hover = [this](double x) { HoverAt(AnalysisView::Ripple, x); },
              .leave = [this] { LeaveView(); },
              .click = [this](double x) { PinAt(AnalysisView::Ripple, x); },
              .bounds =
                  [this] {
                    if (!design_ || design_->passband.empty()) return std::pair<double, double>(0, 0.5);
                    return std::pair<double, double>(static_cast<double>(design_->passband.front().low),
                                                     static_cast<double>(design_->passband.back().high));
                  },
              .resized = {}});
  p_->views[1] = view;
  p_->rippleText = new QLabel;
  p_->rippleText->setWordWrap(true);
  layout->addWidget(view, 1);
  layout->addWidget(p_->rippleText);
  p_->pages[1] = page;
  p_->tabs->addTab(page, tr("Passband ripple"));
  connect(p_->ripX, &QValueAxis::rangeChanged, this, [this] {
    if (!settingRange_) RecomputeRipple(false);
    UpdateMarkers(AnalysisView::Ripple);
  });
}

void AnalysisWindow::BuildTaps() {
  auto* chart = p_->charts[2] = new QChart;
  Compact(chart);
  chart->setTitle(tr("Impulse response"));
  p_->stems = Line(chart, tr("taps"), Qt::black);
  p_->stems2 = Line(chart, "", QColor(30, 90, 200));
  p_->tops = Dots(chart, "", Qt::black, 4);
  p_->quantTops = Dots(chart, tr("quantised"), kQuantColour, 5);
  p_->quantEnvelope = Line(chart, tr("quantised"), kQuantColour);
  p_->centre = Line(chart, tr("centre"), QColor(0, 140, 0), Qt::DashLine);
  p_->tapX = p_->xAxes[2] = AddAxis(chart, p_->stems, Qt::AlignBottom, tr("tap n"));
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
                  },
              .resized = {}});
  p_->views[2] = view;
  p_->pages[2] = view;
  p_->tabs->addTab(view, tr("Impulse response"));
  connect(p_->tapX, &QValueAxis::rangeChanged, this, [this] {
    if (!settingRange_) DrawTaps(false);
    UpdateMarkers(AnalysisView::Taps);
  });
}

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

  auto* gains = p_->charts[3] = new QChart;
  Compact(gains);
  gains->setTitle(tr("Gains of the pair"));
  p_->gainU = Line(gains, tr("zero phase u"), Qt::black);
  p_->gainV = Line(gains, tr("90 degrees v"), QColor(30, 90, 200));
  p_->pairX[0] = p_->xAxes[3] = AddAxis(gains, p_->gainU, Qt::AlignBottom, tr("frequency (fs)"));
  auto* gy = AddAxis(gains, p_->gainU, Qt::AlignLeft, tr("gain"));
  Attach(p_->gainV, p_->pairX[0], gy);

  auto* errors = p_->errorChart = new QChart;
  Compact(errors);
  errors->setTitle(tr("Amplitude mismatch and phase error"));
  p_->mismatch = Line(errors, tr("mismatch 20 log10(|Gv|/|Gu|) (dB)"), Qt::black);
  p_->phaseError = Line(errors, tr("phase error (degrees)"), kQuantColour);
  p_->pairX[1] = AddAxis(errors, p_->mismatch, Qt::AlignBottom, tr("frequency (fs)"));
  AddAxis(errors, p_->mismatch, Qt::AlignLeft, tr("mismatch (dB)"));
  p_->phaseError->attachAxis(p_->pairX[1]);
  AddAxis(errors, p_->phaseError, Qt::AlignRight, tr("phase error (degrees)"));

  auto* supp = p_->suppressionChart = new QChart;
  Compact(supp);
  supp->setTitle(tr("Sideband suppression"));
  p_->suppression = Line(supp, tr("suppression (dB)"), QColor(0, 120, 0));
  p_->floorPoints = Dots(supp, tr("beyond the rounding floor"), kQuantColour, 5);
  p_->pairX[2] = AddAxis(supp, p_->suppression, Qt::AlignBottom, tr("frequency (fs)"));
  auto* sy = AddAxis(supp, p_->suppression, Qt::AlignLeft, tr("suppression (dB)"));
  Attach(p_->floorPoints, p_->pairX[2], sy);

  // One frequency axis for the three: the labels under the last chart, the
  // grid in all, a zoom in one zooms all.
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
  std::array<QChart*, 3> charts = {gains, errors, supp};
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
            .bounds = [] { return std::pair<double, double>(0, 0.5); },
            .resized = {}});
    // The plots line up whatever their labels' widths: each chart's margin
    // takes up the difference between its label room and the widest one.
    // A chart's label room is read when it has just been laid out (its plot
    // area then belongs to its margins); margins change only when they must,
    // so the second round finds nothing to do.
    connect(c, &QChart::plotAreaChanged, this, [charts, room, i](const QRectF& plot) {
      const QMargins m = charts[i]->margins();
      (*room)[i] = {static_cast<int>(std::lround(plot.left())) - m.left(),
                    static_cast<int>(std::lround(charts[i]->size().width() - plot.right())) - m.right()};
      int widest = 0, widestRight = 0;
      for (const auto& [l, r] : *room) {
        if (l < 0) return;  // not every chart is laid out yet
        widest = std::max(widest, l), widestRight = std::max(widestRight, r);
      }
      for (int j = 0; j < 3; ++j) {
        QMargins want = charts[j]->margins();
        want.setLeft(6 + widest - (*room)[j].first);
        want.setRight(6 + widestRight - (*room)[j].second);
        if (want != charts[j]->margins()) charts[j]->setMargins(want);
      }
    });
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

QChart* AnalysisWindow::ChartOf(AnalysisView view) const { return p_->charts[Index(view)]; }

const std::vector<f80>& AnalysisWindow::Samples(AnalysisView view) const { return p_->grid[Index(view)]; }

void AnalysisWindow::SetDesign(const AnalysisInput& input) {
  given_ = std::make_shared<const AnalysisInput>(input);
  pair_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), true);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), !input.passband.empty());
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), false);
  p_->scale->setEnabled(true);
  p_->wordLength->setEnabled(true);
  p_->figures->setVisible(true);
  p_->figuresNote->setVisible(true);
  setWindowTitle(tr("Response analysis - %1").arg(QString::fromStdString(input.program)));
  SetWordLength(p_->wordLength->text());  // a refusal shows beside the field
}

void AnalysisWindow::ShowDesign() {
  for (auto& pins : p_->pins) pins.clear();
  p_->rippleAnalysis.reset();
  if (pictureOnly_) {
    const double k = FrequencyScale();
    settingRange_ = true;
    p_->magX->setRange(0, 0.5 * k);
    settingRange_ = false;
    rippleStale_ = true;
    return;
  }
  ResetZoom();
  // The extreme search is the dearest part of a design: it runs when its
  // view is first shown, so the window opens on the magnitude at once.
  rippleStale_ = true;
  if (p_->tabs->currentIndex() == Index(AnalysisView::Ripple)) RecomputeRipple(true);
  DrawTaps(true);
  RecomputeFigures();
  ShowPins();
}

QString AnalysisWindow::SetWordLength(const QString& text) {
  const QString trimmed = text.trimmed();
  if (p_->wordLength->text() != trimmed) p_->wordLength->setText(trimmed);
  QString refusal;
  if (given_) {
    auto input = std::make_shared<AnalysisInput>(*given_);
    if (!trimmed.isEmpty()) {
      try {
        const kit::QuantizeSpec spec = kit::ParseQuantizeSpec(trimmed.toStdString());
        const auto phase = input->phase;
        input->quantizedTaps = kit::ScaledBack(kit::Quantize(input->taps, phase, spec));
      } catch (const std::exception& e) {
        refusal = ErrorText(e);
      }
    }
    design_ = input;
    ShowDesign();
  }
  p_->wordNote->setText(refusal.isEmpty() ? QString() : tr("not used: %1").arg(refusal));
  if (refusal.isEmpty() && !synchronous_) QSettings().setValue(kWordLengthKey, trimmed);
  return refusal;
}

QString AnalysisWindow::WordLength() const { return p_->wordLength->text(); }

void AnalysisWindow::SetPair(const PairInput& pair) {
  pair_ = std::make_shared<const PairInput>(pair);
  design_.reset();
  given_.reset();
  figures_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), true);
  p_->scale->setEnabled(false);
  p_->wordLength->setEnabled(false);
  p_->figures->setVisible(false);
  p_->figuresNote->setVisible(false);
  setWindowTitle(tr("Response analysis - %1").arg("drevanta"));
  // The three charts need their room: at least kMinPlotHeight of plot each.
  if (!placed_ && !isVisible()) resize(width(), std::max(height(), 900));
  settingRange_ = true;
  for (QValueAxis* x : p_->pairX) x->setRange(0, 0.5);
  settingRange_ = false;
  for (auto& pins : p_->pins) pins.clear();
  RecomputePair();
  DrawTaps(true);
  ShowPins();
}

void AnalysisWindow::ShowView(AnalysisView view) { p_->tabs->setCurrentIndex(Index(view)); }

void AnalysisWindow::SetMagnitudeRange(f80 f0, f80 f1) {
  const double k = FrequencyScale();
  p_->magX->setRange(static_cast<double>(f0) * k, static_cast<double>(f1) * k);
}

void AnalysisWindow::SetRippleRange(f80 f0, f80 f1) {
  p_->ripX->setRange(static_cast<double>(f0), static_cast<double>(f1));
}

void AnalysisWindow::ResetZoom() {
  if (pair_) {
    for (QValueAxis* x : p_->pairX) x->setRange(0, 0.5);
    return;
  }
  if (!design_) return;
  const double k = FrequencyScale();
  settingRange_ = true;
  p_->magX->setTitleText(k == 1 ? tr("frequency (fs)") : tr("frequency (unit of fsample)"));
  p_->magY->setTitleText(Decibels() ? tr("gain (dB)") : tr("gain"));
  p_->magX->setRange(0, 0.5 * k);
  settingRange_ = false;
  p_->gain->clear();
  p_->quantGain->clear();
  magnitudeState_.points = 0;
  RecomputeMagnitude();
}

namespace {
// Gains of every curve a frequency view shows, on one grid: the exact taps,
// the quantised ones, the compared designs.
struct CurveSet {
  f80 f0 = 0, f1 = 0;
  kit::CurveGrid grid;
  std::vector<f80> exact;
  std::vector<f80> quant;
  std::vector<std::vector<f80>> compared;
};

// `extra`: frequencies the samples must hold besides the grid's (the refined
// extremes of the ripple, so that every peak is drawn at its full height).
CurveSet ComputeCurves(const AnalysisInput& input, const std::vector<ComparedTaps>& compared,
                       const std::vector<std::pair<f80, f80>>& bands, int width, f80 subtract,
                       std::vector<f80> extra = {}) {
  CurveSet r;
  r.f0 = bands.front().first;
  r.f1 = bands.back().second;
  std::size_t taps = input.taps.size();
  for (const ComparedTaps& c : compared) taps = std::max(taps, c.taps.size());
  // One grid over the whole visible range, less what falls between bands.
  const kit::CurveGrid whole = CurveSamples(r.f0, r.f1, taps, width);
  r.grid.envelope = whole.envelope;
  std::vector<f80> all;
  std::sort(extra.begin(), extra.end());
  std::merge(whole.frequencies.begin(), whole.frequencies.end(), extra.begin(), extra.end(), std::back_inserter(all));
  all.erase(std::unique(all.begin(), all.end()), all.end());
  for (f80 f : all)
    for (const auto& [a, b] : bands)
      if (f >= a && f <= b) {
        r.grid.frequencies.push_back(f);
        break;
      }
  const auto deviation = [&](const std::vector<f80>& taps, CoefPhase phase) {
    std::vector<f80> g = Gains(taps, phase, r.grid.frequencies);
    for (f80& v : g) v -= subtract;
    return g;
  };
  r.exact = deviation(input.taps, input.phase);
  if (input.quantizedTaps) r.quant = deviation(*input.quantizedTaps, input.phase);
  for (const ComparedTaps& c : compared) r.compared.push_back(deviation(c.taps, c.phase));
  return r;
}
}  // namespace

void AnalysisWindow::RecomputeMagnitude() {
  if (!design_) return;
  const double k = FrequencyScale();
  const f80 f0 = std::clamp<f80>(p_->magX->min() / k, 0, 0.5L);
  const f80 f1 = std::clamp<f80>(p_->magX->max() / k, 0, 0.5L);
  if (!(f1 > f0)) return;
  const int width = PlotWidth(AnalysisView::Magnitude);
  const bool fit = p_->gain->count() == 0;  // a reset: fit the gain axis too
  auto input = design_;
  auto compared = compared_;
  auto work = [input, compared, f0, f1, width] { return ComputeCurves(*input, compared, {{f0, f1}}, width, 0); };
  Launch<CurveSet>(magnitudeGeneration_, std::move(work), [this, k, fit, width](CurveSet r, std::uint64_t generation) {
    const bool db = Decibels();
    const auto level = [db](std::vector<f80>& v) {
      if (db)
        for (f80& g : v) g = Db(g);
    };
    level(r.exact);
    level(r.quant);
    for (auto& c : r.compared) level(c);
    if (fit) {
      if (db) {
        f80 lo = 0;
        for (f80 v : r.exact) lo = std::min(lo, v);
        p_->magY->setRange(std::max<double>(static_cast<double>(lo), -200.0) - 5, 5);
      } else {
        f80 hi = 0;
        for (f80 v : r.exact) hi = std::max(hi, v);
        for (f80 v : r.quant) hi = std::max(hi, v);
        p_->magY->setRange(0, static_cast<double>(hi) * 1.05 + 1e-30);
      }
    }
    const double lo = p_->magY->min(), hi = p_->magY->max();
    const auto draw = [&](QLineSeries* s, const std::vector<f80>& v) {
      ShowAs(s, r.grid.envelope);
      s->replace(Drawn(r.grid.frequencies, v, r.grid.envelope, r.f0, r.f1, width, k, lo, hi));
      s->setVisible(!v.empty());
    };
    draw(p_->gain, r.exact);
    draw(p_->quantGain, r.quant);
    for (int i = 0; i < kMaxComparedTaps; ++i) {
      const bool used = i < static_cast<int>(r.compared.size());
      if (used) {
        draw(p_->comparedGain[i], r.compared[i]);
        p_->comparedGain[i]->setName(QString::fromStdString(compared_.size() > std::size_t(i) ? compared_[i].name : ""));
      }
      p_->comparedGain[i]->setVisible(used);
    }
    p_->grid[0] = std::move(r.grid.frequencies);
    magnitudeState_ = {r.f0, r.f1, static_cast<int>(p_->grid[0].size()), r.grid.envelope, width, generation};
  });
}

namespace {
struct RippleResult {
  std::optional<RippleAnalysis> analysis;
  CurveSet curves;
};
}  // namespace

void AnalysisWindow::RecomputeRipple(bool analyse) {
  if (!design_ || design_->passband.empty()) return;
  auto input = design_;
  auto compared = compared_;
  const f80 bandLo = input->passband.front().low, bandHi = input->passband.back().high;
  if (analyse) {
    rippleStale_ = false;
    settingRange_ = true;
    p_->ripX->setRange(static_cast<double>(bandLo), static_cast<double>(bandHi));
    settingRange_ = false;
  } else if (rippleStale_ || !p_->rippleAnalysis) {
    return;  // the first showing computes everything
  }
  // The axis holds doubles: at the band's edge the edge itself.
  const f80 v0 = p_->ripX->min() <= static_cast<double>(bandLo) ? bandLo : static_cast<f80>(p_->ripX->min());
  const f80 v1 = p_->ripX->max() >= static_cast<double>(bandHi) ? bandHi : static_cast<f80>(p_->ripX->max());
  if (!(v1 > v0)) return;
  // The bands clipped to the visible range.
  std::vector<std::pair<f80, f80>> bands;
  for (const auto& [a, b] : input->passband)
    if (std::min(b, v1) > std::max(a, v0)) bands.push_back({std::max(a, v0), std::min(b, v1)});
  if (bands.empty()) return;
  const int width = PlotWidth(AnalysisView::Ripple);
  std::optional<RippleAnalysis> known = analyse ? std::nullopt : p_->rippleAnalysis;
  auto work = [input, compared, bands, width, analyse, known] {
    RippleResult r;
    if (analyse) r.analysis = AnalyseRipple(*input);
    std::vector<f80> peaks;
    for (const PassbandExtreme& e : (analyse ? r.analysis : known)->extremes) peaks.push_back(e.f);
    r.curves = ComputeCurves(*input, compared, bands, width, 1, std::move(peaks));
    return r;
  };
  Launch<RippleResult>(rippleGeneration_, std::move(work), [this, input](RippleResult r, std::uint64_t generation) {
    const double lo = static_cast<double>(input->passband.front().low);
    const double hi = static_cast<double>(input->passband.back().high);
    if (r.analysis) {
      p_->rippleAnalysis = r.analysis;
      QList<QPointF> e;
      for (const PassbandExtreme& x : r.analysis->extremes)
        e.append({static_cast<double>(x.f), static_cast<double>(x.deviation)});
      // Hundreds of extremes would be a row of blots: marked only when each
      // has room of its own.
      p_->extremes->replace(e.size() * 8 <= PlotWidth(AnalysisView::Ripple) ? e : QList<QPointF>{});
      // The extremes fill the view; the design figure is drawn where it lies.
      double span = static_cast<double>(r.analysis->measured);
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
        p_->ripY->setRange(-1e-15, 1e-15);
      }
      QString text = tr("measured extreme %1, %2 extremes").arg(Sig(r.analysis->measured)).arg(r.analysis->extremes.size());
      if (input->designRipple)
        text += tr("; design bound \u00b1%1: twice the logged ripple d, as the gain is 2H \u2212 1 of the "
                   "internal response H that the design levels to within d")
                    .arg(Sig(*input->designRipple));
      if (input->quantizedTaps) text += tr("; the quantised curve is clipped where it leaves the view");
      p_->rippleText->setText(text);
    }
    const CurveSet& c = r.curves;
    const int width = PlotWidth(AnalysisView::Ripple);
    const double ylo = p_->ripY->min(), yhi = p_->ripY->max();
    const auto draw = [&](QLineSeries* s, const std::vector<f80>& v) {
      ShowAs(s, c.grid.envelope);
      s->replace(Drawn(c.grid.frequencies, v, c.grid.envelope, c.f0, c.f1, width, 1, ylo, yhi));
      s->setVisible(!v.empty());
    };
    draw(p_->deviation, c.exact);
    draw(p_->quantDeviation, c.quant);
    for (int i = 0; i < kMaxComparedTaps; ++i) {
      const bool used = i < static_cast<int>(c.compared.size());
      if (used) {
        draw(p_->comparedDeviation[i], c.compared[i]);
        p_->comparedDeviation[i]->setName(QString::fromStdString(i < static_cast<int>(compared_.size()) ? compared_[i].name : ""));
      }
      p_->comparedDeviation[i]->setVisible(used);
    }
    p_->grid[1] = c.grid.frequencies;
    rippleState_ = {c.f0, c.f1, static_cast<int>(c.grid.frequencies.size()), c.grid.envelope, width, generation};
  });
}

void AnalysisWindow::DrawTaps(bool reset) {
  const std::vector<f80>* first = design_ ? &design_->taps : pair_ ? &pair_->zeroPhase : nullptr;
  const std::vector<f80>* second = pair_ ? &pair_->shift90 : nullptr;
  const std::vector<f80>* quant = design_ && design_->quantizedTaps ? &*design_->quantizedTaps : nullptr;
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
    QList<QPointF> points, tops;
    if (h && n1 >= n0) {
      if (envelope) {
        std::vector<f80> x, y;
        for (long n = n0; n <= n1; ++n) x.push_back(static_cast<f80>(n)), y.push_back((*h)[n]);
        auto columns = kit::PixelEnvelope(x, y, a, b, width);
        if (stems)
          for (auto& c : columns) c.low = std::min<f80>(c.low, 0), c.high = std::max<f80>(c.high, 0);
        for (const auto& [px, v] : kit::EnvelopeLine(columns)) points.append({static_cast<double>(px), static_cast<double>(v)});
      } else {
        for (long n = n0; n <= n1; ++n) {
          const double x = static_cast<double>(n), y = static_cast<double>((*h)[n]);
          if (stems) {
            // One polyline down the stems: each tap goes up from the zero
            // line and back, so the zero line is drawn between them.
            points.append({x, 0});
            points.append({x, y});
            points.append({x, 0});
          }
          tops.append({x, y});
        }
      }
    }
    if (line) line->replace(points), line->setVisible(!points.isEmpty());
    if (dots) dots->replace(tops), dots->setVisible(!tops.isEmpty());
  };
  drawTaps(first, p_->stems, p_->tops, true);
  drawTaps(second, p_->stems2, nullptr, true);
  drawTaps(quant, envelope ? p_->quantEnvelope : nullptr, envelope ? nullptr : p_->quantTops, false);
  if (!quant || envelope) p_->quantTops->clear(), p_->quantTops->setVisible(false);
  if (!quant || !envelope) p_->quantEnvelope->clear(), p_->quantEnvelope->setVisible(false);
  HideFromLegend(p_->charts[2], envelope ? static_cast<QAbstractSeries*>(p_->quantTops) : p_->quantEnvelope);
  p_->stems->setName(pair_ ? tr("zero phase u") : tr("taps"));
  p_->stems2->setName(pair_ ? tr("90 degrees v") : "");
  if (!pair_) HideFromLegend(p_->charts[2], p_->stems2);
  const double c = static_cast<double>(TapCentre(count));
  p_->centre->replace({{c, p_->tapY->min()}, {c, p_->tapY->max()}});
}

void AnalysisWindow::RecomputePair() {
  if (!pair_) return;
  auto pair = pair_;
  const f80 f0 = std::clamp<f80>(p_->pairX[0]->min(), 0, 0.5L), f1 = std::clamp<f80>(p_->pairX[0]->max(), 0, 0.5L);
  if (!(f1 > f0)) return;
  const int width = PlotWidth(AnalysisView::Pair);
  struct PairCurves {
    kit::CurveGrid grid;
    std::vector<PairPoint> points;
  };
  auto work = [pair, f0, f1, width] {
    PairCurves r;
    r.grid = CurveSamples(f0, f1, pair->zeroPhase.size(), width);
    r.points = AnalysePair(*pair, r.grid.frequencies);
    return r;
  };
  Launch<PairCurves>(pairGeneration_, std::move(work), [this, pair, f0, f1, width](const PairCurves& r, std::uint64_t) {
    const std::size_t n = r.points.size();
    std::vector<f80> u(n), v(n), mis(n, NAN), ph(n, NAN), sup(n, NAN), floors(n, NAN);
    std::vector<f80> misBand, phBand;
    f80 worst = INFINITY;
    int unresolved = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const PairPoint& pt = r.points[i];
      u[i] = pt.gainU;
      v[i] = pt.gainV;
      // Where a gain is 0 the ratio and the angle say nothing: no point.
      if (pt.gainU == 0 || pt.gainV == 0) continue;
      mis[i] = pt.mismatchDb;
      ph[i] = pt.phaseErrorDeg;
      // Near 0 and fs/2 one gain falls to zero and the ratio runs off to
      // hundreds of dB; the axes are fitted to the useful band.
      if (pt.f >= 0.02L && pt.f <= 0.48L) misBand.push_back(mis[i]), phBand.push_back(ph[i]);
      (pt.suppressionResolved ? sup : floors)[i] = pt.suppressionDb;
      if (pt.suppressionResolved && pt.f >= 0.02L && pt.f <= 0.48L) worst = std::min(worst, pt.suppressionDb);
      if (!pt.suppressionResolved) ++unresolved;
    }
    const auto range = [](const std::vector<f80>& a, const std::vector<f80>& b) {
      f80 lo = INFINITY, hi = -INFINITY;
      for (const auto* list : {&a, &b})
        for (f80 x : *list)
          if (std::isfinite(x)) lo = std::min(lo, x), hi = std::max(hi, x);
      if (!(lo <= hi)) lo = -1, hi = 1;
      // A flat curve (the phase error of the pair at 0 degrees is 0 at every
      // frequency) sits in the middle of a range of +-1.
      const f80 margin = hi > lo ? (hi - lo) * 0.05L : std::max<f80>(1, std::fabs(hi) * 0.05L);
      return std::pair<double, double>(static_cast<double>(lo - margin), static_cast<double>(hi + margin));
    };
    const auto fit = [](QChart* c, int index, std::pair<double, double> r) {
      qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(index))->setRange(r.first, r.second);
    };
    fit(p_->charts[3], 0, range(u, v));
    fit(p_->errorChart, 0, range(misBand.empty() ? mis : misBand, {}));
    fit(p_->errorChart, 1, range(phBand.empty() ? ph : phBand, {}));
    fit(p_->suppressionChart, 0, range(sup, floors));
    const auto draw = [&](QXYSeries* s, QChart* c, int axis, const std::vector<f80>& y) {
      ShowAs(s, r.grid.envelope);
      auto* a = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(axis));
      s->replace(Drawn(r.grid.frequencies, y, r.grid.envelope, f0, f1, width, 1, a->min(), a->max()));
    };
    draw(p_->gainU, p_->charts[3], 0, u);
    draw(p_->gainV, p_->charts[3], 0, v);
    draw(p_->mismatch, p_->errorChart, 0, mis);
    draw(p_->phaseError, p_->errorChart, 1, ph);
    draw(p_->suppression, p_->suppressionChart, 0, sup);
    {
      // The points beyond the floor: one dot per column at most.
      auto* a = qobject_cast<QValueAxis*>(p_->suppressionChart->axes(Qt::Vertical).value(0));
      QList<QPointF> dots;
      for (const auto& c : kit::PixelEnvelope(r.grid.frequencies, floors, f0, f1, width))
        dots.append({static_cast<double>(c.x), std::clamp(static_cast<double>(c.high), a->min(), a->max())});
      p_->floorPoints->replace(dots);
    }
    p_->grid[3] = r.grid.frequencies;
    QString text = tr("angle %1 degrees").arg(static_cast<double>(pair->angleDegrees));
    if (std::isfinite(static_cast<double>(worst)))
      text += tr("; least sideband suppression from 0.02 to 0.48 fs: %1")
                  .arg(QString::fromStdString(SuppressionText(worst, true)));
    if (unresolved > 0)
      text += tr("; %1 points beyond the rounding floor of extended precision").arg(unresolved);
    p_->pairText->setText(text);
  });
}

void AnalysisWindow::RecomputeFigures() {
  figures_.reset();
  p_->figures->clearContents();
  p_->figuresNote->clear();
  if (!design_ || synchronous_) return;  // pictures show no table
  auto input = design_;
  Launch<kit::ResponseFigures>(figuresGeneration_, [input] { return kit::MeasureResponse(*input); },
                               [this, input](const kit::ResponseFigures& f, std::uint64_t) {
                                 figures_ = f;
                                 const auto cell = [this](int row, int column, const QString& text) {
                                   auto* item = new QTableWidgetItem(text);
                                   item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                                   p_->figures->setItem(row, column, item);
                                 };
                                 const auto fill = [&](int column, const kit::MeasuredGain& m) {
                                   cell(0, column, m.passbandDeviation ? Sig(*m.passbandDeviation) : "-");
                                   cell(1, column, RippleDbText(m));
                                   cell(2, column, Sig(m.peakGain));
                                   cell(3, column, Sig(m.peakFrequency));
                                 };
                                 fill(0, f.exact);
                                 if (f.quantized) fill(1, *f.quantized);
                                 QString note;
                                 if (f.quantized && f.exact.passbandDeviation && f.quantized->passbandDeviation &&
                                     *f.exact.passbandDeviation > 0)
                                   note = tr("Quantisation cost: passband deviation %1 \u2192 %2, %3 dB.")
                                              .arg(Sig(*f.exact.passbandDeviation), Sig(*f.quantized->passbandDeviation))
                                              .arg(static_cast<double>(20 * std::log10(*f.quantized->passbandDeviation /
                                                                                      *f.exact.passbandDeviation)),
                                                   0, 'f', 1);
                                 if (input->designRipple) {
                                   const f80 d = *input->designRipple / 2;
                                   note += tr(" The status bar's \u201cstop gain\u201d %1 dB is 20\u00b7log10 of "
                                              "the logged ripple d: the level of the design's internal response "
                                              "H; the filter's gain is 2H \u2212 1.")
                                               .arg(static_cast<double>(20 * std::log10(d)), 0, 'f', 3);
                                 }
                                 p_->figuresNote->setText(note.trimmed());
                               });
}

void AnalysisWindow::HoverAt(AnalysisView view, double x) {
  const int v = Index(view);
  const std::vector<f80>& grid = p_->grid[v];
  if (grid.empty() || p_->tabs->currentIndex() != v) return LeaveView();
  const double k = view == AnalysisView::Magnitude ? FrequencyScale() : 1;
  const f80 want = x / k;
  if (want < grid.front() - (grid.back() - grid.front()) * 0.01L || want > grid.back() + (grid.back() - grid.front()) * 0.01L)
    return LeaveView();
  const f80 f = grid[Nearest(grid, want)];
  QString text;
  const QString freq = QString("f %1 fs").arg(Sig(f)) +
                       (k != 1 ? QString(" (%1)").arg(QString::number(static_cast<double>(f) * k, 'g', 7)) : QString());
  if (view == AnalysisView::Magnitude && design_) {
    text = freq + tr("   gain %1").arg(GainAndLevel(design_->taps, design_->phase, f));
    if (design_->quantizedTaps) text += tr("   quantised %1").arg(GainAndLevel(*design_->quantizedTaps, design_->phase, f));
  } else if (view == AnalysisView::Ripple && design_) {
    const f80 g = std::fabs(kit::Amplitude(design_->taps, design_->phase, f));
    text = freq + tr("   deviation %1").arg(Sig(g - 1));
    if (design_->quantizedTaps)
      text += tr("   quantised %1").arg(Sig(std::fabs(kit::Amplitude(*design_->quantizedTaps, design_->phase, f)) - 1));
  } else if (view == AnalysisView::Taps) {
    const std::size_t n = static_cast<std::size_t>(f);
    if (design_) {
      text = QString("n %1   h[n] %2").arg(n).arg(Sig(design_->taps[n], 10));
      if (design_->quantizedTaps) text += tr("   quantised %1").arg(Sig((*design_->quantizedTaps)[n], 10));
    } else if (pair_) {
      text = QString("n %1   u %2   v %3").arg(n).arg(Sig(pair_->zeroPhase[n], 10)).arg(Sig(pair_->shift90[n], 10));
    }
  } else if (view == AnalysisView::Pair && pair_) {
    const PairPoint pt = kit::AnalysePairAt(*pair_, f);
    text = freq + tr("   Gu %1   Gv %2   mismatch %3   phase %4 deg   suppression %5")
                      .arg(Sig(pt.gainU))
                      .arg(Sig(pt.gainV))
                      .arg(pt.mismatchResolved ? QString("%1 dB").arg(Sig(pt.mismatchDb))
                                               : tr("within %1 dB").arg(Sig(pt.mismatchDb, 3)))
                      .arg(Sig(pt.phaseErrorDeg))
                      .arg(QString::fromStdString(SuppressionText(pt.suppressionDb, pt.suppressionResolved)));
  }
  if (text.isEmpty()) return LeaveView();
  p_->markerX[v] = static_cast<double>(f) * k;
  p_->readout->setText(text);
  UpdateMarkers(view);
}

void AnalysisWindow::LeaveView() {
  p_->readout->clear();
  for (int v = 0; v < 4; ++v) {
    p_->markerX[v].reset();
    if (p_->marker[v]) p_->marker[v]->setVisible(false);
  }
}

QString AnalysisWindow::ReadoutText() const { return p_->readout->text(); }

void AnalysisWindow::PinAt(AnalysisView view, double x) {
  HoverAt(view, x);
  const int v = Index(view);
  if (!p_->markerX[v]) return;
  p_->pins[v].push_back({*p_->markerX[v], p_->readout->text()});
  UpdateMarkers(view);
  ShowPins();
}

QStringList AnalysisWindow::Pins(AnalysisView view) const {
  QStringList lines;
  for (const auto& [x, text] : p_->pins[Index(view)]) lines << text;
  return lines;
}

void AnalysisWindow::ShowPins() {
  const QStringList pins = Pins(static_cast<AnalysisView>(std::max(0, p_->tabs->currentIndex())));
  p_->pinList->clear();
  p_->pinList->addItems(pins);
  // The list and its buttons take room only once there is something to list.
  const bool any = !pins.isEmpty();
  p_->pinList->setVisible(any);
  for (auto* b : p_->notes->findChildren<QPushButton*>()) b->setVisible(any);
  p_->notes->setVisible(any || p_->figures->isVisibleTo(this));
}

void AnalysisWindow::UpdateMarkers(AnalysisView view) {
  const int v = Index(view);
  QChart* chart = p_->charts[v];
  const QRectF plot = chart->plotArea();
  auto* yAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
  if (!yAxis) return;
  const auto place = [&](QGraphicsLineItem*& item, std::optional<double> x, QColor colour, Qt::PenStyle style) {
    if (!item) {
      item = new QGraphicsLineItem(chart);
      item->setZValue(20);
      QPen pen(colour);
      pen.setStyle(style);
      pen.setWidthF(1);
      item->setPen(pen);
    }
    const double from = p_->xAxes[v]->min(), to = p_->xAxes[v]->max();
    if (!x || *x < from || *x > to) return item->setVisible(false);
    const double px = chart->mapToPosition(QPointF(*x, yAxis->min())).x();
    item->setLine(px, plot.top(), px, plot.bottom());
    item->setVisible(true);
  };
  place(p_->marker[v], p_->markerX[v], QColor(255, 120, 0), Qt::SolidLine);
  auto& marks = p_->pinMarks[v];
  while (marks.size() > p_->pins[v].size()) delete marks.back(), marks.pop_back();
  marks.resize(p_->pins[v].size(), nullptr);
  for (std::size_t i = 0; i < marks.size(); ++i) place(marks[i], p_->pins[v][i].first, QColor(120, 0, 160), Qt::DashLine);
}

void AnalysisWindow::OpenCoefficients(const QString& path) {
  const kit::CoefficientFile file = kit::ReadCoefficientFile(path.toStdString());
  std::string name = QFileInfo(path).fileName().toStdString();
  if (file.fracGuessed) name += " (integers / 2^" + std::to_string(*file.fracGuessed) + ")";
  AddComparison({name, file.taps, file.phase});
}

void AnalysisWindow::AddComparison(const ComparedTaps& taps) {
  if (static_cast<int>(compared_.size()) >= kMaxComparedTaps)
    throw std::length_error("Up to " + std::to_string(kMaxComparedTaps) +
                            " designs are compared at once: remove one first (File > Remove compared design).");
  compared_.push_back(taps);
  p_->removeMenu->clear();
  p_->removeMenu->setEnabled(true);
  for (int i = 0; i < static_cast<int>(compared_.size()); ++i)
    connect(p_->removeMenu->addAction(QString::fromStdString(compared_[i].name)), &QAction::triggered, this,
            [this, i] { RemoveComparison(i); });
  RecomputeMagnitude();
  if (!rippleStale_) RecomputeRipple(false);
}

void AnalysisWindow::RemoveComparison(int index) {
  if (index < 0 || index >= static_cast<int>(compared_.size())) return;
  compared_.erase(compared_.begin() + index);
  p_->removeMenu->clear();
  p_->removeMenu->setEnabled(!compared_.empty());
  for (int i = 0; i < static_cast<int>(compared_.size()); ++i)
    connect(p_->removeMenu->addAction(QString::fromStdString(compared_[i].name)), &QAction::triggered, this,
            [this, i] { RemoveComparison(i); });
  RecomputeMagnitude();
  if (!rippleStale_) RecomputeRipple(false);
}

int AnalysisWindow::ComparisonCount() const { return static_cast<int>(compared_.size()); }

void AnalysisWindow::PlaceBeside(QWidget* form) {
  QScreen* screen = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QRect saved = QSettings().value(kGeometryKey).toRect();
  QRect frame;
  if (saved.isValid() && available.contains(saved)) {
    frame = saved;
  } else {
    const QRect formFrame = form ? form->frameGeometry() : QRect(available.topLeft(), QSize(1, 1));
    frame = PlacementBeside(formFrame, size(), available);
  }
  placed_ = true;
  resize(frame.size());
  move(frame.topLeft());
}

void AnalysisWindow::RememberGeometry() {
  if (placed_ && isVisible() && !testAttribute(Qt::WA_DontShowOnScreen))
    QSettings().setValue(kGeometryKey, QRect(frameGeometry().topLeft(), size()));
}

void AnalysisWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  RememberGeometry();
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RememberGeometry();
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
    case AnalysisView::Magnitude:
      p_->gain->clear();  // fitted afresh
      RecomputeMagnitude();
      break;
    case AnalysisView::Ripple: RecomputeRipple(true); break;
    case AnalysisView::Taps: DrawTaps(pictureOnly_); break;
    case AnalysisView::Pair: RecomputePair(); break;
  }
  synchronous_ = wasSynchronous;
  // The charts lay out their new ranges, labels and sizes on posted events,
  // each round of layout posting the next.
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }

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
void SaveWith(const Input& input, AnalysisView view, const std::string& path, QSize size,
              const std::vector<ComparedTaps>& compared) {
  AnalysisWindow window;
  window.SetSynchronous(true);
  window.SetPictureOnly(true);
  if constexpr (std::is_same_v<Input, PairInput>) {
    window.SetPair(input);
  } else {
    // The picture shows what the run computed: no word length of the window.
    window.SetWordLength("");
    window.SetDesign(input);
    for (const ComparedTaps& c : compared) window.AddComparison(c);
  }
  window.SaveView(view, QString::fromStdString(path), size);
}
}  // namespace

void SaveAnalysisView(const AnalysisInput& input, AnalysisView view, const std::string& path, QSize size,
                      const std::vector<ComparedTaps>& compared) {
  SaveWith(input, view, path, size, compared);
}

void SaveAnalysisView(const PairInput& pair, AnalysisView view, const std::string& path, QSize size) {
  SaveWith(pair, view, path, size, {});
}

}  // namespace qtview

