// Curves with more features than a plot has pixels: a passband of hundreds of
// ripples, a stopband of a 2001-tap filter. Sampled at two points per pixel
// such a curve aliases into a block with notches; instead it is sampled densely
// and every pixel column is drawn from the least to the largest sample inside
// it, so the shape is honest at every zoom. Zoomed in far enough the plain
// curve at two points per pixel is drawn again. Standard library only.
//
// Frequencies are in fs units.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "common/extended.h"

namespace kit {

using common::f80;

// Where to evaluate a curve of a filter with tapCount taps shown over
// [f0, f1] in a plot widthPixels wide. The fastest term of the series has a
// period of 2 / L fs; samples every 1 / (8 L) fs give each ripple 16 points,
// so a sampled peak falls short of the true one by at most 1 - cos(pi / 16),
// 2 % of the ripple's height (the ripple view adds its refined extremes to
// the samples, so its peaks are exact). When that is more points than two per
// pixel the curve is drawn as an envelope of those samples; otherwise the
// plain curve at two points per pixel (CurvePoints) is exact enough.
struct CurveGrid {
  std::vector<f80> frequencies;  // ascending, f0 and f1 included
  bool envelope = false;
};
CurveGrid CurveSamples(f80 f0, f80 f1, std::size_t tapCount, int widthPixels);

// One pixel column: the least and largest sample whose x falls into
// [x0 + c w, x0 + (c + 1) w) (the last column includes x1), drawn at the
// column's centre.
struct EnvelopeColumn {
  f80 x = 0;
  f80 low = 0, high = 0;
};

// The samples (x ascending, y of the same length) folded into `columns`
// equal intervals of [x0, x1]; columns without a sample are left out, as
// are NaN samples.
std::vector<EnvelopeColumn> PixelEnvelope(std::span<const f80> x, std::span<const f80> y, f80 x0, f80 x1,
                                          int columns);

// The polyline that paints an envelope: each column's low and high, ordered
// so that the line goes on from the value nearer the previous column's end.
// Its vertical strokes cover exactly each column's range.
std::vector<std::pair<f80, f80>> EnvelopeLine(const std::vector<EnvelopeColumn>& columns);

}  // namespace kit
