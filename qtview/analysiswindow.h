// The "Response analysis" window: magnitude, passband ripple, impulse
// response and (drevanta) pair quality of the values in kit/analysis.h,
// drawn with Qt Charts. Curves are recomputed off the UI thread for the
// visible range whenever it changes; a result that arrives after a newer
// request is dropped. A curve with more features than pixels is drawn as its
// per-pixel envelope (kit/envelope.h), every axis has 1-2-5 ticks
// (kit/ticks.h), and what is drawn is clipped to the visible range, so no
// view of any design costs more than a moment to paint.
#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/analysis.h"
#include "kit/taps.h"

class QChart;
class QHBoxLayout;
class QVBoxLayout;

namespace qtview {

namespace chartbase {
struct CurveSet;
}

using common::f80;
using kit::AnalysisInput;
using kit::AnalysisView;
using kit::PairInput;

// A design read from a file, overlaid on the current one.
struct ComparedTaps {
  std::string name;  // the legend's text: the file's name
  std::vector<f80> taps;
  common::CoefPhase phase = common::CoefPhase::Zero;
};
inline constexpr int kMaxComparedTaps = 4;

class AnalysisWindow : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(AnalysisWindow)

 public:
  explicit AnalysisWindow(QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  // Shows this design (tarnwell, bracklow, quenmoor): call after every design
  // run; the zoom is reset. The Pair view is hidden. The word length of the
  // window's field, when set, quantises the new design too.
  void SetDesign(const AnalysisInput& input);
  // Shows this pair (drevanta): call at start and whenever the angle changes;
  // only the Pair and Taps views are shown (the taps of u and v overlaid).
  void SetPair(const PairInput& pair);

  void ShowView(AnalysisView view);

  // Which design the views show, said above them: the one just made, the
  // previous one (the last run was cancelled or refused), or a preview of
  // the fields before their design has run.
  enum class Shown { Current, Previous, Preview };
  void SetShown(Shown shown);
  Shown ShownDesign() const { return shown_; }
  // A preview of fields that are refused: the views keep what they show,
  // the note above them says why.
  void ShowPreviewRefusal(const QString& why);
  QString ShownNote() const;

  // The visible frequency range of the magnitude view, fs units: what a
  // rubber band or the wheel does, for the keyboard and for tests.
  void SetMagnitudeRange(f80 f0, f80 f1);
  void SetRippleRange(f80 f0, f80 f1);
  void ResetZoom();

  // The word-length field: "" shows the exact taps only; "BITS" or
  // "BITS:FRAC" overlays the taps quantised as an export of that word length
  // holds them. Returns the refusal's text for a bad value ("" when taken).
  QString SetWordLength(const QString& text);
  QString WordLength() const;

  // File > Open coefficients…: overlays the taps of a file (kit/coefread.h);
  // throws kit::CoefReadError with the reason, or std::length_error when
  // kMaxComparedTaps are shown already.
  void OpenCoefficients(const QString& path);
  void AddComparison(const ComparedTaps& taps);
  void RemoveComparison(int index);
  int ComparisonCount() const;

  // The cursor: a marker at the computed point nearest to x (the axis's
  // units) and its readout; cleared when the mouse leaves or the tab changes.
  void HoverAt(AnalysisView view, double x);
  void LeaveView();
  QString ReadoutText() const;
  // A click pins the marker; the pinned markers of the view as text lines.
  void PinAt(AnalysisView view, double x);
  QStringList Pins(AnalysisView view) const;

  // Runs everything on the calling thread (batch pictures, no event loop).
  void SetSynchronous(bool synchronous) { synchronous_ = synchronous; }
  // Batch pictures: a design's views are computed by SaveView alone, at the
  // picture's size, not also when the design is set.
  void SetPictureOnly(bool pictureOnly) { pictureOnly_ = pictureOnly; }
  // How the compared designs' curves are evaluated: Evaluation::Plain()
  // sums every point term by term, as the design's own curves are (tests).
  void SetEvaluation(const common::Evaluation& evaluation) { evaluation_ = evaluation; }
  // Whether the curves are painted on Qt's thread pool (the default, see
  // qtview/chartpainting.h) or by Qt Charts on the painting thread (tests
  // compare the pictures; benchmarks time both).
  void SetPaintedOnPool(bool onPool);
  // Processes events until no recomputation is pending (false on timeout).
  bool WaitIdle(int timeoutMs);

  // Renders one view at `size` pixels to PNG or SVG (by the file's ending);
  // InOutError when the file cannot be written. `path` is the file's name
  // as the file system takes it, byte for byte (QFile::encodeName of a
  // dialog's choice), so that a name that is not UTF-8 stays itself.
  void SaveView(AnalysisView view, const std::string& path, QSize size);

  // What a curve was last computed for (fs units, evaluated point count,
  // whether it is drawn as an envelope).
  struct CurveState {
    f80 f0 = 0, f1 = 0;
    int points = 0;
    bool envelope = false;
    int columns = 0;  // the pixel columns of the envelope
    std::uint64_t generation = 0;
  };
  CurveState MagnitudeCurve() const { return magnitudeState_; }
  CurveState RippleCurve() const { return rippleState_; }
  QChart* ChartOf(AnalysisView view) const;
  // The frequencies (fs units; tap indices for Taps) the view's curves were
  // last evaluated at, where the cursor snaps to.
  const std::vector<f80>& Samples(AnalysisView view) const;
  // The figures table's values (exact, and quantised with a word length).
  std::optional<kit::ResponseFigures> Figures() const { return figures_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Parts;
  void BuildBar();
  void BuildMagnitude();
  void BuildRipple();
  void BuildTaps();
  void BuildPair();
  void BuildPairCharts();
  void LinkPairAxes();
  void BuildNotes();
  void RecomputeMagnitude();
  void RecomputeRipple(bool analyse);
  void ShowRippleAnalysis(const kit::RippleAnalysis& analysis, const AnalysisInput& input);
  void DrawRippleCurves(const chartbase::CurveSet& curves, std::uint64_t generation);
  struct PairCurves;
  void RecomputePair();
  void ShowPairCurves(const PairCurves& curves, const PairInput& pair, f80 f0, f80 f1, int width);
  void RecomputeFigures();
  void ShowFigures(const kit::ResponseFigures& figures, const AnalysisInput& input);
  void BuildPinList(QVBoxLayout* side, int rowHeight);
  void DrawTaps(bool reset);
  void ShowDesign(bool keepPins = false);
  // The word-length field (analysiswordlength.cpp).
  QHBoxLayout* BuildWordLength();
  QString Quantise(const QString& text, bool keepPins);
  QString QuantisePair(const QString& text, bool keepPins);
  // "min D" or an optimised word length: the export's search, off the UI
  // thread; the views show the exact taps until it is done.
  void SearchWordLength(const std::optional<kit::QuantizeSpec>& spec, std::optional<f80> target, bool keepPins);
  void UpdateMarkers(AnalysisView view);
  void ShowPins();
  void RereadPins();
  QString ReadoutAt(AnalysisView view, f80 f) const;
  void Arrange();
  std::vector<QChart*> ChartsOn(int view) const;
  void UpdateLegend();
  void SaveViewAsked();
  void OpenCoefficientsAsked();
  void ComparisonsChanged();
  int PlotWidth(AnalysisView view) const;
  double FrequencyScale() const;
  bool Decibels() const;
  template <class T, class Work, class Apply>
  void Launch(std::uint64_t& counter, Work work, Apply apply);

  std::unique_ptr<Parts> p_;
  std::shared_ptr<const AnalysisInput> given_;   // as the program gave it
  std::shared_ptr<const AnalysisInput> design_;  // with the field's quantised taps
  std::shared_ptr<const PairInput> pair_;
  std::shared_ptr<const PairInput> quantPair_;  // the pair at the field's word length
  std::vector<ComparedTaps> compared_;
  std::optional<kit::ResponseFigures> figures_;
  Shown shown_ = Shown::Current;
  bool synchronous_ = false;
  bool pictureOnly_ = false;
  int pending_ = 0;
  bool settingRange_ = false;
  bool rippleStale_ = false;  // the ripple view waits to be shown
  // The compared designs changed while the view was not shown.
  bool magnitudeStale_ = false, rippleCurvesStale_ = false;
  common::Evaluation evaluation_;  // of the compared designs' curves
  std::uint64_t magnitudeGeneration_ = 0, rippleGeneration_ = 0, pairGeneration_ = 0, figuresGeneration_ = 0;
  std::uint64_t searchGeneration_ = 0;
  CurveState magnitudeState_, rippleState_;
};

// Batch pictures: builds the window without showing it, computes the view
// for `size` and saves it (PNG or SVG by the file's ending), with the
// compared designs overlaid. Needs a QApplication (the offscreen platform
// will do). InOutError on a failed write.
void SaveAnalysisView(const AnalysisInput& input, AnalysisView view, const std::string& path, QSize size,
                      const std::vector<ComparedTaps>& compared = {});
void SaveAnalysisView(const PairInput& pair, AnalysisView view, const std::string& path, QSize size);

}  // namespace qtview
