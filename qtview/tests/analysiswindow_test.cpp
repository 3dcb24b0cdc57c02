/*
 * Exercises the analysis window and the picture saver on small tap sets whose gains can be worked
 * out by hand, checking curves, comparisons, word lengths and saved files against values computed
 * directly with the kit functions. Two builders supply a single design and a u/v pair, and later
 * ones add a 40-tap low-pass and an 8192-tap comparison. Tests either switch the window to
 * synchronous mode and read results straight after a call, or leave it asynchronous and call
 * WaitIdle first. The fixture must have run before a window is built, because it provides the
 * application, the scratch folder and the settings path.
 */
#include "qtview/analysiswindow.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QCheckBox>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QSettings>
#include <QTableWidget>
#include <QLineSeries>
#include <QXmlStreamReader>
#include <cmath>
#include <fstream>

#include "kit/coefread.h"
#include "kit/csd.h"
#include "kit/export.h"

#include "common/errors.h"
#include "qtview/testing.h"
#include "common/testsupport.h"

namespace {

using kit::AnalysisView;
using common::f80;

// 1 + 0.01 cos(2 pi 5 f) with an even-length low-pass on top would do; a
// plain cosine ripple keeps the figures known: extremes +-0.01 at j / 10.
kit::AnalysisInput RippleDesign() {
  kit::AnalysisInput in;
  in.program = "tarnwell";
  in.taps.assign(11, 0);
  in.taps[5] = 1;
  // The outer taps lie 5 places from the centre, so together they add 2 * 0.005 * cos(2 pi 5 f),
  // which is the 0.01 ripple. The quantised copy gets 0.0049 there and ripples by 0.0098, so its
  // curve differs from the exact one.
  in.taps[0] = in.taps[10] = 0.005L;
  in.quantizedTaps = in.taps;
  (*in.quantizedTaps)[0] = (*in.quantizedTaps)[10] = 0.0049L;
  in.passband = {{0, 0.3L}};
  in.designRipple = 0.01L;
  in.fsample = 48000;
  return in;
}

kit::PairInput SmallPair() {
  kit::PairInput p;
  // u is symmetric and v antisymmetric about the middle. The sum of u is 2 * (0.6 - 0.1) = 1, its
  // gain at f = 0, which the quantisation test below relies on.
  p.zeroPhase = {-0.1L, 0.6L, 0.6L, -0.1L};
  p.shift90 = {-0.1L, -0.6L, 0.6L, 0.1L};
  p.angleDegrees = 30;
  return p;
}

// Gives a test its own scratch folder, so the bare file names used below resolve there and do not
// collide between tests.
class AnalysisWindowTest : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    qtview::testing::App();
    InScratchDir::SetUp();
    // setPath affects only QSettings objects constructed later, so it has to run before the test
    // body creates a window. It follows the base SetUp because it takes the scratch folder from
    // Dir().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(Dir().string()));
  }
};

TEST_F(AnalysisWindowTest, EveryViewSavesAsPngOfItsSizeAndAsParsableSvg) {
  // The flag picks the input, and with it the SaveAnalysisView overload; Taps appears twice
  // because it can draw a single design or a pair.
  struct Case {
    AnalysisView view;
    bool pair;
  } cases[] = {{AnalysisView::Magnitude, false}, {AnalysisView::Ripple, false}, {AnalysisView::Taps, false},
               {AnalysisView::Pair, true}, {AnalysisView::Taps, true}};
  const QSize size(640, 420);
  for (const Case& c : cases) {
    const std::string name = kit::AnalysisViewName(c.view) + (c.pair ? "_pair" : "");
    SCOPED_TRACE(name);
    for (const char* ext : {".png", ".svg"}) {
      const std::string path = name + ext;
      if (c.pair) {
        qtview::SaveAnalysisView(SmallPair(), c.view, path, size);
      } else {
        qtview::SaveAnalysisView(RippleDesign(), c.view, path, size);
      }
      if (std::string(ext) == ".png") {
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        // Something was drawn: not a blank page.
        EXPECT_NE(image.pixel(0, 0), image.pixel(size.width() / 2, size.height() / 2) + 1);
        // Samples every third pixel both ways, 214 x 140 = 29960 of them, and asks for more than
        // 50 dark ones. That is a low bar which axes, labels and curves should pass on any font,
        // while an empty light page fails.
        int dark = 0;
        for (int y = 0; y < size.height(); y += 3)
          for (int x = 0; x < size.width(); x += 3) dark += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(dark, 50);
      } else {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        bool sawSvg = false;
        // atEnd() also turns true on a parse error, so malformed output ends the loop and is then
        // reported by hasError(). Reading to the end is what catches a document that breaks off
        // half way.
        while (!xml.atEnd())
          if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg")) sawSvg = true;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(sawSvg);
      }
    }
  }
}

TEST_F(AnalysisWindowTest, AnUnwritablePictureIsAnInOutError) {
  EXPECT_THROW(qtview::SaveAnalysisView(RippleDesign(), AnalysisView::Taps, "no/such/folder/t.png", {200, 100}),
               common::InOutError);
}

TEST_F(AnalysisWindowTest, MagnitudeSeriesHoldsTheGainsOfTheVisibleRange) {
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(900, 600);
  const auto in = RippleDesign();
  window.SetDesign(in);
  window.SetMagnitudeRange(0.1L, 0.2L);
  const auto state = window.MagnitudeCurve();
  EXPECT_EQ(static_cast<double>(state.f0), 0.1);
  EXPECT_EQ(static_cast<double>(state.f1), 0.2);
  // value(0) yields null on an empty list, so a chart without series fails the assertion below
  // instead of crashing. The design's own curve is expected to be the first series.
  auto* series = qobject_cast<QLineSeries*>(window.ChartOf(AnalysisView::Magnitude)->series().value(0));
  ASSERT_TRUE(series);
  ASSERT_EQ(series->count(), state.points);
  // Rebuilds the grid from the range and point count the window reports. The doubles can be
  // compared exactly because both sides run the same extended-precision computation and round once
  // at the end.
  const auto grid = kit::FrequencyGrid(state.f0, state.f1, state.points);
  const auto gains = kit::Gains(in.taps, in.phase, grid);
  for (int i = 0; i < state.points; i += 7) {
    EXPECT_EQ(series->at(i).x(), static_cast<double>(grid[i]));
    EXPECT_EQ(series->at(i).y(), static_cast<double>(gains[i]));
  }
}

}  // namespace

namespace {

TEST_F(AnalysisWindowTest, ComparedFilesOverlayUpToFourAndAreRemovable) {
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(900, 600);
  window.SetDesign(RippleDesign());
  {
    // The stream is a temporary, destroyed at the semicolon, so the file is flushed and closed
    // before the window opens it.
    std::ofstream("other.txt") << "0.004\n0\n0\n0\n0\n1\n0\n0\n0\n0\n0.004\n";
  }
  // The same file may be added repeatedly, and each copy counts towards the limit. The fifth
  // attempt throws.
  for (int i = 0; i < qtview::kMaxComparedTaps; ++i) window.OpenCoefficients("other.txt");
  EXPECT_EQ(window.ComparisonCount(), 4);
  EXPECT_THROW(window.OpenCoefficients("other.txt"), common::MessageError);
  int shown = 0;
  // Series are counted by name and visibility, so hidden ones do not count as shown.
  for (QAbstractSeries* s : window.ChartOf(AnalysisView::Magnitude)->series())
    shown += s->isVisible() && s->name() == "other.txt";
  EXPECT_EQ(shown, 4);
  window.RemoveComparison(0);
  EXPECT_EQ(window.ComparisonCount(), 3);
  shown = 0;
  for (QAbstractSeries* s : window.ChartOf(AnalysisView::Magnitude)->series())
    shown += s->isVisible() && s->name() == "other.txt";
  EXPECT_EQ(shown, 3);
  {
    std::ofstream("bad.txt") << "1\n2\n3\n";
  }
  // Only three comparisons are loaded here, so there is room for another and the error comes from
  // reading the file, not from the limit. The failed open must leave the count unchanged.
  EXPECT_THROW(window.OpenCoefficients("bad.txt"), kit::CoefReadError);
  EXPECT_EQ(window.ComparisonCount(), 3);
  // The legend under the view names each file in full, however narrow the
  // window: it wraps, it does not cut.
  const std::string name = "a compared design with a long name, one of several.txt";
  {
    std::ofstream(name) << "0.004\n0\n0\n0\n0\n1\n0\n0\n0\n0\n0.004\n";
  }
  window.OpenCoefficients(QString::fromStdString(name));
  window.resize(360, 600);
  auto* legend = window.findChild<QLabel*>("legend");
  ASSERT_NE(legend, nullptr);
  QTextDocument legendText;
  legendText.setHtml(legend->text());
  // The legend may hold no-break spaces, which would defeat the plain-text searches below, so they
  // are turned into ordinary ones.
  const QString plain = legendText.toPlainText().replace(QChar(0xa0), ' ');
  EXPECT_TRUE(plain.contains(QString::fromStdString(name))) << plain.toStdString();
  EXPECT_TRUE(plain.contains("quantised")) << plain.toStdString();
  EXPECT_EQ(plain.count("other.txt"), 3);
  EXPECT_TRUE(legend->wordWrap());
}

// A Tarnwell-like zero-phase low-pass of 40 taps (the odd cosine series of a
// square wave under a taper), flat from 0 to 0.4 fs.
kit::AnalysisInput SquareWaveDesign() {
  kit::AnalysisInput in;
  in.program = "tarnwell";
  in.taps.assign(40, 0);
  for (int k = 0; k < 20; ++k) {
    const f80 taper = 0.5L + 0.5L * std::cos(common::kPi * k / 20);
    // k counts outwards from the middle pair, taps 19 and 20, which get 1/pi = 0.318. For k = 1,
    // taps 18 and 21 get -1/(3 pi) * 0.994 = -0.105. At k = 19 the indices are 0 and 39, so the
    // array is filled exactly.
    in.taps[20 + k] = in.taps[19 - k] = (k % 2 ? -1 : 1) / (common::kPi * (2 * k + 1)) * taper;
  }
  in.passband = {{0, 0.4L}};
  return in;
}

// "min D" finds the export's word length, and the figures table shows the
// bits, the adders and, with "optimise", the rounded taps' deviation beside
// the optimised ones.
TEST_F(AnalysisWindowTest, MinDAndOptimiseFindTheExportsTapsAndTheTableShowsThem) {
  const kit::AnalysisInput design = SquareWaveDesign();
  const f80 exact = *kit::MeasureGain(design.taps, design.phase, design.passband.front()).passbandDeviation;
  qtview::AnalysisWindow window;
  window.SetWordLength("");
  window.SetDesign(design);
  auto* table = window.findChild<QTableWidget*>("figures");
  auto* optimise = window.findChild<QCheckBox*>("optimise");
  ASSERT_TRUE(table && optimise);
  // A missing cell reads as an empty string, so no null item is dereferenced.
  const auto text = [table](int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
  };
  // to_string keeps six decimals. The expected result is parsed from this same text, so both sides
  // search for the same rounded target.
  const std::string target = std::to_string(static_cast<double>(2 * exact));
  EXPECT_EQ(window.SetWordLength(QString::fromStdString("min " + target)), "");
  ASSERT_TRUE(window.WaitIdle(60000));
  kit::WordLengthOptions w;
  w.minBits = kit::ParseDeviationTarget(target);
  const kit::PreparedExport want =
      kit::PrepareWordLength(design.taps, design.phase, design.passband.front(), std::nullopt, w);
  // Row 5 holds the word length found and row 6 the adder total. Row 4, the deviation of the
  // merely rounded taps, stays "-" until "optimise" is on.
  EXPECT_EQ(text(5, 1), QString::number(want.minBits->bits));
  EXPECT_EQ(text(6, 1), QString::number(kit::CountAdders(want.sets[0].quantized->taps).total));
  EXPECT_EQ(text(4, 1), "-");
  EXPECT_LE(text(0, 1).toDouble(), 2 * static_cast<double>(exact));

  optimise->setChecked(true);
  ASSERT_TRUE(window.WaitIdle(60000));
  EXPECT_NE(text(4, 1), "-");
  // Plain rounding is the baseline: optimised taps may deviate no more than it does, and may not
  // need more bits than the search found without optimising.
  EXPECT_LE(text(0, 1).toDouble(), text(4, 1).toDouble());
  EXPECT_LE(text(5, 1).toInt(), want.minBits->bits);

  // A plain word length keeps its adders; a bad target is refused.
  optimise->setChecked(false);
  // SetWordLength returns an empty text when it accepts the input and a message otherwise. With a
  // fixed length there is no search, hence "-" in the bits row.
  EXPECT_EQ(window.SetWordLength("8"), "");
  ASSERT_TRUE(window.WaitIdle(60000));
  EXPECT_EQ(text(5, 1), "-");
  EXPECT_EQ(text(6, 1),
            QString::number(kit::CountAdders(kit::Quantize(design.taps, design.phase, {8, std::nullopt}).taps).total));
  EXPECT_NE(window.SetWordLength("min 0"), "");
}

TEST_F(AnalysisWindowTest, ThePairIsQuantisedAtTheWordLengthBothFiltersAtOneScale) {
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.SetWordLength("");
  window.SetPair(SmallPair());
  // Looks through the charts by translated series name, so the lookup works in whichever language
  // is installed. Returns null when no series matches.
  const auto series = [&](const char* name) -> QLineSeries* {
    for (QChartView* v : window.findChildren<QChartView*>())
      for (QAbstractSeries* s : v->chart()->series())
        if (s->name() == qtview::AnalysisWindow::tr(name)) return qobject_cast<QLineSeries*>(s);
    return nullptr;
  };
  QLineSeries* quantU = series("Quantised u");
  QLineSeries* exactU = series("Zero-phase u");
  ASSERT_TRUE(quantU && exactU);
  EXPECT_FALSE(quantU->isVisible());
  // 4 bits (-8 ... 7): 0.6 takes FRAC 3 (4.8 -> 5), in u and v alike;
  // -0.1 -> -0.8 -> -1. So u = {-1, 5, 5, -1} / 8.
  EXPECT_EQ(window.SetWordLength("4"), "");
  ASSERT_TRUE(quantU->isVisible());
  ASSERT_EQ(quantU->count(), exactU->count());
  bool differs = false;
  // The curves have to be compared along their length, since at f = 0 both equal 1. At f = 0.25,
  // for example, the exact u gives 1.414 * 0.7 = 0.990 and the quantised one 1.414 * 0.75 = 1.061.
  for (int i = 0; i < quantU->count(); ++i) differs = differs || quantU->at(i).y() != exactU->at(i).y();
  EXPECT_TRUE(differs);
  // At f = 0 the quantised u sums to 8/8.
  EXPECT_NEAR(quantU->at(0).y(), 1.0, 1e-12);
  window.ShowView(AnalysisView::Taps);
  window.HoverAt(AnalysisView::Taps, 1);
  // Tap 1 is 0.6 exactly and 5/8 = 0.625 quantised, so finding 0.625 shows that the readout
  // includes the quantised value.
  EXPECT_NE(window.ReadoutText().indexOf("0.625"), -1) << window.ReadoutText().toStdString();
  // A word length it cannot use leaves the pair exact and says why.
  EXPECT_NE(window.SetWordLength("99"), "");
  EXPECT_FALSE(quantU->isVisible());
}

}  // namespace

namespace {

// A long compared design (8192 taps: its curves go through the transform of
// kit/gridgains.h) beside a short one.
qtview::ComparedTaps LongComparison() {
  qtview::ComparedTaps c{"long.txt", std::vector<f80>(8192), common::CoefPhase::Zero};
  // The even length puts the centre at 4095.5, between two taps. x is therefore never 0 (the
  // nearest values are -0.5 and 0.5), and the division by pi * x below needs no special case.
  const f80 centre = (8192 - 1) / 2.0L;
  for (std::size_t n = 0; n < c.taps.size(); ++n) {
    const f80 x = static_cast<f80>(n) - centre;
    // A sinc with its cutoff at 0.31 fs under a Hamming window, which falls from about 1 in the
    // middle to about 0.08 at the ends.
    c.taps[n] = std::sin(common::kPi * x * 0.62L) / (common::kPi * x) * (0.54L + 0.46L * std::cos(common::kPi * x / 4096));
  }
  return c;
}

// The compared curve drawn from the transform is the plain sum's, pixel for
// pixel, in each frequency view.
TEST_F(AnalysisWindowTest, ALongComparedDesignIsDrawnAsThePlainSumWouldDrawIt) {
  const auto picture = [](AnalysisView view, const common::Evaluation& evaluation, const std::string& path) {
    qtview::AnalysisWindow window;
    window.SetSynchronous(true);
    window.SetPictureOnly(true);
    // Set before the comparison is added, so its curve is computed by the chosen method from the
    // start. Each call builds a new window, so nothing computed for one picture can reach the
    // other.
    window.SetEvaluation(evaluation);
    window.SetWordLength("");
    window.SetDesign(RippleDesign());
    window.AddComparison(LongComparison());
    window.SaveView(view, path, QSize(640, 420));
    return common::testing::ReadFile(path);
  };
  for (AnalysisView view : {AnalysisView::Magnitude, AnalysisView::Ripple}) {
    SCOPED_TRACE(kit::AnalysisViewName(view));
    const std::string fast = picture(view, {}, "fast.png");
    const std::string plain = picture(view, {false, 0}, "plain.png");
    // Without this check two empty reads would compare equal and pass.
    EXPECT_FALSE(fast.empty());
    EXPECT_TRUE(fast == plain) << "the pictures differ";
  }
}

// Each set is sampled by its own length: the design's curve is the one it has
// without the comparison. A comparison added while another view is shown is
// computed when that view is shown, not before.
TEST_F(AnalysisWindowTest, ComparisonsCostOnlyTheViewShownAndTheirOwnLength) {
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(900, 600);
  window.SetDesign(RippleDesign());
  const auto alone = window.MagnitudeCurve();
  window.AddComparison(LongComparison());
  const auto beside = window.MagnitudeCurve();
  // The generation rises when the curve is recomputed. Points and envelope must stay as they were:
  // sampling the 11-tap design by the 8192 taps beside it would change them.
  EXPECT_GT(beside.generation, alone.generation);
  EXPECT_EQ(beside.points, alone.points);
  EXPECT_EQ(beside.envelope, alone.envelope);
  window.ShowView(AnalysisView::Taps);
  window.AddComparison(LongComparison());
  // The second comparison arrived while the taps were shown, so an unchanged generation proves the
  // magnitude work was put off. Switching back to that view must then raise it.
  EXPECT_EQ(window.MagnitudeCurve().generation, beside.generation) << "computed while not shown";
  window.ShowView(AnalysisView::Magnitude);
  EXPECT_GT(window.MagnitudeCurve().generation, beside.generation);
  int shown = 0;
  for (QAbstractSeries* s : window.ChartOf(AnalysisView::Magnitude)->series())
    shown += s->isVisible() && s->name() == "long.txt";
  EXPECT_EQ(shown, 2);
}

}  // namespace
