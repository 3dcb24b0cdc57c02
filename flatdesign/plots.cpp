#include "flatdesign/plots.h"

#include "flatdesign/messages.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "common/numtext.h"
#include "common/palette.h"
#include "common/parallel.h"
#include "flatdesign/plots_internal.h"

namespace flatdesign {

using common::f80;

namespace {

using common::kPi;

int ThreadsFor(const common::Evaluation& evaluation) {
  return evaluation.threads > 0 ? evaluation.threads : common::WorkerCount();
}

// ---------------------------------------------------------------- convergence

constexpr int kDotCount = 501;

// (2y - 1) x 200 rather than 400y - 200: the rows were drawn with this
// rounding, and y near 0.5 can land on the other side of a half.
long long DotRow(f80 y) { return 300 - common::Round((2 * y - 1) * 200); }

void SetDot(common::Canvas& canvas, Variant variant, common::Rgb colour, int p, long long row) {
  switch (variant) {
    case Variant::TarnwellZero:
      canvas.SetPixel(70 + p, row, colour);
      break;
    case Variant::TarnwellShift90:
      canvas.SetPixel(570 - p, row, colour);
      break;
    case Variant::Bracklow: {
      const long long half = common::Round(static_cast<f80>(p) / 2);
      canvas.SetPixel(320 - half, row, colour);
      canvas.SetPixel(320 + half, row, colour);
      break;
    }
  }
}

// p pi / 1000 in this order: p (pi / 1000) rounds differently for some p,
// and the dots were placed with this angle.
f80 DotAngle(int p) { return static_cast<f80>(p) * kPi / 1000; }

// ------------------------------------------------------------ characteristic

constexpr long kCurvePoints = 512L * 500;  // k = 1 .. 256000
constexpr long kTile = 512;                // one pixel column's worth of points

// The listed cosine coefficients as one trigonometric series in the plot
// angle theta_k = pi k / 512000: amplitude = sum coef[n] * trig(m_n theta_k),
// m_n = firstMultiple + n * multipleStep, trig = sin for the 90-degree types.
struct Series {
  bool sine = false;
  int firstMultiple = 1;
  int multipleStep = 2;
  std::vector<f80> coef;  // 4 x sign x CosineCoef[...], exact
};

Series MakeSeries(Variant variant, std::span<const f80> cosineCoef, int entryCount) {
  const VariantRules& rules = Rules(variant);
  Series s;
  s.sine = rules.shift90;
  s.firstMultiple = rules.multiplePerIndex;  // the first nonzero tap is cosine index 1
  s.multipleStep = 2 * rules.multiplePerIndex;
  for (int i = 0; i < entryCount; ++i) {
    const TapSource tap = EntrySource(variant, i);
    if (tap.structuralZero) continue;
    s.coef.push_back(4 * tap.sign * cosineCoef[static_cast<std::size_t>(tap.index)]);
  }
  return s;
}

// The amplitude at point k by the plain formula, in its own order of
// operations: this is what decides every pixel. The zero-phase sum was
// written without a sign; multiplying by +1 is exact, so the one formula
// serves all three.
f80 DirectAmplitude(Variant variant, std::span<const f80> cosineCoef, int entryCount, long k) {
  const VariantRules& rules = Rules(variant);
  const f80 kk = static_cast<f80>(k);
  f80 a = 0;
  for (int i = 0; i < entryCount; ++i) {
    const TapSource tap = EntrySource(variant, i);
    if (tap.structuralZero) continue;
    const int multiple = tap.index * rules.multiplePerIndex;
    // pi k / 512 / 1000 in this order: 512000 as one divisor rounds otherwise.
    const f80 angle = static_cast<f80>(multiple) * kPi * kk / 512 / 1000;
    const f80 trig = rules.shift90 ? std::sin(angle) : std::cos(angle);
    a = a + trig * 4 * tap.sign * cosineCoef[static_cast<std::size_t>(tap.index)];
  }
  return a;
}

long long CurveColumn(long k) { return 70 + common::Round(static_cast<f80>(k) / 512); }

// The same column in integers: k / 512 = q + r / 512 rounds up above r = 256
// and to the even neighbour at it.
long long CurveColumnOfParts(long k) {
  const long q = k / 512, r = k % 512;
  return 70 + q + ((r > 256 || (r == 256 && q % 2 != 0)) ? 1 : 0);
}

// -- Exact-safe fast evaluation.
//
// A point's row depends on its amplitude only through which cell between two
// row boundaries it falls in. The fast evaluation therefore only has to know
// the amplitude to within a proven bound eps: when [|a| - eps, |a| + eps]
// lies inside one cell (with room for the rounding of the logarithm), the
// plain formula cannot give another row; otherwise the point is recomputed
// by the plain formula.

constexpr f80 kUnit = common::kUnitRoundoff;

struct Complex {
  f80 re;
  f80 im;
};

Complex Mul(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// Error of a rounded complex product x^ y^ of two approximations of unit
// complex numbers with errors ex and ey (the rounding of one product is below
// sqrt(5) u |x^||y^|; 4u is used).
f80 MulError(f80 ex, f80 ey) { return ex * (1 + ey) + ey + 4 * kUnit * (1 + ex) * (1 + ey); }

// e^(i pi k / 512000) = coarse[k / 512] * fine[k % 512], both tables from
// correctly reduced small angles. Each entry is within kTableError of the
// true unit number (angle rounding below 3u of pi/2, cosl/sinl below 2u each).
struct RotationTables {
  std::array<Complex, 501> coarse;
  std::array<Complex, 512> fine;
};
constexpr f80 kTableError = 16 * kUnit;

const RotationTables& Rotations() {
  static const RotationTables tables = [] {
    RotationTables t;
    for (int q = 0; q < 501; ++q) {
      const f80 angle = kPi * static_cast<f80>(q) / 1000;
      t.coarse[q] = {std::cos(angle), std::sin(angle)};
    }
    for (int r = 0; r < 512; ++r) {
      const f80 angle = kPi * static_cast<f80>(r) / 512000;
      t.fine[r] = {std::cos(angle), std::sin(angle)};
    }
    return t;
  }();
  return tables;
}

// Row cells in amplitude: a point's row is 500 - m when its amplitude lies in
// [lower[m], upper[m]]. The cell edges 10^((m +- 0.5)/40) are pulled inward by
// a relative 1e-12, which moves 2G by 1.7e-11, far more than the few 1e-16
// that the logarithm and division of the plain formula can be off. Cell -280
// reaches down to 0: the 1e-7 floor and the -140 dB clamp both draw there.
constexpr int kLowestCell = -280;
constexpr int kHighestCell = 1000;  // up to 10^25; beyond, the plain formula
constexpr int kCellCount = kHighestCell - kLowestCell + 1;
constexpr f80 kCellMargin = 1e-12L;

struct RowCells {
  std::array<f80, kCellCount> lower;
  std::array<f80, kCellCount> upper;
};

const RowCells& Cells() {
  static const RowCells cells = [] {
    RowCells c;
    auto edge = [](int m2) { return std::pow(10.0L, static_cast<f80>(m2) / 80); };  // m2 = 2m+-1
    for (int i = 0; i < kCellCount; ++i) {
      const int m = kLowestCell + i;
      c.lower[i] = (m == kLowestCell) ? 0 : edge(2 * m - 1) * (1 + kCellMargin);
      c.upper[i] = edge(2 * m + 1) * (1 - kCellMargin);
    }
    return c;
  }();
  return cells;
}

// The row every amplitude magnitude in [lo, hi] gets, or kNoRow when the
// interval touches a cell edge or leaves the table. hint: the cell of the
// previous call on input, the cell of lo on output.
constexpr long long kNoRow = std::numeric_limits<long long>::min();

long long CertainRow(const RowCells& cells, f80 lo, f80 hi, long& hint) {
  if (lo < 0) lo = 0;
  long i = hint;  // neighbouring points mostly share a cell
  if (!(cells.lower[i] <= lo && (i + 1 == kCellCount || lo < cells.lower[i + 1]))) {
    const auto it = std::upper_bound(cells.lower.begin(), cells.lower.end(), lo);
    i = (it - cells.lower.begin()) - 1;  // lower[0] = 0 <= lo
    hint = i;
  }
  if (hi > cells.upper[i]) return kNoRow;
  return 500 - (kLowestCell + i);
}

// Everything the fast evaluation needs for one curve, with its error bounds.
struct FastCurve {
  const RotationTables* rot = nullptr;
  const RowCells* cells = nullptr;
  const Series* series = nullptr;
  // Bound of |fast - exact| + |plain - exact| (doubled): the plain amplitude
  // of a point lies within eps of its fast one.
  f80 eps = 0;
  f80 slopePerPoint = 0;  // bound of |a(theta_k+1) - a(theta_k)| for the exact a
  bool usable = false;
};

FastCurve MakeFastCurve(const Series& s) {
  FastCurve fc;
  fc.rot = &Rotations();
  fc.cells = &Cells();
  fc.series = &s;
  const long n = static_cast<long>(s.coef.size());
  f80 sumAbs = 0, slope = 0, plainErr = 0, fastErr = 0;

  // Error of the rotations the fast path multiplies its way through.
  const f80 ez = MulError(kTableError, kTableError);
  f80 eFirst = ez, eStep = MulError(ez, ez);
  if (s.firstMultiple == 2) {
    eFirst = eStep;
    eStep = MulError(eFirst, eFirst);
  }
  f80 en = eFirst;
  for (long i = 0; i < n; ++i) {
    const f80 c = std::fabs(s.coef[i]);
    const f80 m = static_cast<f80>(s.firstMultiple + i * s.multipleStep);
    sumAbs += c;
    slope += c * m;
    // Plain: the angle m pi k / 512 / 1000 carries four roundings of at most
    // u relative (pi itself included) on at most m pi / 2; cosl/sinl below 2u,
    // the products below 2u.
    plainErr += c * (4.01L * kUnit * m * (kPi / 2) + 4 * kUnit);
    fastErr += c * (en + 2 * kUnit);
    en = MulError(en, eStep);
  }
  // Summation of n terms of magnitude below sumAbs (1 + en), either path.
  const f80 sumErr = 1.01L * static_cast<f80>(n + 1) * kUnit * sumAbs * (1 + en);
  plainErr += sumErr;
  fastErr += sumErr;
  // Products that underflow lose up to the smallest normal each.
  const f80 tiny = 8 * static_cast<f80>(n + 1) * std::numeric_limits<f80>::min();
  fc.eps = 2 * (plainErr + fastErr) + tiny;
  fc.slopePerPoint = slope * (kPi / 512000) * (1 + 1e-15L);
  fc.usable = std::isfinite(sumAbs) && std::isfinite(slope) && sumAbs < 1e4000L &&
              std::isfinite(fc.eps);
  return fc;
}

f80 FastAmplitude(const FastCurve& fc, long k) {
  const Series& s = *fc.series;
  const Complex z = Mul(fc.rot->coarse[k / kTile], fc.rot->fine[k % kTile]);
  Complex first = z, step = Mul(z, z);
  if (s.firstMultiple == 2) {
    first = step;
    step = Mul(first, first);
  }
  f80 re = first.re, im = first.im;
  const f80 sr = step.re, si = step.im;
  const f80* c = s.coef.data();
  const long n = static_cast<long>(s.coef.size());
  f80 a = 0;
  if (s.sine) {
    for (long i = 0; i < n; ++i) {
      a += c[i] * im;
      const f80 r2 = re * sr - im * si;
      im = re * si + im * sr;
      re = r2;
    }
  } else {
    for (long i = 0; i < n; ++i) {
      a += c[i] * re;
      const f80 r2 = re * sr - im * si;
      im = re * si + im * sr;
      re = r2;
    }
  }
  return a;
}

// A pen target of the curve: the point (column, row) a LineTo goes to.
struct Target {
  long long x, y;
};

// The pen targets of one tile (points lo..hi, one column's worth), kept only
// where they change: a target equal to the previous one would be a LineTo
// from the pen's own position, which draws nothing. Each tile has its own
// cache line, since neighbouring tiles are filled by different threads.
struct alignas(64) TileStrokes {
  std::vector<Target> targets;
  long fast = 0, fallback = 0, skipped = 0;

  void Add(long long x, long long y) {
    if (targets.empty() || targets.back().x != x || targets.back().y != y) targets.push_back({x, y});
  }
  // Points from..to, all in one row, in order.
  void AddRun(long from, long to, long long row) {
    Add(CurveColumnOfParts(from), row);
    Add(CurveColumnOfParts(to), row);  // a tile holds at most one column change
  }
};

struct CurveJob {
  Variant variant;
  std::span<const f80> cosineCoef;
  int entryCount;
  const FastCurve* fc;
};

// Targets of points lo..hi, in order. The middle point is evaluated; the
// exact amplitude moves by at most slopePerPoint per point (its derivative is
// bounded by the sum of |coef| x multiple), so every point near enough to
// the middle that this drift cannot carry it out of the middle's cell gets
// the middle's row. The points beyond that reach are settled the same way.
void RangeRows(const CurveJob& job, long lo, long hi, TileStrokes& out, long& hint) {
  if (lo > hi) return;
  const FastCurve& fc = *job.fc;
  const long mid = lo + (hi - lo) / 2;
  const f80 a = FastAmplitude(fc, mid);
  const f80 m = std::fabs(a);
  long reach = 0;
  long long row = CertainRow(*fc.cells, m - fc.eps, m + fc.eps, hint);
  if (row == kNoRow) {
    ++out.fallback;
    row = DecibelRow(DirectAmplitude(job.variant, job.cosineCoef, job.entryCount, mid));
  } else {
    ++out.fast;
    // Room to the cell's edges (below: none in the lowest cell, which takes
    // every smaller magnitude), less a margin for the rounding of these
    // subtractions and of the division.
    const f80 upper = fc.cells->upper[hint], lower = fc.cells->lower[hint];
    f80 room = upper - (m + fc.eps);
    if (hint > 0) room = std::min(room, m - fc.eps - lower);
    room -= 1e-15L * (m + upper);
    const f80 steps = fc.slopePerPoint > 0 ? room / fc.slopePerPoint : static_cast<f80>(hi - lo);
    reach = steps <= 0 ? 0 : steps >= static_cast<f80>(hi - lo) ? hi - lo : static_cast<long>(steps);
  }
  const long from = std::max(lo, mid - reach), to = std::min(hi, mid + reach);
  out.skipped += to - from;
  RangeRows(job, lo, from - 1, out, hint);
  out.AddRun(from, to, row);
  RangeRows(job, to + 1, hi, out, hint);
}

// Runs first() on the calling thread, then tile(t) for t = 0..tiles-1 over
// the worker threads, handing out tiles one by one from a shared counter so
// that expensive stretches of the curve do not pile up on one thread. Each
// tile writes only its own results, so they do not depend on which thread
// took it. first() draws text: glyphs are painted with Qt, whose font caches
// belong to the thread that paints, so it must not land on a pool thread.
template <class FirstFn, class TileFn>
void ForEachTile(long tiles, int threads, FirstFn&& first, TileFn&& tile) {
  first();
  common::ForEachTaken(0, tiles, threads, tile);
}

void DrawCurveFrame(common::Canvas& canvas) {
  canvas.TextOut(20, 430, common::Message(msg::kCharacteristicTitle));
  canvas.MoveTo(20, 450);
  canvas.LineTo(20, 820);
  canvas.LineTo(620, 820);
  canvas.LineTo(620, 450);
  canvas.LineTo(20, 450);
  canvas.TextOut(560, 822, "601x371");
  canvas.MoveTo(70, 480);
  canvas.LineTo(70, 780);
  canvas.LineTo(590, 780);
  canvas.TextOut(40, 470, "(Gain)");
  static const struct {
    const char* text;
    int x, y;
  } gainLabels[] = {{"0dB", 46, 495},     {"-20dB", 34, 535},  {"-40dB", 34, 575},
                    {"-60dB", 34, 615},   {"-80dB", 34, 655},  {"-100dB", 28, 695},
                    {"-120dB", 28, 735},  {"-140dB", 28, 775}};
  for (const auto& l : gainLabels) canvas.TextOut(l.x, l.y, l.text);
  for (int r = 0; r <= 7; ++r) {
    const int y = 500 + 40 * r;
    canvas.MoveTo(68, y);
    canvas.LineTo(70, y);
    for (int x = 70; x <= 570; x += 2) canvas.SetPixel(x, y, common::kBlack);
  }
  for (int c = 0; c <= 5; ++c) {
    const int x = 70 + 100 * c;
    canvas.MoveTo(x, 780);
    canvas.LineTo(x, 783);
  }
  for (int x = 170; x <= 570; x += 100)
    for (int y = 780; y >= 480; y -= 2) canvas.SetPixel(x, y, common::kBlack);
  for (int x = 120; x <= 520; x += 100)
    for (int y = 780; y >= 480; y -= 4) canvas.SetPixel(x, y, common::kBlack);
  static const struct {
    const char* text;
    int x;
  } freqLabels[] = {{"(fs)", 590}, {"0", 68},    {"0.1", 164}, {"0.2", 264},
                    {"0.3", 364},  {"0.4", 464}, {"0.5", 564}};
  for (const auto& l : freqLabels) canvas.TextOut(l.x, 785, l.text);
}

// Sets dots of rows found earlier: the final curve of a run is the last
// intermediate one again, in another colour.
void SetResponseDots(common::Canvas& canvas, Variant variant, common::Rgb colour, const DotRows& rows) {
  for (int p = 0; p < kDotCount; ++p) SetDot(canvas, variant, colour, p, rows[p]);
}


}  // namespace

// ---------------------------------------------------------------- convergence

void DrawMonitorCaption(common::Canvas& canvas) {
  canvas.FillRect(0, 0, 700, 850);
  canvas.TextOut(50, 50, "### design monitor ###");
}

void DrawConvergenceFrame(common::Canvas& canvas, Variant variant, f80 x2) {
  canvas.MoveTo(70, 80);
  canvas.LineTo(70, 300);
  canvas.LineTo(610, 300);
  for (int k = 1; k <= 250; ++k) canvas.SetPixel(70 + 2 * k, 100, common::kLime);
  for (int k = 1; k <= 250; ++k) canvas.SetPixel(70 + 2 * k, 200, common::kLime);
  for (int y = 100; y <= 300; y += 100) {
    canvas.MoveTo(67, y);
    canvas.LineTo(70, y);
  }
  canvas.TextOut(58, 96, "1");
  canvas.TextOut(50, 196, "0.5");
  canvas.TextOut(58, 296, "0");
  for (int i = 0; i <= 10; ++i) {
    const int x = 70 + 50 * i;
    canvas.MoveTo(x, 300);
    canvas.LineTo(x, 303);
    if (i % 2 == 0) canvas.LineTo(x, 305);
  }
  canvas.TextOut(68, 307, "0");
  canvas.TextOut(164, 307, "0.1");
  canvas.TextOut(264, 307, "0.2");
  canvas.TextOut(364, 307, "0.3");
  canvas.TextOut(464, 307, "0.4");
  canvas.TextOut(564, 307, "0.5 (fs)");
  const bool two = Rules(variant).twoEdges;
  const long long edge1 = common::Round(500 * x2);
  const long long edge2 = common::Round(500 * (1 - x2));
  for (int y = 84; y <= 298; y += 2) {
    canvas.SetPixel(70 + edge1, y, common::kLime);
    if (two) canvas.SetPixel(70 + edge2, y, common::kLime);
  }
  if (two) {
    canvas.TextOut(edge1 + 56, 70, "fpass1");
    canvas.TextOut(edge2 + 56, 70, "fpass2");
  } else {
    canvas.TextOut(edge1 + 56, 70, "fpass");
  }
  canvas.TextOut(400, 330, common::Message(msg::kRedDots));
}

DotRows PlotResponseDots(common::Canvas& canvas, Variant variant, common::Rgb colour,
                         const DotResponse& response, common::Evaluation evaluation, int nodeCount) {
  DotRows rows;
  if (!evaluation.fast) {
    for (int p = 0; p < kDotCount; ++p) {
      const f80 omega = DotAngle(p);
      rows[p] = DotRow(response(omega, std::cos(omega)));
      SetDot(canvas, variant, colour, p, rows[p]);
    }
    return rows;
  }
  static const std::array<f80, kDotCount> cosines = [] {
    std::array<f80, kDotCount> c;
    for (int p = 0; p < kDotCount; ++p) c[p] = std::cos(DotAngle(p));
    return c;
  }();
  // The 501 dots take 60-90 us inline for the default designs and 1 ms for
  // the largest, where threads save most of it; below, a wake-up costs more
  // than it saves and brings a millisecond's tail on loaded cores. So a
  // thread's range is at least 6000 node passes (and 8 dots). The dots are
  // set after, in the order of p, since the mirrored variants may put two
  // points on one pixel.
  const long minChunk = std::max(8L, 6000L / std::max(1, nodeCount));
  common::ParallelFor(
      0, kDotCount, minChunk,
      [&](long lo, long hi) {
        for (long p = lo; p < hi; ++p) rows[p] = DotRow(response(DotAngle(static_cast<int>(p)), cosines[p]));
      },
      ThreadsFor(evaluation));
  SetResponseDots(canvas, variant, colour, rows);
  return rows;
}

void ConvergencePlot::ResponseReady(const ExchangeEngine& engine) {
  if (!framed_) {
    DrawMonitorCaption(canvas_);
    DrawConvergenceFrame(canvas_, variant_, 2 * fpassFs_);
    framed_ = true;
  }
  const DotResponse response = [&engine](f80 omega, f80 cosOmega) {
    return engine.InterpolateResponse(engine.NodeCount(), omega, cosOmega);
  };
  lastRows_ = PlotResponseDots(canvas_, variant_, common::kRed, response, evaluation_, engine.NodeCount());
}

void ConvergencePlot::Settled(int, const ExchangeEngine& engine) {
  // Nothing has changed the interpolant since its last red curve.
  if (evaluation_.fast) {
    SetResponseDots(canvas_, variant_, common::kBlack, lastRows_);
  } else {
    const DotResponse response = [&engine](f80 omega, f80 cosOmega) {
      return engine.InterpolateResponse(engine.NodeCount(), omega, cosOmega);
    };
    PlotResponseDots(canvas_, variant_, common::kBlack, response, evaluation_, engine.NodeCount());
  }
}

// ------------------------------------------------------------ characteristic

long long DecibelRow(f80 amplitude) {
  f80 v = std::fabs(amplitude);
  if (v < 1e-7L) v = 1e-7L;  // the -140 dB floor, reached before the clamp below
  // 20 (log(v) / log(10)), not log10 nor (20 log v) / log 10: each rounds
  // differently in the last bit, which can move a row at a cell edge.
  f80 g = 20 * (std::log(v) / std::log(10.0L));
  if (g < -140) g = -140;
  return 500 - common::Round(2 * g);
}

CurveStats DrawCharacteristicPlot(common::Canvas& canvas, Variant variant,
                                  std::span<const f80> cosineCoef, int entryCount, int designN,
                                  common::Evaluation evaluation) {
  // S: the whole cosine series at angle 0, where the curve starts.
  f80 start = cosineCoef[0];
  for (int j = 1; j <= designN; ++j) start = start + 2 * cosineCoef[j];

  CurveStats stats;
  if (!evaluation.fast) {
    DrawCurveFrame(canvas);
    canvas.MoveTo(70, DecibelRow(start));
    for (long k = 1; k <= kCurvePoints; ++k) {
      canvas.LineTo(CurveColumn(k), DecibelRow(DirectAmplitude(variant, cosineCoef, entryCount, k)));
    }
    stats.fallbackPoints = kCurvePoints;
    return stats;
  }

  constexpr long kTiles = kCurvePoints / kTile;
  std::vector<TileStrokes> strokes(kTiles);
  const Series series = MakeSeries(variant, cosineCoef, entryCount);
  const FastCurve fc = MakeFastCurve(series);
  // Only the calling thread draws: the frame while the curve is evaluated,
  // then the curve over it.
  ForEachTile(kTiles, ThreadsFor(evaluation), [&] { DrawCurveFrame(canvas); }, [&](long t) {
    const long lo = t * kTile + 1, hi = lo + kTile - 1;
    TileStrokes& out = strokes[t];
    if (fc.usable) {
      long hint = 0;
      RangeRows(CurveJob{variant, cosineCoef, entryCount, &fc}, lo, hi, out, hint);
    } else {
      // Coefficients the error bound cannot cover (not finite, or so large
      // that products overflow): every point by the plain formula.
      for (long k = lo; k <= hi; ++k)
        out.AddRun(k, k, DecibelRow(DirectAmplitude(variant, cosineCoef, entryCount, k)));
      out.fallback = kTile;
    }
  });
  for (const TileStrokes& tile : strokes) {
    stats.fastPoints += tile.fast;
    stats.fallbackPoints += tile.fallback;
    stats.skippedPoints += tile.skipped;
  }

  // The strokes join consecutive points, so they are drawn in order of k.
  canvas.MoveTo(70, DecibelRow(start));
  for (const TileStrokes& tile : strokes) {
    for (const Target& target : tile.targets) {
      if (target.x != canvas.PenX() || target.y != canvas.PenY()) canvas.LineTo(target.x, target.y);
    }
  }
  return stats;
}

}  // namespace flatdesign
