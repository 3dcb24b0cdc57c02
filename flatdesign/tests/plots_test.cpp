#include "flatdesign/plots.h"
#include "flatdesign/plots_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace flatdesign {
namespace {

using common::Canvas;
using common::f80;
using common::kBlack;
using common::kLime;
using common::kRed;
using common::kWhite;

constexpr f80 kPi = std::numbers::pi_v<f80>;

Canvas Picture() { return Canvas(657, 900); }

bool SamePixels(const Canvas& a, const Canvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

// The first differing pixel, for failure messages.
std::string FirstDifference(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "none";
}

struct Text {
  long long x, y;
  std::string text;
  bool operator==(const Text&) const = default;
};

std::vector<Text> TextsOf(const Canvas& c) {
  std::vector<Text> out;
  for (const auto& t : c.Texts()) out.push_back({t.x, t.y, t.text});
  return out;
}

bool Has(const std::vector<Text>& texts, const Text& t) {
  for (const auto& x : texts)
    if (x == t) return true;
  return false;
}

// ------------------------------------------------------------ convergence

TEST(MonitorCaption, ClearsItsRectangleOnlyAndWritesTheCaption) {
  Canvas c = Picture();
  c.SetPenColor(kRed);
  c.MoveTo(0, 849);
  c.LineTo(657, 849);
  c.MoveTo(0, 850);
  c.LineTo(657, 850);
  DrawMonitorCaption(c);
  EXPECT_EQ(c.Pixel(656, 849), kWhite);
  EXPECT_EQ(c.Pixel(0, 850), kRed);  // below the rectangle
  EXPECT_EQ(TextsOf(c), (std::vector<Text>{{50, 50, "### design monitor ###"}}));
}

TEST(ConvergenceFrame, AxesTicksGridAndLabels) {
  Canvas c = Picture();
  DrawConvergenceFrame(c, Variant::TarnwellZero, 0.9L);
  // Axes: the vertical from y = 80, the horizontal to x = 609 (end pixel left out).
  EXPECT_EQ(c.Pixel(70, 80), kBlack);
  EXPECT_EQ(c.Pixel(70, 79), kWhite);
  EXPECT_EQ(c.Pixel(609, 300), kBlack);
  EXPECT_EQ(c.Pixel(610, 300), kWhite);
  // Grid dots x = 72..570 on both rows.
  for (int y : {100, 200}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(c.Pixel(72, y), kLime);
    EXPECT_EQ(c.Pixel(73, y), kWhite);
    EXPECT_EQ(c.Pixel(570, y), kLime);
    EXPECT_EQ(c.Pixel(572, y), kWhite);
  }
  // Amplitude ticks 67..69 left of the axis.
  for (int y : {100, 200, 300}) {
    EXPECT_EQ(c.Pixel(67, y), kBlack);
    EXPECT_EQ(c.Pixel(66, y), kWhite);
  }
  // Frequency ticks: 3 pixels below the axis, 5 at the even ones.
  EXPECT_EQ(c.Pixel(70, 304), kBlack);
  EXPECT_EQ(c.Pixel(70, 305), kWhite);
  EXPECT_EQ(c.Pixel(120, 302), kBlack);
  EXPECT_EQ(c.Pixel(120, 303), kWhite);
  EXPECT_EQ(c.Pixel(570, 304), kBlack);
  // Labels: the count, and a few spread over the frame.
  const auto texts = TextsOf(c);
  EXPECT_EQ(texts.size(), 11u);  // ten labels and the passband marker's
  for (const Text& t : std::vector<Text>{{58, 96, "1"},
                                         {68, 307, "0"},
                                         {564, 307, "0.5 (fs)"},
                                         {400, 330, "注).赤い点は収束中の中間データです。"}}) {
    EXPECT_TRUE(Has(texts, t)) << t.text << " at " << t.x << ", " << t.y;
  }
}

TEST(ConvergenceFrame, PassbandMarkersOfEachProgram) {
  struct Case {
    Variant variant;
    f80 x2;
    std::vector<int> markers;
    std::vector<Text> labels;
  };
  const Case cases[] = {
      {Variant::TarnwellZero, 0.9L, {520}, {{506, 70, "fpass"}}},
      {Variant::TarnwellShift90, 0.1L, {120}, {{106, 70, "fpass"}}},
      {Variant::Bracklow, 0.1L, {120, 520}, {{106, 70, "fpass1"}, {506, 70, "fpass2"}}},
      // Round(500 x 0.101) = Round(50.5) = 50: ties go to the even neighbour.
      {Variant::TarnwellZero, 0.101L, {120}, {{106, 70, "fpass"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.labels[0].x);
    Canvas c = Picture();
    DrawConvergenceFrame(c, k.variant, k.x2);
    for (int x : k.markers) {
      EXPECT_EQ(c.Pixel(x, 84), kLime);
      EXPECT_EQ(c.Pixel(x, 298), kLime);
      EXPECT_EQ(c.Pixel(x, 85), kWhite);
      EXPECT_EQ(c.Pixel(x, 82), kWhite);
    }
    std::vector<Text> labels;
    for (const Text& t : TextsOf(c))
      if (t.y == 70) labels.push_back(t);
    EXPECT_EQ(labels, k.labels);
  }
}

// The dots of a response of omega alone (the plots call it with the cosine
// along, which such a response ignores), priced as the largest design's
// 1002 nodes so that the fast path spreads them over threads.
DotRows PlotResponseDots(Canvas& canvas, Variant variant, common::Rgb colour,
                         const std::function<f80(f80 omega)>& response, common::Evaluation evaluation = {}) {
  return flatdesign::PlotResponseDots(
      canvas, variant, colour, [&response](f80 omega, f80) { return response(omega); }, evaluation, 1002);
}

// A response rising linearly from 0.5 at omega = 0 to 1 at pi/2: its dot p
// lies at row 300 - Round(0.4 p).
f80 Ramp(f80 omega) { return 0.5L + omega / kPi; }

TEST(ResponseDots, PlacesOfEachVariant) {
  struct Dot {
    int x, y;
  };
  struct Case {
    Variant variant;
    std::vector<Dot> on;
    std::vector<Dot> off;
    int count;  // coloured pixels
  };
  const Case cases[] = {
      {Variant::TarnwellZero, {{70, 300}, {71, 300}, {72, 299}, {570, 100}}, {{571, 100}}, 501},
      // Mirrored: p = 0 at x = 570, p = 500 at x = 70.
      {Variant::TarnwellShift90, {{570, 300}, {70, 100}}, {{70, 300}}, 501},
      // Folded about x = 320: p = 0 and 1 both at 320, p = 3 at 318 and 322.
      {Variant::Bracklow, {{320, 300}, {318, 299}, {322, 299}, {70, 100}, {570, 100}}, {{321, 300}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.variant));
    Canvas c = Picture();
    PlotResponseDots(c, k.variant, kRed, Ramp);
    for (const Dot& d : k.on) EXPECT_EQ(c.Pixel(d.x, d.y), kRed) << d.x << ", " << d.y;
    for (const Dot& d : k.off) EXPECT_EQ(c.Pixel(d.x, d.y), kWhite) << d.x << ", " << d.y;
    int count = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) count += c.Pixel(x, y) == kRed;
    if (k.count > 0) {
      EXPECT_EQ(count, k.count);
    }
  }
}

TEST(ResponseDots, ValuesOutsideTheFrameAreNotHeldBack) {
  Canvas c = Picture();
  // g = 1.4 lands at y = 20, above the frame; g = 1.6 above the picture.
  PlotResponseDots(c, Variant::TarnwellZero, kBlack, [](f80) { return 1.2L; });
  EXPECT_EQ(c.Pixel(300, 20), kBlack);
  Canvas d = Picture();
  PlotResponseDots(d, Variant::TarnwellZero, kBlack, [](f80) { return 1.3L; });
  EXPECT_TRUE(SamePixels(d, Picture()));
}

TEST(ResponseDots, ParallelEvaluationSetsTheSameDots) {
  // Responses whose rounding flips often, so that any mixed-up point shows;
  // many plots in a row, as in a design run, each with its own response, so
  // that a worker left over from one plot would spoil the next.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const f80 phase = round * 0.1L;
    auto wiggle = [phase](f80 omega) { return 0.5L + 0.4L * std::sin(37 * omega + phase) * std::cos(omega); };
    const Variant v = static_cast<Variant>(round % 3);
    Canvas plain = Picture();
    PlotResponseDots(plain, v, kRed, wiggle, common::Evaluation{false, 1});
    for (int threads : {0, 3}) {
      Canvas fast = Picture();
      PlotResponseDots(fast, v, kRed, wiggle, common::Evaluation{true, threads});
      ASSERT_TRUE(SamePixels(plain, fast)) << FirstDifference(plain, fast);
    }
  }
}

// --------------------------------------------------------- characteristic

TEST(DecibelRow, FloorClampAndRounding) {
  struct Case {
    f80 amplitude;
    long long row;
  };
  const Case cases[] = {
      {1, 500},
      {-1, 500},
      {std::pow(10.0L, 0.1L / 20), 500},  // +0.1 dB
      {std::pow(10.0L, 0.5L / 20), 499},  // +0.5 dB
      {0.1L, 540},                        // -20 dB
      {-0.01L, 580},
      {1e-7L, 780},
      {1e-9L, 780},  // below the floor
      {0, 780},
      {std::pow(10.0L, -279.4L / 40), 779},  // just above the -140 dB cell
      {1e5L, 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<double>(k.amplitude));
    EXPECT_EQ(DecibelRow(k.amplitude), k.row);
  }
}

// Glyphs are painted with Qt, whose font caches belong to the painting
// thread: every label must be written on the calling thread, also while the
// curve's tiles run on the pool.
class ThreadRecordingPainter : public common::TextPainter {
 public:
  void Paint(Canvas&, long long, long long, const common::Message&, common::Rgb, const common::Font&) override {
    const std::lock_guard lock(mutex_);
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<std::thread::id> Threads() {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread::id> threads_;
};

TEST(CharacteristicFrame, LabelsArePaintedOnTheCallingThread) {
  auto painter = std::make_shared<ThreadRecordingPainter>();
  common::SetTextPainter(painter);
  const std::vector<f80> coef = {0.5L, 0.3L, -0.1L, 0.05L};
  for (int run = 0; run < 50; ++run) {
    Canvas c = Picture();
    DrawCharacteristicPlot(c, Variant::TarnwellZero, coef, 2, 3, common::Evaluation{true, 4});
  }
  common::SetTextPainter(nullptr);
  const auto threads = painter->Threads();
  ASSERT_FALSE(threads.empty());
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(CharacteristicFrame, LinesDotsAndLabels) {
  Canvas c = Picture();
  const std::vector<f80> zero(3, 0.0L);
  DrawCharacteristicPlot(c, Variant::TarnwellZero, zero, 1, 2);
  struct Px {
    int x, y;
    common::Rgb colour;
  };
  for (const Px& p : std::vector<Px>{
           // Frame: all four corners are drawn.
           {20, 450, kBlack}, {20, 820, kBlack}, {620, 820, kBlack}, {620, 450, kBlack},
           {19, 450, kWhite}, {621, 820, kWhite},
           // Axes.
           {70, 480, kBlack}, {70, 479, kWhite}, {589, 780, kBlack}, {590, 780, kWhite},
           // Gain grid: ticks at 68..69, dots every second column to 570.
           {68, 540, kBlack}, {67, 540, kWhite}, {71, 540, kWhite}, {570, 740, kBlack},
           {571, 740, kWhite}, {572, 740, kWhite},
           // Frequency ticks 781..782 at the tenths only.
           {170, 782, kBlack}, {170, 783, kWhite}, {120, 781, kWhite},
           // Dotted verticals: every 2 pixels at the tenths, every 4 at the twentieths.
           {170, 480, kBlack}, {170, 778, kBlack}, {170, 779, kWhite}, {170, 478, kWhite},
           {120, 776, kBlack}, {120, 778, kWhite}, {120, 480, kBlack}, {120, 482, kWhite},
       }) {
    EXPECT_EQ(c.Pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
  }
  // Labels: the count, and a few of the caption, the gain and the frequency axis.
  const auto texts = TextsOf(c);
  EXPECT_EQ(texts.size(), 18u);
  for (const Text& t : std::vector<Text>{{20, 430, "### charactoristic ###"},
                                         {46, 495, "0dB"},
                                         {28, 775, "-140dB"},
                                         {590, 785, "(fs)"},
                                         {564, 785, "0.5"}}) {
    EXPECT_TRUE(Has(texts, t)) << t.text << " at " << t.x << ", " << t.y;
  }
}

// The frame alone: what a curve lying wholly on the -140 dB axis leaves.
Canvas FrameOnly() {
  Canvas c = Picture();
  const std::vector<f80> zero(3, 0.0L);
  DrawCharacteristicPlot(c, Variant::TarnwellZero, zero, 1, 2, common::Evaluation{false, 1});
  return c;
}

TEST(CharacteristicCurve, ZerosDrawOnTheFrequencyAxis) {
  const Canvas frame = FrameOnly();
  for (Variant v : {Variant::TarnwellZero, Variant::TarnwellShift90, Variant::Bracklow}) {
    Canvas c = Picture();
    const std::vector<f80> zero(9, 0.0L);
    DrawCharacteristicPlot(c, v, zero, 4, 8);
    // Nothing but the axis row 780, which the frame already holds.
    EXPECT_TRUE(SamePixels(c, frame)) << FirstDifference(c, frame);
    EXPECT_EQ(c.PenX(), 570);
    EXPECT_EQ(c.PenY(), 780);
  }
}

TEST(CharacteristicCurve, StartsAtTheWholeSeriesAndEndsAtTheLastPoint) {
  // a = cos(theta) (the 1/4 of CosineCoef[1] times 4): 0 dB at k = 1, a zero
  // at f = 0.5. The start sums every coefficient: 0.5 + 0.5 + 10 = 11, row
  // 500 - Round(40 log10 11) = 458, above the top of the axis (480).
  Canvas c = Picture();
  const std::vector<f80> coef = {0.5L, 0.25L, 5};
  DrawCharacteristicPlot(c, Variant::TarnwellZero, coef, 1, 2);
  EXPECT_EQ(c.Pixel(70, 458), kBlack);
  EXPECT_EQ(c.Pixel(70, 457), kWhite);
  EXPECT_EQ(c.Pixel(71, 458), kWhite);  // k = 1 lies in column 70, not 71
  EXPECT_EQ(c.Pixel(71, 500), kBlack);  // 0 dB in column 71
  EXPECT_EQ(c.Pixel(71, 499), kWhite);
  // The last column falls from about -56 dB to the floor; the last point,
  // (570, 780), is where the pen stops.
  EXPECT_EQ(c.Pixel(570, 779), kBlack);
  EXPECT_EQ(c.PenX(), 570);
  EXPECT_EQ(c.PenY(), 780);
}

TEST(CharacteristicCurve, SignsOfTheNinetyDegreeSeries) {
  // Tarnwell 90 degrees, K = 2: a = -sin(theta) + sin(3 theta) for
  // CosineCoef[1] = CosineCoef[3] = 1/4; at f = 0.5 that is -2 (row 488).
  {
    Canvas c = Picture();
    const std::vector<f80> coef = {0.5L, 0.25L, 0, 0.25L, 0};
    DrawCharacteristicPlot(c, Variant::TarnwellShift90, coef, 2, 4);
    EXPECT_EQ(c.PenY(), 488);  // 500 - Round(40 log10 2 = 12.04), by hand
  }
  // Bracklow, K = 4: a = -sin(2 theta) + sin(6 theta) for CosineCoef[1] =
  // CosineCoef[3] = 1/8, magnitude 1 at f = 0.25 (column 320), and the even
  // entries contribute nothing: one more (structural) entry draws the same.
  {
    const std::vector<f80> coef = {0.5L, 0.125L, 7, 0.125L, 9};
    Canvas checked = Picture(), unchecked = Picture();
    DrawCharacteristicPlot(checked, Variant::Bracklow, coef, 4, 4);
    DrawCharacteristicPlot(unchecked, Variant::Bracklow, coef, 5, 4);
    EXPECT_EQ(checked.Pixel(321, 500), kBlack);
    EXPECT_EQ(checked.Pixel(321, 499), kWhite);
    EXPECT_EQ(checked.Pixel(321, 501), kWhite);
    EXPECT_TRUE(SamePixels(checked, unchecked)) << FirstDifference(checked, unchecked);
  }
}

// ------------------------------------------- fast curve against the plain one

// A filter-like coefficient list: the odd harmonics of an ideal band edge at
// `edge` (fs units) under a Blackman window, laid out as CosineCoef of the
// given variant (0.5 at index 0, the listed indices filled).
std::vector<f80> FilterLike(Variant v, int designN, int entryCount, f80 edge) {
  std::vector<f80> c(designN + 1, 0.0L);
  c[0] = 0.5L;
  auto harmonic = [&](int n, int span) {
    const f80 b = 4 * std::sin(n * kPi * edge) / (n * kPi);
    const f80 w = 0.42L + 0.5L * std::cos(kPi * n / (span + 1)) + 0.08L * std::cos(2 * kPi * n / (span + 1));
    return b * w / 4;
  };
  if (v == Variant::Bracklow) {
    for (int i = 1; i <= entryCount - 1; i += 2) c[i] = -harmonic(i, entryCount);
  } else {
    for (int i = 0; i < entryCount; ++i) {
      const int n = 2 * i + 1;
      c[n] = (v == Variant::TarnwellZero ? 1 : -1) * harmonic(n, 2 * entryCount);
    }
  }
  return c;
}

struct CurveCase {
  std::string name;
  Variant variant;
  std::vector<f80> coef;
  int entryCount;
  int designN;
};

void ExpectSameCurve(const CurveCase& k, int threads, CurveStats* statsOut = nullptr) {
  SCOPED_TRACE(k.name + ", threads " + std::to_string(threads));
  Canvas plain = Picture(), fast = Picture();
  DrawCharacteristicPlot(plain, k.variant, k.coef, k.entryCount, k.designN, common::Evaluation{false, 1});
  const CurveStats stats =
      DrawCharacteristicPlot(fast, k.variant, k.coef, k.entryCount, k.designN, common::Evaluation{true, threads});
  EXPECT_TRUE(SamePixels(plain, fast)) << "first difference at " << FirstDifference(plain, fast);
  EXPECT_EQ(plain.PenX(), fast.PenX());
  EXPECT_EQ(plain.PenY(), fast.PenY());
  EXPECT_EQ(stats.fastPoints + stats.fallbackPoints + stats.skippedPoints, 256000);
  if (statsOut) *statsOut = stats;
}

TEST(FastCurve, SamePixelsForFilterLikeLists) {
  const CurveCase cases[] = {
      {"zero phase, order 39", Variant::TarnwellZero, FilterLike(Variant::TarnwellZero, 40, 20, 0.45L), 20, 40},
      {"90 degrees, order 23", Variant::TarnwellShift90, FilterLike(Variant::TarnwellShift90, 24, 12, 0.1L), 12,
       24},
      {"band-pass, order 36", Variant::Bracklow, FilterLike(Variant::Bracklow, 18, 18, 0.1L), 18, 18},
      {"zero phase, order 99", Variant::TarnwellZero, FilterLike(Variant::TarnwellZero, 100, 50, 0.3L), 50, 100},
  };
  for (const CurveCase& k : cases) {
    CurveStats stats;
    ExpectSameCurve(k, 0, &stats);
    // Both shortcuts are taken on a real curve: whole runs of points settled
    // at once, and single points from the fast sum.
    EXPECT_GT(stats.skippedPoints, 0) << k.name;
    EXPECT_GT(stats.fastPoints, 0) << k.name;
  }
  ExpectSameCurve(cases[0], 1);
  ExpectSameCurve(cases[2], 4);
}

// The plain amplitude at point k of a zero-phase list with entries 1, 3, 5.
f80 PlainAmplitudeAt(const std::vector<f80>& c, long k) {
  f80 a = 0;
  for (int i = 0; i < 3; ++i) {
    const f80 angle = static_cast<f80>(2 * i + 1) * kPi * static_cast<f80>(k) / 512 / 1000;
    a = a + std::cos(angle) * 4 * c[2 * i + 1];
  }
  return a;
}

// CosineCoef[1] tuned, unit in the last place by unit, until the plain row
// at point k0 flips across a row boundary; the curves of the lists on both
// sides of the flip are compared. There the fast sum and the plain one, a
// few units apart, may round to different rows: the fast path must notice
// and fall back. With large entries that cancel at k0 the two sums differ
// by far more than their relative precision, so the error bound has to
// scale with the entries, not with the amplitude.
TEST(FastCurve, SamePixelsOnRowBoundaries) {
  struct Boundary {
    const char* name;
    f80 halfRow;  // 2G of the boundary
    long k0;
    f80 entry3, entry5;  // CosineCoef[3] and [5]
  };
  const Boundary boundaries[] = {
      {"-50.25 dB", -100.5L, 100000, 0.01L, -0.003L},
      {"+0.25 dB", 0.5L, 300, 0.01L, -0.003L},
      {"edge of the -140 dB row", -279.5L, 200000, 0.01L, -0.003L},
      {"-50.25 dB out of cancelling entries", -100.5L, 100000, 1e5L, -7e4L},
      {"-120.25 dB out of cancelling entries", -240.5L, 70000, 3e3L, 2e3L},
  };
  for (const Boundary& b : boundaries) {
    SCOPED_TRACE(b.name);
    std::vector<f80> coef = {0.5L, 0, 0, b.entry3, 0, b.entry5, 0};
    const f80 rest = PlainAmplitudeAt(coef, b.k0);
    const f80 angle = kPi * static_cast<f80>(b.k0) / 512 / 1000;
    const f80 centre = (std::pow(10.0L, b.halfRow / 40) - rest) / (std::cos(angle) * 4);
    auto nudged = [&](int units) {
      f80 c = centre;
      const f80 towards = units > 0 ? std::numeric_limits<f80>::infinity() : -std::numeric_limits<f80>::infinity();
      for (int i = 0; i < std::abs(units); ++i) c = std::nextafter(c, towards);
      return c;
    };
    int flip = 0;
    coef[1] = nudged(-64);
    const long long below = DecibelRow(PlainAmplitudeAt(coef, b.k0));
    for (int units = -63; units <= 64 && flip == 0; ++units) {
      coef[1] = nudged(units);
      if (DecibelRow(PlainAmplitudeAt(coef, b.k0)) != below) flip = units;
    }
    ASSERT_NE(flip, 0) << "no row boundary within 64 units";
    long fallbacks = 0;
    for (int units = flip - 2; units <= flip + 1; ++units) {
      coef[1] = nudged(units);
      CurveStats stats;
      ExpectSameCurve({std::string(b.name) + ", units " + std::to_string(units), Variant::TarnwellZero, coef,
                       3, 6},
                      0, &stats);
      fallbacks += stats.fallbackPoints;
    }
    EXPECT_GT(fallbacks, 0);
  }
}

TEST(FastCurve, SamePixelsForDegenerateLists) {
  const f80 inf = std::numeric_limits<f80>::infinity();
  const CurveCase cases[] = {
      {"all zero", Variant::TarnwellShift90, std::vector<f80>(9, 0.0L), 4, 8},
      {"huge, above the picture", Variant::TarnwellZero, {0.5L, 1e30L, 0, -3e29L, 0}, 2, 4},
      {"tiny, below the floor", Variant::Bracklow, {0.5L, 1e-4000L, 0, 1e-4000L, 0}, 4, 4},
      {"not finite", Variant::TarnwellZero, {0.5L, inf, 0, 1, 0}, 2, 4},
      {"cleaned zeros between values", Variant::Bracklow, {0.5L, 0.2L, 0, 0, 0, -0.3L, 0}, 6, 6},
      // 1e-7 at f = 0.15 (no row edge there: both sides draw at -140 dB).
      {"at the 1e-7 floor", Variant::TarnwellZero, {0.5L, 1e-7L / (std::cos(kPi * 0.3L) * 4), 0}, 1, 2},
  };
  for (const CurveCase& k : cases) ExpectSameCurve(k, 0);
}

}  // namespace
}  // namespace flatdesign
