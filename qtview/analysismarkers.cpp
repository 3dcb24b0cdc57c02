// The cursor and the pins: a marker on the computed point nearest the
// mouse with its readout, markers pinned by a click and their list.
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QGraphicsLineItem>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <cmath>

#include "kit/analysis.h"
#include "qtview/analysisparts.h"

namespace qtview {

using namespace chartbase;

namespace {

// Turns a mouse position into a marker and a readout, and keeps the ones that are clicked as pins.
// HoverAt snaps to the view's stored grid, asks ReadoutAt for the text and records the place in
// markerX; PinAt goes through HoverAt and copies what it left there. UpdateMarkers then turns the
// recorded places into lines on the chart, and ShowPins fills the list for the current tab. Places
// are kept in axis units, while ReadoutAt takes fs units or a tap index, so the Magnitude view
// converts by FrequencyScale between the two.
QString GainAndLevel(const std::vector<f80>& taps, CoefPhase phase, f80 f) {
  const f80 g = std::fabs(kit::Amplitude(taps, phase, f));
  return QString::fromStdString(kit::GainReadoutText(g) + "  " + kit::LevelReadoutText(g, kit::AmplitudeErrorBound(taps)));
}

}  // namespace

// Either sets marker and readout together or ends in LeaveView, which clears both; PinAt relies on
// this to tell whether a point was found.
void AnalysisWindow::HoverAt(AnalysisView view, double x) {
  const int v = Index(view);
  const std::vector<f80>& grid = p_->grid[v];
  if (grid.empty() || p_->tabs->currentIndex() != v) return LeaveView();
  const double k = view == AnalysisView::Magnitude ? FrequencyScale() : 1;
  const f80 want = x / k;
  // The mouse may overshoot the grid by 1 % of its span and still get the end point: on a grid
  // from 0 to 0.5, 0.504 reads as 0.5 and 0.506 clears the cursor.
  if (want < grid.front() - (grid.back() - grid.front()) * 0.01L || want > grid.back() + (grid.back() - grid.front()) * 0.01L)
    return LeaveView();
  const f80 f = grid[Nearest(grid, want)];
  const QString text = ReadoutAt(view, f);
  if (text.isEmpty()) return LeaveView();
  // Stored in axis units, as UpdateMarkers compares it with the axis limits.
  p_->markerX[v] = static_cast<double>(f) * k;
  p_->readout->setText(text);
  UpdateMarkers(view);
}

// The readout of a view at f (fs units; a tap index in the taps view).
QString AnalysisWindow::ReadoutAt(AnalysisView view, f80 f) const {
  // The values are evaluated afresh from the taps at f, not read off the drawn curve, so they do
  // not depend on dB mode or on the chart's width. The result stays empty when the view has no
  // data for f.
  const double k = view == AnalysisView::Magnitude ? FrequencyScale() : 1;
  QString text;
  const QString freq = QString("f %1 fs").arg(Sig(f)) +
                       (k != 1 ? QString(" (%1)").arg(QString::number(static_cast<double>(f) * k, 'g', 7)) : QString());
  if (view == AnalysisView::Magnitude && design_) {
    text = freq + tr("   gain %1").arg(GainAndLevel(design_->taps, design_->phase, f));
    if (design_->quantizedTaps) text += tr("   quantised %1").arg(GainAndLevel(*design_->quantizedTaps, design_->phase, f));
  } else if (view == AnalysisView::Ripple && design_) {
    const f80 g = std::fabs(kit::Amplitude(design_->taps, design_->phase, f));
    // Signed distance of the gain from 1: a gain of 0.998 reads as -0.002.
    text = freq + tr("   deviation %1").arg(Sig(g - 1));
    if (design_->quantizedTaps)
      text += tr("   quantised %1").arg(Sig(std::fabs(kit::Amplitude(*design_->quantizedTaps, design_->phase, f)) - 1));
  } else if (view == AnalysisView::Taps) {
    // The taps view's grid holds indices, so the cast gives the tap number back.
    const std::size_t n = static_cast<std::size_t>(f);
    if (design_ && n < design_->taps.size()) {
      text = QString("n %1   h[n] %2").arg(n).arg(Sig(design_->taps[n], 10));
      if (design_->quantizedTaps) text += tr("   quantised %1").arg(Sig((*design_->quantizedTaps)[n], 10));
    } else if (pair_ && n < pair_->zeroPhase.size()) {
      text = QString("n %1   u %2   v %3").arg(n).arg(Sig(pair_->zeroPhase[n], 10)).arg(Sig(pair_->shift90[n], 10));
      if (quantPair_)
        text += tr("   quantised u %1   v %2").arg(Sig(quantPair_->zeroPhase[n], 10), Sig(quantPair_->shift90[n], 10));
    }
  } else if (view == AnalysisView::Pair && pair_) {
    const PairPoint pt = kit::AnalysePairAt(*pair_, f);
    // An unresolved mismatch is worded as a bound ("within"), not as a measured value.
    text = freq + tr("   Gu %1   Gv %2   mismatch %3   phase %4 deg   suppression %5")
                      .arg(Sig(pt.gainU))
                      .arg(Sig(pt.gainV))
                      .arg(pt.mismatchResolved ? QString("%1 dB").arg(Sig(pt.mismatchDb))
                                               : tr("within %1 dB").arg(Sig(pt.mismatchDb, 3)))
                      .arg(Sig(pt.phaseErrorDeg))
                      .arg(QString::fromStdString(SuppressionText(pt.suppressionDb, pt.suppressionResolved)));
    if (quantPair_) {
      const PairPoint q = kit::AnalysePairAt(*quantPair_, f);
      text += tr("   quantised Gu %1   Gv %2   suppression %3")
                  .arg(Sig(q.gainU), Sig(q.gainV),
                       QString::fromStdString(SuppressionText(q.suppressionDb, q.suppressionResolved)));
    }
  }
  return text;
}

// The pins read again at their places (the taps quantised afresh).
void AnalysisWindow::RereadPins() {
  // Only the stored texts change; the places stay, and the list shows the new texts when ShowPins
  // next fills it. A pin whose view has lost its data keeps its place with an empty text.
  for (int v = 0; v < 4; ++v) {
    const auto view = static_cast<AnalysisView>(v);
    const double k = view == AnalysisView::Magnitude ? FrequencyScale() : 1;
    for (auto& [x, text] : p_->pins[v]) text = ReadoutAt(view, static_cast<f80>(x / k));
    UpdateMarkers(view);
  }
}

// The views share one readout label, so the cursor is cleared in all four. A marker line is null
// until UpdateMarkers first makes it. Pins are left alone.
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
  // Empty when HoverAt found no point, and then nothing is pinned. A second click on the same
  // point adds a second pin.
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
  // currentIndex is -1 while there is no tab, hence the lower limit of 0.
  const QStringList pins = Pins(static_cast<AnalysisView>(std::max(0, p_->tabs->currentIndex())));
  p_->pinList->clear();
  p_->pinList->addItems(pins);
  // The list keeps its room, so that a pin never resizes the chart.
  const bool any = !pins.isEmpty();
  // The buttons are found by type, so a QPushButton placed anywhere under notes is switched on and
  // off with the pins.
  for (auto* b : p_->notes->findChildren<QPushButton*>()) b->setEnabled(any);
}

// Must run after a change of the axis range, the cursor or the pins, since the lines hold pixel
// positions and do not follow the axes by themselves.
void AnalysisWindow::UpdateMarkers(AnalysisView view) {
  const int v = Index(view);
  QChart* chart = p_->charts[v];
  const QRectF plot = chart->plotArea();
  auto* yAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
  if (!yAxis) return;
  // The item is taken by reference to its pointer, so a line made on first use is kept in the
  // caller's slot.
  const auto place = [&](QGraphicsLineItem*& item, std::optional<double> x, QColor colour, Qt::PenStyle style) {
    if (!item) {
      // The chart is the parent and owns the line.
      item = new QGraphicsLineItem(chart);
      item->setZValue(20);
      QPen pen(colour);
      pen.setStyle(style);
      pen.setWidthF(1);
      item->setPen(pen);
    }
    const double from = p_->xAxes[v]->min(), to = p_->xAxes[v]->max();
    // A place outside the zoomed range is only hidden; its value is kept, so the line returns when
    // the range includes it again.
    if (!x || *x < from || *x > to) return item->setVisible(false);
    // Only the x of the mapped point is used; the axis minimum merely supplies a valid y.
    const double px = chart->mapToPosition(QPointF(*x, yAxis->min())).x();
    item->setLine(px, plot.top(), px, plot.bottom());
    item->setVisible(true);
  };
  place(p_->marker[v], p_->markerX[v], QColor(255, 120, 0), Qt::SolidLine);
  // Lines and pins match by index. Surplus lines are deleted, which also takes them off the chart,
  // and new slots start as null so that place makes their lines.
  auto& marks = p_->pinMarks[v];
  while (marks.size() > p_->pins[v].size()) delete marks.back(), marks.pop_back();
  marks.resize(p_->pins[v].size(), nullptr);
  for (std::size_t i = 0; i < marks.size(); ++i) place(marks[i], p_->pins[v][i].first, QColor(120, 0, 160), Qt::DashLine);
}

// The pinned markers' list and its buttons, under the figures' note.
void AnalysisWindow::BuildPinList(QVBoxLayout* side, int rowHeight) {
  p_->pinList = new QListWidget;
  p_->pinList->setObjectName("pins");
  // A pin's values in full: the list scrolls sideways, never cuts a digit.
  p_->pinList->setTextElideMode(Qt::ElideNone);
  p_->pinList->setWordWrap(false);
  p_->pinList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Between two and four table rows high: with rows of 20 pixels, 40 to 80.
  p_->pinList->setMinimumHeight(2 * rowHeight);
  p_->pinList->setMaximumHeight(4 * rowHeight);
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
  connect(copy, &QPushButton::clicked, this, [this] {
    // One pin per line, of the current tab only, with a newline after the last.
    QApplication::clipboard()->setText(Pins(static_cast<AnalysisView>(p_->tabs->currentIndex())).join("\n") + "\n");
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    const int v = p_->tabs->currentIndex();
    // The pins go first, because UpdateMarkers drops the lines that no longer have one and
    // ShowPins then empties the list and disables the buttons. Other views keep their pins.
    p_->pins[v].clear();
    UpdateMarkers(static_cast<AnalysisView>(v));
    ShowPins();
  });
}

}  // namespace qtview
