// The widgets and series of the response analysis, shared by the files of
// its views (one a view: magnitude, ripple, taps, pair, figures, markers,
// compare) and of the word-length field, and how a view's recomputation
// runs off the UI thread. Only those files include this.
#pragma once

#include <QApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/analysis.h"
#include "qtview/analysischart.h"
#include "qtview/analysiswindow.h"

class QAreaSeries;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGraphicsLineItem;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qtview {

using chartbase::AnalysisChartView;
using common::CoefPhase;
using kit::AnalysePair;
using kit::AnalyseRipple;
using kit::CurveSamples;
using kit::PairPoint;
using kit::PassbandExtreme;
using kit::RippleAnalysis;
using kit::SuppressionText;
using kit::TapCentre;

constexpr int Index(AnalysisView v) { return static_cast<int>(v); }

// Below this width (pixels) the bar and the notes stand in two rows.
inline constexpr int kNarrowWidth = 640;
// The word length the window and the export dialog share.
inline constexpr const char* kWordLengthKey = "export/quantize";

struct AnalysisWindow::Parts {
  QTabWidget* tabs = nullptr;
  QBoxLayout* barRows = nullptr;   // the bar's two halves
  QBoxLayout* notesRow = nullptr;  // figures | note and pins
  QSplitter* split = nullptr;      // views above, notes below
  bool splitMoved = false;
  QPushButton* saveButton = nullptr;
  QComboBox* scale = nullptr;  // linear / dB
  QComboBox* unit = nullptr;   // fs / fsample
  QLineEdit* wordLength = nullptr;
  QCheckBox* optimise = nullptr;  // integer taps better than rounding
  QLabel* wordNote = nullptr;
  // What the word length found beyond the quantised taps: the bits of
  // "min D", the rounded taps' deviation when optimised, the adders.
  struct WordFound {
    std::optional<int> bits;
    std::optional<f80> roundedDeviation;
    int adders = 0;
  };
  std::optional<WordFound> found;
  std::shared_ptr<std::atomic<bool>> searchStop;  // ends the running search
  QLabel* readout = nullptr;
  QLabel* legend = nullptr;  // the shown view's legend, in full
  QLabel* shownNote = nullptr;  // which design the views show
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
  QAreaSeries* band = nullptr;  // the envelope's band, filled
  QLineSeries* bandUpper = nullptr;
  QLineSeries* bandLower = nullptr;
  QLineSeries* quantDeviation = nullptr;
  QLineSeries* comparedDeviation[kMaxComparedTaps] = {};
  QLineSeries* ripplePlus = nullptr;
  QLineSeries* rippleMinus = nullptr;
  QScatterSeries* extremes = nullptr;
  QValueAxis* ripX = nullptr;
  QValueAxis* ripY = nullptr;
  QLabel* rippleText = nullptr;
  std::optional<kit::RippleAnalysis> rippleAnalysis;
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
  // The pair quantised at the word length.
  QLineSeries* quantGainU = nullptr;
  QLineSeries* quantGainV = nullptr;
  QLineSeries* quantMismatch = nullptr;
  QLineSeries* quantPhaseError = nullptr;
  QLineSeries* quantSuppression = nullptr;
  QScatterSeries* floorPoints = nullptr;
  QChart* errorChart = nullptr;
  QChart* suppressionChart = nullptr;
  QValueAxis* pairX[3] = {};
  QLabel* pairText = nullptr;
};

// A view's recomputation: `work` runs off the UI thread (on it when
// synchronous), `apply` on the UI thread with its result, unless a newer
// request of the same counter was made meanwhile.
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

}  // namespace qtview
