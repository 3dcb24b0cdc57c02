/*
 * Chooses the frequencies at which a curve is evaluated and folds dense samples into one low and
 * high per pixel column. CurveSamples makes the grid, PixelEnvelope reduces the evaluated samples,
 * and EnvelopeLine turns the columns into one polyline.
 */
#include "kit/envelope.h"

#include <algorithm>
#include <cmath>

#include "kit/analysis.h"

namespace kit {

CurveGrid CurveSamples(f80 f0, f80 f1, std::size_t tapCount, int widthPixels) {
  CurveGrid grid;
  const int plain = CurvePoints(widthPixels);
  // For 2001 taps over 0 to 0.5 this is 8004; at 800 pixels the cap is 51200, so 8005 points are
  // asked for.
  const f80 dense = (f1 - f0) * 8 * static_cast<f80>(std::max<std::size_t>(tapCount, 1));
  // A bound keeps a hostile tap count from asking for billions of points:
  // 64 samples per pixel are far more than any curve's features can use.
  const f80 cap = static_cast<f80>(64) * std::max(widthPixels, 1);
  if (dense + 1 > plain) {
    grid.envelope = true;
    grid.frequencies = FrequencyGrid(f0, f1, static_cast<int>(std::ceil(std::min(dense, cap))) + 1);
  } else {
    grid.frequencies = FrequencyGrid(f0, f1, plain);
  }
  return grid;
}

std::vector<EnvelopeColumn> PixelEnvelope(std::span<const f80> x, std::span<const f80> y, f80 x0, f80 x1,
                                          int columns) {
  std::vector<EnvelopeColumn> out;
  if (columns <= 0 || !(x1 > x0)) return out;
  const f80 width = (x1 - x0) / columns;
  int current = -1;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i] < x0 || x[i] > x1 || std::isnan(y[i])) continue;
    // At x1 the quotient equals `columns`, so min keeps that sample in the last column.
    const int c = std::min(columns - 1, static_cast<int>(std::floor((x[i] - x0) / width)));
    // Comparing with the current column alone suffices because x ascends.
    if (c != current) {
      out.push_back({x0 + (c + 0.5L) * width, y[i], y[i]});
      current = c;
    } else {
      out.back().low = std::min(out.back().low, y[i]);
      out.back().high = std::max(out.back().high, y[i]);
    }
  }
  return out;
}

std::vector<std::pair<f80, f80>> EnvelopeLine(const std::vector<EnvelopeColumn>& columns) {
  std::vector<std::pair<f80, f80>> line;
  line.reserve(2 * columns.size());
  for (const EnvelopeColumn& c : columns) {
    // After an end at 0.9, a column from 0.2 to 1.0 starts at 1.0.
    const bool lowFirst = line.empty() || std::fabs(line.back().second - c.low) <= std::fabs(line.back().second - c.high);
    line.push_back({c.x, lowFirst ? c.low : c.high});
    line.push_back({c.x, lowFirst ? c.high : c.low});
  }
  return line;
}

}  // namespace kit
