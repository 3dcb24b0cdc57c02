// The analysis window on designs of the programs themselves: the drawn
// envelope of a curve with hundreds of ripples against its per-pixel minimum
// and maximum computed directly, and the figures of a word length against
// what the batch export of the same word length wrote.
#include <gtest/gtest.h>

#include <QChart>
#include <QComboBox>
#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSettings>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/testsupport.h"
#include "flatdesign/program.h"
#include "kit/envelope.h"
#include "ppfdesign/program.h"
#include "qtview/analysiswindow.h"
#include "qtview/exportdialog.h"
#include "qtview/testing.h"

namespace {

using common::f80;
using kit::AnalysisView;

class AnalysisOfDesigns : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    qtview::testing::App();
    InScratchDir::SetUp();
    // What the window remembers stays in the scratch folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(Dir().string()));
  }
  // Runs the program's batch path in this process and returns its design.
  kit::AnalysisInput Design(const qtview::ProgramSpec& spec, const std::vector<std::pair<std::string, std::string>>& options) {
    form_ = spec.createForm();
    form_->Create();
    common::ParsedArgs args;
    for (const auto& [name, value] : options) args.Set(name, value);
    EXPECT_EQ(spec.runBatch(*form_, args).status, 0);
    auto input = spec.analysisInput(*form_);
    EXPECT_TRUE(input.has_value());
    return input.value_or(kit::AnalysisInput{});
  }
  std::unique_ptr<common::ui::Form> form_;
};

// Each envelope column drawn holds the least and largest value of the curve
// at the samples of its own pixel interval, each computed here one by one;
// the extremes the ripple search refines lie inside their column's range.
void ExpectEnvelopeOfCurve(QLineSeries* series, const qtview::AnalysisWindow::CurveState& state,
                           const std::vector<f80>& samples, const std::function<f80(f80)>& curve) {
  ASSERT_TRUE(state.envelope);
  ASSERT_GT(state.columns, 100);
  const f80 width = (state.f1 - state.f0) / state.columns;
  std::vector<f80> lo(state.columns, INFINITY), hi(state.columns, -INFINITY);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(state.points));
  EXPECT_EQ(samples.front(), state.f0);
  EXPECT_EQ(samples.back(), state.f1);
  for (f80 at : samples) {
    const int c = std::min(state.columns - 1, static_cast<int>(std::floor((at - state.f0) / width)));
    const f80 v = curve(at);
    lo[c] = std::min(lo[c], v);
    hi[c] = std::max(hi[c], v);
  }
  ASSERT_EQ(series->count(), 2 * state.columns);
  for (int c = 0; c < state.columns; ++c) {
    SCOPED_TRACE(testing::Message() << "column " << c);
    const double a = series->at(2 * c).y(), b = series->at(2 * c + 1).y();
    ASSERT_EQ(std::min(a, b), static_cast<double>(lo[c]));
    ASSERT_EQ(std::max(a, b), static_cast<double>(hi[c]));
  }
}

TEST_F(AnalysisOfDesigns, BracklowThousandRippleIsTheEnvelopeOfItsCurve) {
  const auto spec = flatdesign::DesignerProgram(flatdesign::Program::Bracklow);
  const kit::AnalysisInput in = Design(spec, {{"--order", "1000"}, {"--fpass1", "0.005"}});
  ASSERT_EQ(in.taps.size(), 999u);  // the two zero end taps left out
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(900, 620);
  window.SetDesign(in);
  window.ShowView(AnalysisView::Ripple);
  const auto state = window.RippleCurve();
  EXPECT_EQ(static_cast<double>(state.f0), static_cast<double>(in.passband.front().low));
  EXPECT_EQ(static_cast<double>(state.f1), static_cast<double>(in.passband.front().high));
  auto* series = qobject_cast<QLineSeries*>(window.ChartOf(AnalysisView::Ripple)->series().value(0));
  ASSERT_TRUE(series);
  ExpectEnvelopeOfCurve(series, state, window.Samples(AnalysisView::Ripple), [&](f80 f) { return std::fabs(kit::Amplitude(in.taps, in.phase, f)) - 1; });

  // Every one of the 501 refined extremes shows at its full height (the
  // ripples crowd towards the band edges, where 32 samples to the shortest
  // ripple would miss a peak by a tenth).
  const kit::RippleAnalysis ripple = kit::AnalyseRipple(in);
  ASSERT_EQ(ripple.extremes.size(), 501u);
  const f80 width = (state.f1 - state.f0) / state.columns;
  for (const kit::PassbandExtreme& e : ripple.extremes) {
    const int c = std::min(state.columns - 1, static_cast<int>(std::floor((e.f - state.f0) / width)));
    const double a = series->at(2 * c).y(), b = series->at(2 * c + 1).y();
    const double reach = e.maximum ? std::max(a, b) : std::min(a, b);
    if (e.maximum) {
      EXPECT_GE(reach, static_cast<double>(e.deviation)) << static_cast<double>(e.f);
    } else {
      EXPECT_LE(reach, static_cast<double>(e.deviation)) << static_cast<double>(e.f);
    }
  }

  // 501 ripples in some 800 pixels are a band: filled between the line
  // through the maxima and the one through the minima, the highest and the
  // lowest extreme marked.
  QAreaSeries* band = nullptr;
  QScatterSeries* marks = nullptr;
  for (QAbstractSeries* s : window.ChartOf(AnalysisView::Ripple)->series()) {
    if (auto* a = qobject_cast<QAreaSeries*>(s)) band = a;
    if (auto* d = qobject_cast<QScatterSeries*>(s); d && d->isVisible()) marks = d;
  }
  ASSERT_TRUE(band && marks);
  EXPECT_TRUE(band->isVisible());
  ASSERT_EQ(band->upperSeries()->count() + band->lowerSeries()->count(), 501);
  int upper = 0;
  for (const kit::PassbandExtreme& e : ripple.extremes)
    if (e.maximum) {
      ASSERT_LT(upper, band->upperSeries()->count());
      EXPECT_EQ(band->upperSeries()->at(upper++), QPointF(static_cast<double>(e.f), static_cast<double>(e.deviation)));
    }
  ASSERT_EQ(marks->count(), 2);
  EXPECT_EQ(std::max(marks->at(0).y(), marks->at(1).y()), static_cast<double>(ripple.measured));
}

TEST_F(AnalysisOfDesigns, QuenmoorOf2001TapsMagnitudeInDbIsTheEnvelopeOfItsCurve) {
  const auto spec = ppfdesign::QuenmoorSpec();
  const kit::AnalysisInput in = Design(spec, {{"--order", "2000"}});
  ASSERT_EQ(in.taps.size(), 2001u);
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(900, 620);
  window.SetDesign(in);
  auto* scale = window.findChild<QComboBox*>("scale");
  ASSERT_TRUE(scale);
  scale->setCurrentIndex(1);  // dB
  const auto state = window.MagnitudeCurve();
  EXPECT_EQ(static_cast<double>(state.f0), 0.0);
  EXPECT_EQ(static_cast<double>(state.f1), 0.5);
  auto* series = qobject_cast<QLineSeries*>(window.ChartOf(AnalysisView::Magnitude)->series().value(0));
  ASSERT_TRUE(series);
  // The dense samples: 8 per tap and fs.
  EXPECT_EQ(window.Samples(AnalysisView::Magnitude), kit::FrequencyGrid(0, 0.5L, 8005));
  ExpectEnvelopeOfCurve(series, state, window.Samples(AnalysisView::Magnitude), [&](f80 f) {
    const f80 g = std::fabs(kit::Amplitude(in.taps, in.phase, f));
    return g > 0 ? 20 * std::log10(g) : -400.0L;
  });
}

TEST_F(AnalysisOfDesigns, WordLengthFiguresEqualTheBatchExportOfThatWordLength) {
  const auto spec = flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  const kit::AnalysisInput in = Design(spec, {});
  // The export a batch run with --export json:q.json --quantize 16 writes.
  std::vector<std::string> lines;
  kit::RunExports(kit::PlanExports({{"json:q.json"}, "16", {}}, spec.name), *spec.exportSource(*form_), {}, lines);
  std::ifstream file("q.json");
  const nlohmann::json exported = nlohmann::json::parse(file);

  qtview::AnalysisWindow window;
  EXPECT_EQ(window.SetWordLength("16"), "");
  window.SetDesign(in);
  ASSERT_TRUE(window.WaitIdle(60000));
  const auto figures = window.Figures();
  ASSERT_TRUE(figures && figures->quantized);
  struct Row {
    const char* name;
    const kit::MeasuredGain& measured;
    const nlohmann::json& json;
  } rows[] = {{"exact", figures->exact, exported["measured"]},
              {"quantised", *figures->quantized, exported["quantized"]["measured"]}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(static_cast<double>(*r.measured.passbandDeviation), r.json["passbandDeviation"].get<double>());
    EXPECT_EQ(static_cast<double>(*r.measured.passRippleDb), r.json["passRippleDb"].get<double>());
    EXPECT_EQ(static_cast<double>(r.measured.peakGain), r.json["peakGain"].get<double>());
    EXPECT_EQ(static_cast<double>(r.measured.peakFrequency), r.json["peakFrequency"].get<double>());
  }
  // The taps view overlays the export's integers scaled back.
  const int frac = exported["quantized"]["frac"].get<int>();
  const auto& integers = exported["quantized"]["taps"];
  QScatterSeries* dots = nullptr;
  for (QAbstractSeries* s : window.ChartOf(AnalysisView::Taps)->series())
    if (s->name() == "quantised" && qobject_cast<QScatterSeries*>(s)) dots = qobject_cast<QScatterSeries*>(s);
  ASSERT_TRUE(dots);
  ASSERT_EQ(dots->count(), static_cast<int>(integers.size()));
  for (int n = 0; n < dots->count(); ++n)
    EXPECT_EQ(dots->at(n).y(), static_cast<double>(std::ldexp(static_cast<f80>(integers[n].get<long long>()), -frac))) << n;
  EXPECT_EQ(window.WordLength(), "16");
  EXPECT_NE(window.SetWordLength("99"), "");  // refused: the exact taps alone
  ASSERT_TRUE(window.WaitIdle(60000));
  EXPECT_FALSE(window.Figures() && window.Figures()->quantized);
}


// The window's result table after a 16-bit export: a row a figure, exact
// beside quantised, each cell the figure the export's json file holds (to
// the six digits shown), and the cost as the ratio of the two deviations.
TEST_F(AnalysisOfDesigns, ExportResultTableHoldsTheFiguresOfA16BitExport) {
  const auto spec = flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  Design(spec, {});
  std::vector<std::string> lines;
  const auto prepared =
      kit::RunExports(kit::PlanExports({{"json:q.json"}, "16", {}}, spec.name), *spec.exportSource(*form_), {}, lines);
  ASSERT_TRUE(prepared);
  std::ifstream file("q.json");
  const nlohmann::json exported = nlohmann::json::parse(file);
  const qtview::ExportResultTable table = qtview::ExportResult(*prepared);
  ASSERT_EQ(table.columns.size(), 2);
  EXPECT_EQ(table.columns[1], QString("16 bits, FRAC %1 (largest that fits)").arg(exported["quantized"]["frac"].get<int>()));
  const QStringList labels{"passband deviation", "ripple peak to peak (dB)", "peak gain", "peak gain at (fs)",
                           "quantisation cost (dB)", "saturated taps"};
  ASSERT_EQ(table.labels, labels);
  ASSERT_EQ(table.cells.size(), 6u);
  const char* keys[] = {"passbandDeviation", "passRippleDb", "peakGain", "peakFrequency"};
  const nlohmann::json* measured[] = {&exported["measured"], &exported["quantized"]["measured"]};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column) {
      SCOPED_TRACE(std::string(keys[row]) + (column ? " quantised" : " exact"));
      const double want = (*measured[column])[keys[row]].get<double>();
      EXPECT_EQ(table.cells[row][column], QString::number(want, 'g', 6));
    }
  const double exact = exported["measured"]["passbandDeviation"], rounded = exported["quantized"]["measured"]["passbandDeviation"];
  const double cost = 20 * std::log10(rounded / exact);
  EXPECT_NEAR(table.cells[4][1].toDouble(), cost, std::fabs(cost) * 5e-3);
  EXPECT_EQ(table.cells[4][0], "");
  EXPECT_EQ(table.cells[5][1], QString::number(exported["quantized"]["saturated"].size()));
}
}  // namespace

namespace {

// --compare overlays a file on the --analysis views; a file it cannot use is
// refused before the design, which then writes nothing.
TEST_F(AnalysisOfDesigns, BatchCompareIsCheckedBeforeTheRunAndDrawnInTheViews) {
  const auto spec = flatdesign::DesignerProgram(flatdesign::Program::Tarnwell);
  ASSERT_EQ(qtview::testing::RunInProcess(spec, {"--batch", "--order", "39"}).status, 0);
  std::filesystem::rename("k-su.efc", "previous.efc");
  std::remove("monitor.txt");
  {
    std::ofstream("nan.txt") << "0.5\nnan\n0.5\n";
  }
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } refused[] = {
      {{"--batch", "--compare", "previous.efc"}, 2, "--compare overlays the --analysis views"},
      {{"--batch", "--analysis", "magnitude:m.png", "--compare", "nan.txt"}, 2, "\"nan.txt\": line 2: not a finite number"},
      {{"--batch", "--analysis", "magnitude:m.png", "--compare", "missing.txt"}, 2,
       "Cannot read file \"missing.txt\": No such file or directory"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    const auto run = qtview::testing::RunInProcess(spec, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists("k-su.efc"));
    EXPECT_FALSE(std::filesystem::exists("m.png"));
  }
  const auto plain = qtview::testing::RunInProcess(spec, {"--batch", "--order", "41", "--analysis", "magnitude:plain.png"});
  const auto run = qtview::testing::RunInProcess(
      spec, {"--batch", "--order", "41", "--analysis", "magnitude:m.png", "--compare", "previous.efc"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, plain.out);
  EXPECT_NE(common::testing::ReadFile("m.png"), common::testing::ReadFile("plain.png"));
}

}  // namespace
