#include "ppfdesign/plots.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/numtext.h"
#include "common/parallel.h"
#include "ppfdesign/fastresponse.h"
#include "ppfdesign/messages.h"
#include "ppfdesign/plots_internal.h"

namespace ppfdesign {

namespace {

using common::Canvas;
using common::Round;

constexpr int kLinearLast = 400;    // f = i / 800 fs
constexpr long kLinearDenominator = 800;
constexpr int kDecibelLast = 4000;  // f = l / 8000 fs
constexpr long kDecibelDenominator = 8000;

// Rows and stem ends stay in long long: the canvas clips any such point, and
// a gain far beyond the frame must not wrap round into it.
using Coord = long long;

// What the fast value of a row cannot decide (no real row comes near it).
constexpr Coord kUndecided = std::numeric_limits<Coord>::min();

Coord LinearY(f80 a) { return 540 - Round(std::fabs(a) * 200); }

// 20 log10 |a|, then 2 g: log10 itself, not log(x) / log(10), and the two
// products in this order, are what place a row on one side of a half pixel
// or the other.
Coord DecibelY(f80 a) {
  f80 magnitude = std::fabs(a);
  if (magnitude < 1e-10L) magnitude = 1e-10L;
  f80 g = 20 * std::log10(magnitude);
  if (g < -100) g = -100;
  return 640 - Round(2 * g);
}

// Distance of v from the nearest rounding boundary (a half-integer).
f80 DistanceToHalf(f80 v) { return std::fabs(v - std::floor(v) - 0.5L); }

// The pixel row from the fast value wherever every value within the error
// bound rounds to the same row, kUndecided where it might not. The extra 1e-9
// of a pixel covers the rounding of these tests and of log10 itself, both
// many orders of magnitude smaller.
Coord FastLinearY(double approx, double bound) {
  const f80 v = std::fabs(static_cast<f80>(approx)) * 200;
  if (DistanceToHalf(v) > 200 * static_cast<f80>(bound) + 1e-9L) return 540 - Round(v);
  return kUndecided;
}

Coord FastDecibelY(double approx, double bound) {
  const f80 x = std::fabs(static_cast<f80>(approx));
  const f80 e = bound;
  // Below 1e-5 every value is clamped to -100 dB. The 10 % margins on
  // either side keep the few values near the clamp, where the slope of the
  // logarithm is steepest, to the direct sum.
  if (x + e < 0.9e-5L) return 840;
  if (x - e > 1.1e-5L) {
    const f80 t = 2 * (20 * std::log10(x));  // the order of DecibelY
    // d(40 log10 x) = 40 / ln 10 * dx / x, taken at the smallest x possible.
    const f80 slack = 40 / std::log(10.0L) * e / (x - e) + 1e-9L;
    if (DistanceToHalf(t) > slack) return 640 - Round(t);
  }
  return kUndecided;
}

// Rows of a gain curve at f = j / den for j = 0 .. last.
template <std::size_t N, class Direct, class Fast>
void CurveRows(std::array<Coord, N>& rows, const PpfTable& table, const PpfShape& shape, long den,
               common::Evaluation how, Direct direct, Fast fastRow) {
  const long count = static_cast<long>(N);
  // j / den as one division, as the plain formula has it.
  auto directRow = [&](long j) {
    return direct(PpfResponse(table, shape, static_cast<f80>(j) / den));
  };
  if (!how.fast) {
    common::ParallelFor(0, count, 200, [&](long lo, long hi) {
      for (long j = lo; j < hi; ++j) rows[j] = directRow(j);
    }, how.threads);
    return;
  }
  const FastResponse fast(table, shape);
  common::ParallelFor(0, count, 200, [&](long lo, long hi) {
    for (long j = lo; j < hi; ++j) {
      const Coord row = fast.Usable() ? fastRow(fast.Approx(j, den), fast.Bound()) : kUndecided;
      rows[j] = row != kUndecided ? row : directRow(j);
    }
  }, how.threads);
}

void DottedGrid(Canvas& canvas, int top) {
  for (int i = 0; i <= 4; ++i) {
    for (int j = 1; j <= 200; ++j) canvas.SetPixel(50 + 2 * j, top + 40 * i, common::kLime);
  }
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 100; ++j) canvas.SetPixel(50 + 80 * i, top + 2 * j, common::kLime);
  }
}

// Axes from (50, top - 20) down to (50, top + 200) and right to 470, with
// ticks; `top` is the row of the highest grid line.
void Frame(Canvas& canvas, int top) {
  const int axis = top + 200;
  canvas.SetPenColor(common::kLime);
  canvas.MoveTo(50, top - 20);
  canvas.LineTo(50, axis);
  canvas.LineTo(470, axis);
  DottedGrid(canvas, top);
  for (int i = 0; i <= 5; ++i) {
    canvas.MoveTo(48, top + 40 * i);
    canvas.LineTo(50, top + 40 * i);
    canvas.MoveTo(50 + 80 * i, axis);
    canvas.LineTo(50 + 80 * i, axis + 3);
  }
}

void FrequencyLabels(Canvas& canvas, int y) {
  static constexpr const char* kTexts[] = {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"};
  for (int i = 0; i <= 5; ++i) canvas.TextOut(44 + 80 * i, y, kTexts[i]);
  canvas.TextOut(464, y, "f(fs)");
}

template <std::size_t N>
void Polyline(Canvas& canvas, const std::array<Coord, N>& xs, const std::array<Coord, N>& ys) {
  canvas.SetPenColor(common::kBlack);
  canvas.MoveTo(xs[0], ys[0]);
  for (std::size_t j = 1; j < N; ++j) canvas.LineTo(xs[j], ys[j]);
}

}  // namespace

void DrawCoefficientProfile(Canvas& canvas, const PpfTable& table, const PpfShape& shape) {
  const int m = shape.coefNum;
  f80 peak = 0;
  for (int k = 0; k < m; ++k) peak = table[k] > peak ? table[k] : peak;
  if (peak == 0) peak = 1;

  canvas.FillRect(0, 0, 400, 500);
  canvas.SetPenColor(common::kLime);
  canvas.MoveTo(50, 150);
  canvas.LineTo(350, 150);
  for (int i = 1; i <= 28; ++i) {
    canvas.SetPixel(200, 150 - 4 * i, common::kYellow);
    canvas.SetPixel(200, 150 + 4 * i, common::kYellow);
  }

  canvas.SetPenColor(common::kBlack);
  canvas.MoveTo(200, 40);
  canvas.LineTo(203, 35);
  canvas.LineTo(197, 35);
  canvas.LineTo(200, 40);
  canvas.LineTo(200, 35);
  canvas.MoveTo(199, 38);
  canvas.LineTo(199, 35);
  canvas.MoveTo(201, 38);
  canvas.LineTo(201, 35);
  canvas.TextOut(185, 22, "center");

  for (int k = 0; k < m; ++k) {
    const f80 c = table[k];
    const Coord dx = Round(EntryDistance(shape, k) * 150 / m);
    const Coord height = Round(c / peak * 100);
    const common::Rgb base = c == 0 ? common::kRed : common::kBlack;
    canvas.SetPixel(200 - dx, 150, base);
    canvas.MoveTo(200 - dx, 150);
    canvas.LineTo(200 - dx, 150 - height);
    const Coord right = shape.shift90 ? Round(-c / peak * 100) : height;
    canvas.SetPixel(200 + dx, 150, base);
    canvas.MoveTo(200 + dx, 150);
    canvas.LineTo(200 + dx, 150 - right);
  }
}

void DrawLinearGain(Canvas& canvas, const PpfTable& table, const PpfShape& shape, common::Evaluation how) {
  canvas.FillRect(0, 300, 470, 600);
  Frame(canvas, 340);
  canvas.TextOut(20, 320, "GAIN");
  static constexpr const char* kGains[] = {"1.0", "0.8", "0.6", "0.4", "0.2", "0.0"};
  for (int i = 0; i <= 5; ++i) canvas.TextOut(32, 335 + 40 * i, kGains[i]);
  FrequencyLabels(canvas, 545);

  std::array<Coord, kLinearLast + 1> xs{}, ys{};
  for (int i = 0; i <= kLinearLast; ++i) xs[i] = 50 + i;
  CurveRows(ys, table, shape, kLinearDenominator, how, LinearY, FastLinearY);
  Polyline(canvas, xs, ys);
}

void DrawDecibelGain(Canvas& canvas, const PpfTable& table, const PpfShape& shape, common::Evaluation how) {
  canvas.FillRect(0, 600, 470, 900);
  Frame(canvas, 640);
  canvas.TextOut(20, 607, "GAIN");
  canvas.TextOut(20, 620, "(dB)");
  canvas.TextOut(40, 635, "0");
  static constexpr const char* kLevels[] = {"-20", "-40", "-60", "-80"};
  for (int i = 0; i < 4; ++i) canvas.TextOut(28, 675 + 40 * i, kLevels[i]);
  canvas.TextOut(22, 835, "-100");
  FrequencyLabels(canvas, 845);

  std::array<Coord, kDecibelLast + 1> xs{}, ys{};
  for (int l = 0; l <= kDecibelLast; ++l) {
    xs[l] = 50 + Round(static_cast<f80>(l) / 10);
  }
  CurveRows(ys, table, shape, kDecibelDenominator, how, DecibelY, FastDecibelY);
  Polyline(canvas, xs, ys);
}

void DrawPpfDesign(Canvas& canvas, const PpfDesign& design, common::Evaluation how) {
  const PpfShape& shape = design.request.shape;
  DrawCoefficientProfile(canvas, design.table, shape);
  DrawLinearGain(canvas, design.table, shape, how);
  DrawDecibelGain(canvas, design.table, shape, how);
  // After the plots: the profile's band reaches into the linear plot's, and
  // each plot clears its own band first.
  canvas.TextOut(20, 20, common::Message(msg::kProfileTitle));
  canvas.TextOut(20, 300, common::Message(msg::kLinearTitle));
  canvas.TextOut(20, 590, common::Message(msg::kDecibelTitle));
}

}  // namespace ppfdesign
