#include "kit/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/outputs.h"
#include "common/parallel.h"

namespace kit {

namespace {

// cos or sin of 2 pi x. The whole turns and then the quarter turns are taken
// off first, exactly (x - n and y - q/4 lose no bit: Sterbenz), so the
// rounding of 2 pi is applied to an argument of at most an eighth of a turn
// instead of to a distance of hundreds of taps, and the library's sin and cos
// run on their own range (beyond pi/4 they reduce the argument again, the
// dearest part of the sum).
struct EighthTurn {
  f80 angle;  // 2 pi r, |r| <= 1/8
  int quarter;  // x = whole turns + quarter / 4 + r, quarter in -2 ... 2
};
EighthTurn Reduce(f80 x) {
  const f80 y = x - std::rint(x);
  const f80 q = std::rint(4 * y);
  return {2 * common::kPi * (y - q / 4), static_cast<int>(q)};
}
f80 TurnCos(f80 x) {
  const EighthTurn t = Reduce(x);
  switch (t.quarter) {
    case 1: return -std::sin(t.angle);
    case -1: return std::sin(t.angle);
    case 2:
    case -2: return -std::cos(t.angle);
    default: return std::cos(t.angle);
  }
}
f80 TurnSin(f80 x) {
  const EighthTurn t = Reduce(x);
  switch (t.quarter) {
    case 1: return std::cos(t.angle);
    case -1: return -std::cos(t.angle);
    case 2:
    case -2: return -std::sin(t.angle);
    default: return std::sin(t.angle);
  }
}

f80 Deviation(std::span<const f80> taps, CoefPhase phase, f80 f) {
  return std::fabs(Amplitude(taps, phase, f)) - 1;
}

// The extreme of sign * deviation near the grid point `start`, grid spacing
// h: successive parabolas through three points, each bracket a sixteenth of
// the last. The deviation is smooth on the scale of the grid (at least 32
// samples per ripple), so four steps leave the place within about 1e-5 h,
// where the value's change is far below its rounding.
PassbandExtreme Refine(std::span<const f80> taps, CoefPhase phase, f80 lo, f80 hi, f80 h,
                       const PassbandExtreme& start) {
  const f80 sign = start.maximum ? 1 : -1;
  f80 x = start.f, y = sign * start.deviation, w = h;
  for (int step = 0; step < 4; ++step) {
    const f80 ym = sign * Deviation(taps, phase, std::max(lo, x - w));
    const f80 yp = sign * Deviation(taps, phase, std::min(hi, x + w));
    const f80 curve = ym - 2 * y + yp;
    if (!(curve < 0)) break;  // not a peak at this scale: keep what we have
    const f80 next = std::clamp(x + w * (ym - yp) / (2 * curve), lo, hi);
    const f80 yn = sign * Deviation(taps, phase, next);
    if (yn > y) x = next, y = yn;
    w /= 16;
  }
  PassbandExtreme best = start;
  best.f = x;
  best.deviation = sign * y;
  return best;
}

}  // namespace

f80 TapCentre(std::size_t tapCount) { return (static_cast<f80>(tapCount) - 1) / 2; }

f80 Amplitude(std::span<const f80> taps, CoefPhase phase, f80 f) {
  const std::size_t count = taps.size();
  const f80 centre = TapCentre(count);
  f80 sum = 0;
  if (phase == CoefPhase::Zero && count % 2 == 1) sum = taps[count / 2];
  // From the centre outward: the largest taps first.
  for (std::size_t k = count / 2; k-- > 0;) {
    const std::size_t mirror = count - 1 - k;
    const f80 distance = centre - static_cast<f80>(k);
    if (phase == CoefPhase::Zero) {
      sum += TurnCos(f * distance) * (taps[k] + taps[mirror]);
    } else {
      sum += TurnSin(f * distance) * (taps[mirror] - taps[k]);
    }
  }
  return sum;
}

std::vector<f80> Gains(std::span<const f80> taps, CoefPhase phase,
                       const std::vector<f80>& frequencies, const Evaluation& evaluation) {
  std::vector<f80> gains(frequencies.size());
  common::ParallelFor(
      0, static_cast<long>(frequencies.size()), 16,
      [&](long lo, long hi) {
        for (long i = lo; i < hi; ++i) gains[i] = std::fabs(Amplitude(taps, phase, frequencies[i]));
      },
      evaluation.threads);
  return gains;
}

int CurvePoints(int widthPixels) { return std::max(2, 2 * widthPixels); }

std::vector<f80> FrequencyGrid(f80 f0, f80 f1, int points) {
  points = std::max(points, 2);
  std::vector<f80> grid(points);
  for (int i = 0; i < points; ++i) grid[i] = f0 + (f1 - f0) * i / (points - 1);
  grid.back() = f1;
  return grid;
}

f80 AmplitudeErrorBound(const std::vector<f80>& taps) {
  f80 magnitude = 0;
  for (f80 h : taps) magnitude += std::fabs(h);
  // Per term: the reduced argument and 2 pi x (2 roundings, the trig value's
  // slope at most 1), the library's sin or cos (within 1 ulp), the pair sum
  // and the product; then one rounding per addition of the running sum.
  const f80 terms = static_cast<f80>(taps.size() / 2 + 1);
  return (terms + 8) * common::kUnitRoundoff * magnitude * (1 + 1e-3L);
}

RippleAnalysis AnalyseRipple(const AnalysisInput& input, const Evaluation& evaluation) {
  RippleAnalysis result;
  const f80 spacing = 1 / (16 * static_cast<f80>(std::max<std::size_t>(1, input.taps.size())));
  for (const auto& [a, b] : input.passband) {
    const int points = std::max(65, static_cast<int>(std::ceil((b - a) / spacing)) + 1);
    const std::vector<f80> grid = FrequencyGrid(a, b, points);
    std::vector<f80> dev = Gains(input.taps, input.phase, grid, evaluation);
    for (f80& d : dev) d -= 1;

    std::vector<PassbandExtreme> found;
    std::vector<std::pair<int, int>> brackets;
    if (dev[0] != dev[1]) found.push_back({grid[0], dev[0], dev[0] > dev[1]}), brackets.push_back({0, 0});
    for (int i = 1; i + 1 < points; ++i) {
      // One strict side, so a flat top of equal samples counts once.
      const bool maximum = dev[i] > dev[i - 1] && dev[i] >= dev[i + 1];
      const bool minimum = dev[i] < dev[i - 1] && dev[i] <= dev[i + 1];
      if (maximum || minimum) {
        found.push_back({grid[i], dev[i], maximum});
        brackets.push_back({i - 1, i + 1});
      }
    }
    const int last = points - 1;
    if (dev[last] != dev[last - 1]) {
      found.push_back({grid[last], dev[last], dev[last] > dev[last - 1]});
      brackets.push_back({last, last});
    }
    common::ParallelFor(
        0, static_cast<long>(found.size()), 4,
        [&](long lo, long hi) {
          for (long e = lo; e < hi; ++e) {
            const auto [i0, i1] = brackets[e];
            if (i0 != i1) found[e] = Refine(input.taps, input.phase, grid[i0], grid[i1], grid[1] - grid[0], found[e]);
          }
        },
        evaluation.threads);
    result.extremes.insert(result.extremes.end(), found.begin(), found.end());
  }
  for (const PassbandExtreme& e : result.extremes) result.measured = std::max(result.measured, std::fabs(e.deviation));
  return result;
}

f80 SidebandSuppressionDb(f80 g, f80 phi, f80 imageFloor, bool* resolved) {
  // (1 -+ 2 g cos(phi) + g^2) written as (1 -+ g)^2 +- 4 g sin^2(phi / 2):
  // the image term of a well matched pair is then free of cancellation.
  const f80 s = std::sin(phi / 2);
  const f80 wanted = (1 + g) * (1 + g) - 4 * g * s * s;
  const f80 image = (1 - g) * (1 - g) + 4 * g * s * s;
  if (std::sqrt(image) <= imageFloor) {
    if (resolved) *resolved = false;
    return 10 * std::log10(wanted / (imageFloor * imageFloor));
  }
  if (resolved) *resolved = true;
  return 10 * std::log10(wanted / image);
}

PairPoint AnalysePairAt(const PairInput& pair, f80 f) {
  PairPoint p;
  p.f = f;
  p.gainU = Amplitude(pair.zeroPhase, CoefPhase::Zero, f);
  p.gainV = Amplitude(pair.shift90, CoefPhase::Shift90, f);
  const f80 rounding = AmplitudeErrorBound(pair.zeroPhase) + AmplitudeErrorBound(pair.shift90);
  const f80 au = std::fabs(p.gainU), av = std::fabs(p.gainV);

  p.mismatchResolved = std::fabs(av - au) > rounding;
  p.mismatchDb = p.mismatchResolved ? 20 * std::log10(av / au)
                                    : 20 * std::log10(1 + rounding / std::max(au, av));

  // For an input e^{i w j} the mixed output is e^{i w (j - c)} times
  // Au cos(t) - i Av sin(t); the ideal pair gives G e^{-i t}. Turning the
  // output back by t leaves Au cos^2 + Av sin^2 + i sin cos (Au - Av), whose
  // argument is the error: positive when the output leads the ideal shift.
  const f80 t = pair.angleDegrees * common::kPi / 180;
  const f80 c = std::cos(t), s = std::sin(t);
  p.phaseErrorDeg = std::atan2(s * c * (p.gainU - p.gainV), p.gainU * c * c + p.gainV * s * s) * 180 / common::kPi;

  // Both filters are linear-phase about one centre, so their outputs are
  // exactly 90 degrees apart (180 more where one gain changes sign, which the
  // signed ratio carries): the quadrature phase error is 0 and the image comes
  // from the amplitude ratio alone.
  if (au == 0) {
    p.suppressionResolved = true;
    p.suppressionDb = 0;
  } else {
    p.suppressionDb = SidebandSuppressionDb(p.gainV / p.gainU, 0, rounding / au, &p.suppressionResolved);
  }
  return p;
}

std::vector<PairPoint> AnalysePair(const PairInput& pair, const std::vector<f80>& frequencies,
                                   const Evaluation& evaluation) {
  std::vector<PairPoint> points(frequencies.size());
  common::ParallelFor(
      0, static_cast<long>(frequencies.size()), 16,
      [&](long lo, long hi) {
        for (long i = lo; i < hi; ++i) points[i] = AnalysePairAt(pair, frequencies[i]);
      },
      evaluation.threads);
  return points;
}

std::string SuppressionText(f80 db, bool resolved) {
  char text[64];
  std::snprintf(text, sizeof text, resolved ? "%.2f dB" : "beyond %.1f dB", static_cast<double>(db));
  return text;
}

ResponseFigures MeasureResponse(const AnalysisInput& input, const Evaluation& evaluation) {
  const CoefPhase phase = input.phase;
  std::optional<Passband> band;
  if (input.passband.size() == 1) band = input.passband.front();
  ResponseFigures figures;
  figures.exact = MeasureGain(input.taps, phase, band, evaluation);
  if (input.quantizedTaps) figures.quantized = MeasureGain(*input.quantizedTaps, phase, band, evaluation);
  return figures;
}

std::string GainReadoutText(f80 gain) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(gain));
  return text;
}

std::string LevelReadoutText(f80 gain, f80 errorBound) {
  if (!(gain > 0)) return "-inf dB";
  // The relative step of the 7th significant digit, or the sum's rounding
  // when that is larger; dB = 20 log10 moves by 8.69 times a relative change.
  const f80 digitStep = std::pow(10.0L, std::floor(std::log10(gain)) - 6) / gain;
  const f80 relative = std::max(digitStep, errorBound / gain);
  const f80 dbStep = 20 / std::log(10.0L) * relative;
  const int decimals = std::clamp(static_cast<int>(std::floor(-std::log10(dbStep))), 0, 12);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f dB", decimals, static_cast<double>(20 * std::log10(gain)));
  return text;
}

namespace {
constexpr std::pair<AnalysisView, const char*> kViewNames[] = {
    {AnalysisView::Magnitude, "magnitude"},
    {AnalysisView::Ripple, "ripple"},
    {AnalysisView::Taps, "taps"},
    {AnalysisView::Pair, "pair"},
};
}  // namespace

std::optional<AnalysisView> AnalysisViewFromName(const std::string& name) {
  for (const auto& [view, text] : kViewNames)
    if (name == text) return view;
  return std::nullopt;
}

std::string AnalysisViewName(AnalysisView view) {
  for (const auto& [v, text] : kViewNames)
    if (v == view) return text;
  return {};
}

std::optional<AnalysisRequest> ParseAnalysisRequest(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto view = AnalysisViewFromName(text.substr(0, colon));
  const std::string path = text.substr(colon + 1);
  auto endsWith = [&](const char* ext) {
    const std::string e = ext;
    return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (!view || !(endsWith(".png") || endsWith(".svg") || path == common::kStandardStream)) return std::nullopt;
  return AnalysisRequest{*view, path};
}

}  // namespace kit
