// What the response analysis shows, computed from a design's full-length taps:
// the gain at any frequency, the passband deviation and its extremes, and the
// quality of a zero-phase / 90-degree pair. Standard library only; the window
// in qtview/analysiswindow.h draws these values.
//
// Frequencies are in fs units (0 to 0.5) unless a name says otherwise.
//
// Grid rules:
// - A curve over a visible range [f0, f1] is sampled at CurvePoints(width)
//   points, both ends included, evenly spaced: two per pixel of the plot
//   width, so a zoom is recomputed at screen resolution, never stretched.
// - The search for passband extremes samples the deviation every
//   1 / (16 L) fs (L the tap count; the fastest term of the series has a
//   period of 2 / L fs, so each ripple gets at least 32 samples), then refines
//   every interior local maximum or minimum by four successive parabolic
//   steps inside its two neighbouring grid intervals.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/coeffile.h"
#include "common/evaluation.h"
#include "common/extended.h"
#include "kit/gainmeasure.h"

namespace kit {

using common::CoefPhase;
using common::Evaluation;
using common::f80;

// One design as the analysis sees it: plain data, filled by each program.
struct AnalysisInput {
  std::string program;                          // "tarnwell", "bracklow", "quenmoor"
  std::vector<f80> taps;                        // full impulse response h[0..L-1], convolution order
  std::optional<std::vector<f80>> quantizedTaps;  // the quantised taps as real values, same length
  // Zero phase: h[n] = h[L-1-n]; 90 degrees: h[n] = -h[L-1-n].
  CoefPhase phase = CoefPhase::Zero;
  double fsample = 1;                           // for the axis in the unit of fsample
  std::vector<Passband> passband;               // empty: no ripple view
  // The bound on |gain - 1| over the passband that the design states, drawn
  // as the +- lines of the ripple view. tarnwell and bracklow level an
  // internal response H to 1 +- d and log d as "ripple"; their gain is
  // 2 H - 1, so this is 2 d.
  std::optional<f80> designRipple;
};

// The built-in pair of drevanta and the angle its two outputs are mixed at:
// m = u cos(theta) + v sin(theta).
struct PairInput {
  std::vector<f80> zeroPhase;  // u, symmetric, convolution order
  std::vector<f80> shift90;    // v, antisymmetric, same length and centre
  f80 angleDegrees = 0;
  double fsample = 1;
};

// The centre of the taps, (L - 1) / 2: half-integer for an even tap count.
f80 TapCentre(std::size_t tapCount);

// The real amplitude A(f) about the centre c, |G(f)| = |A(f)|: for zero
// phase H(f) = e^{-i 2 pi f c} A(f), A(f) = sum h[n] cos(2 pi f (n - c)); for
// 90 degrees
// H(f) = -i e^{-i 2 pi f c} A(f), A(f) = sum h[n] sin(2 pi f (n - c)), so a
// positive A lags by 90 degrees. Mirrored taps are summed in pairs; a part of
// the taps that breaks the symmetry does not enter.
f80 Amplitude(std::span<const f80> taps, CoefPhase phase, f80 f);

// |A| at each frequency, spread over the worker pool.
std::vector<f80> Gains(std::span<const f80> taps, CoefPhase phase,
                       const std::vector<f80>& frequencies, const Evaluation& evaluation = {});

// Points a curve over a plot widthPixels wide is sampled at (at least 2).
int CurvePoints(int widthPixels);

// `points` evenly spaced frequencies from f0 to f1, both included.
std::vector<f80> FrequencyGrid(f80 f0, f80 f1, int points);

// A bound on the rounding error of Amplitude for these taps: terms of one
// pass, each a rounded trig value times a tap pair, summed in order.
f80 AmplitudeErrorBound(const std::vector<f80>& taps);

struct PassbandExtreme {
  f80 f = 0;          // where the deviation is extreme
  f80 deviation = 0;  // |A(f)| - 1
  bool maximum = false;
};

struct RippleAnalysis {
  std::vector<PassbandExtreme> extremes;  // every band, in frequency order
  f80 measured = 0;                       // the largest |deviation| among them
};

// The deviation of the gain from 1 over the passband bands: local maxima and
// minima of the deviation in each band, a band edge counted when the
// deviation moves away from it inward (an equiripple design reaches its
// extreme there).
RippleAnalysis AnalyseRipple(const AnalysisInput& input, const Evaluation& evaluation = {});

// The figures of the pair at one frequency.
struct PairPoint {
  f80 f = 0;
  f80 gainU = 0, gainV = 0;  // the signed amplitudes of u and v
  // 20 log10(|Gv| / |Gu|); when | |Gv| - |Gu| | is within the rounding of the
  // two sums, mismatchResolved is false and the figure is only a bound.
  f80 mismatchDb = 0;
  bool mismatchResolved = true;
  // The phase of the mixed output less the ideal shift by the angle,
  // degrees in (-180, 180].
  f80 phaseErrorDeg = 0;
  // Image rejection of the pair as a quadrature splitter, dB. When it is not
  // resolved, suppressionDb holds the floor N: "beyond N dB".
  f80 suppressionDb = 0;
  bool suppressionResolved = true;
};

PairPoint AnalysePairAt(const PairInput& pair, f80 f);
std::vector<PairPoint> AnalysePair(const PairInput& pair, const std::vector<f80>& frequencies,
                                   const Evaluation& evaluation = {});

// Image rejection of a quadrature pair whose branch gains are in the ratio g
// and whose phase difference is off 90 degrees by phi (radians):
// 10 log10((1 + 2 g cos(phi) + g^2) / (1 - 2 g cos(phi) + g^2)). The wanted
// sideband has amplitude |1 + g e^{i phi}| / 2, the image |1 - g e^{i phi}| / 2.
// When the image amplitude is below `imageFloor` (same scale, wanted = 1 + g
// at phi = 0) the ratio is not resolved: returns the floor and sets *resolved
// to false.
f80 SidebandSuppressionDb(f80 g, f80 phi, f80 imageFloor, bool* resolved);

// "52.31 dB", or "beyond 160.2 dB" when not resolved.
std::string SuppressionText(f80 db, bool resolved);

// The figures an engineer compares against a datasheet, for the exact taps
// and, when the design carries them, the quantised ones: measured as the
// exports measure them (MeasureGain over the design's passband when it has
// one band), so the window and an export of the same word length agree.
struct ResponseFigures {
  MeasuredGain exact;
  std::optional<MeasuredGain> quantized;
};
ResponseFigures MeasureResponse(const AnalysisInput& input, const Evaluation& evaluation = {});

// The cursor's readout of a gain: 7 significant digits ("0.9999999"), and
// its level in dB to the decimals those digits support ("-0.00000 dB": a
// change in the 7th digit of a gain near 1 moves the level by 4e-6 dB), or
// fewer when the rounding of the sum (errorBound) is coarser; "-inf dB" at 0.
std::string GainReadoutText(f80 gain);
std::string LevelReadoutText(f80 gain, f80 errorBound);

// The views of the analysis window and their names on the command line.
enum class AnalysisView { Magnitude, Ripple, Taps, Pair };
std::optional<AnalysisView> AnalysisViewFromName(const std::string& name);
std::string AnalysisViewName(AnalysisView view);

// One "VIEW:FILE" of --analysis; nullopt when the view name is unknown or the
// file does not end in .png or .svg, or is not "-" (standard output, as PNG).
struct AnalysisRequest {
  AnalysisView view;
  std::string path;
};
std::optional<AnalysisRequest> ParseAnalysisRequest(const std::string& text);

}  // namespace kit
