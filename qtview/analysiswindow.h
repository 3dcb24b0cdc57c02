// The "Response analysis" window: magnitude, passband ripple, impulse
// response and (drevanta) pair quality of the values in kit/analysis.h,
// drawn with Qt Charts. Curves are recomputed off the UI thread for the
// visible range whenever it changes; a result that arrives after a newer
// request is dropped.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/analysis.h"

class QTabWidget;
class QLabel;
class QComboBox;
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace qtview {

using common::f80;
using kit::AnalysisInput;
using kit::AnalysisView;
using kit::PairInput;

class AnalysisChartView;

class AnalysisWindow : public QWidget {
 public:
  explicit AnalysisWindow(QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  // Shows this design (tarnwell, bracklow, quenmoor): call after every design
  // run; the zoom is reset. The Pair view is hidden.
  void SetDesign(const AnalysisInput& input);
  // Shows this pair (drevanta): call at start and whenever the angle changes;
  // only the Pair and Taps views are shown (the taps of u and v overlaid).
  void SetPair(const PairInput& pair);

  void ShowView(AnalysisView view);

  // The visible frequency range of the magnitude view, fs units: what a
  // rubber band or the wheel does, for the keyboard and for tests.
  void SetMagnitudeRange(f80 f0, f80 f1);
  void ResetZoom();

  // Runs everything on the calling thread (batch pictures, no event loop).
  void SetSynchronous(bool synchronous) { synchronous_ = synchronous; }
  // Processes events until no recomputation is pending (false on timeout).
  bool WaitIdle(int timeoutMs);

  // Renders one view at `size` pixels to PNG or SVG (by the file's ending);
  // InOutError when the file cannot be written.
  void SaveView(AnalysisView view, const QString& path, QSize size);

  // What the magnitude curve was last computed for (fs units, point count).
  struct CurveState {
    f80 f0 = 0, f1 = 0;
    int points = 0;
    std::uint64_t generation = 0;
  };
  CurveState MagnitudeCurve() const { return magnitudeState_; }
  QChart* ChartOf(AnalysisView view) const;

 private:
  struct Parts;
  void BuildMagnitude();
  void BuildRipple();
  void BuildTaps();
  void BuildPair();
  void RecomputeMagnitude();
  void RecomputeRipple();
  void RecomputePair();
  void DrawTaps();
  void ShowReadout(AnalysisView view, double x);
  int PlotWidth(AnalysisView view) const;
  double FrequencyScale() const;
  bool Decibels() const;
  template <class T, class Work, class Apply>
  void Launch(std::uint64_t& counter, Work work, Apply apply);

  std::unique_ptr<Parts> p_;
  std::shared_ptr<const AnalysisInput> design_;
  std::shared_ptr<const PairInput> pair_;
  bool synchronous_ = false;
  int pending_ = 0;
  bool settingRange_ = false;
  bool rippleStale_ = false;  // the ripple view waits to be shown
  std::uint64_t magnitudeGeneration_ = 0, rippleGeneration_ = 0, pairGeneration_ = 0;
  CurveState magnitudeState_;
};

// Batch pictures: builds the window without showing it, computes the view
// for `size` and saves it (PNG or SVG by the file's ending). Needs a
// QApplication (the offscreen platform will do). InOutError on a failed write.
void SaveAnalysisView(const AnalysisInput& input, AnalysisView view, const std::string& path, QSize size);
void SaveAnalysisView(const PairInput& pair, AnalysisView view, const std::string& path, QSize size);

}  // namespace qtview
