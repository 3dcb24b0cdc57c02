// The waits a user notices in the analysis window, on the largest design's
// size (1001 taps): a zoom, and opening the window; and the views of the two
// largest flat designs with quantised taps.
//   build/bench/analysis_bench [--picture-dir DIR]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "flatdesign/program.h"
#include "kit/analysis.h"
#include "kit/taps.h"
#include "qtview/analysiswindow.h"

namespace {

using common::f80;

kit::AnalysisInput LargestDesign() {
  kit::AnalysisInput in;
  in.program = "bracklow";
  in.phase = common::CoefPhase::Shift90;
  in.taps.assign(1001, 0);
  for (int k = 1; k <= 500; k += 2) {
    // Ideal 90-degree taps under a Hann taper: a smooth band-pass of this size.
    const f80 value = 2 / (common::kPi * k) * std::pow(std::cos(common::kPi * k / 1002), 2);
    in.taps[500 + k] = value;
    in.taps[500 - k] = -value;
  }
  in.passband = {{0.05L, 0.45L}};
  in.designRipple = 1.5e-8L;
  return in;
}

// A zoom or pan: the gains of a narrower range at 2000 points (a plot 1000
// pixels wide), the work that runs off the UI thread.
void BM_ZoomRecompute(benchmark::State& state) {
  const auto in = LargestDesign();
  const auto grid = kit::FrequencyGrid(0.1L, 0.15L, 2000);
  for (auto _ : state) benchmark::DoNotOptimize(kit::Gains(in.taps, in.phase, grid));
}
BENCHMARK(BM_ZoomRecompute)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ripple view's extreme search over the passband.
void BM_RippleAnalysis(benchmark::State& state) {
  const auto in = LargestDesign();
  for (auto _ : state) benchmark::DoNotOptimize(kit::AnalyseRipple(in));
}
BENCHMARK(BM_RippleAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the window after a design: build it, lay it out, compute every view
// (on this thread) and paint the magnitude view once.
void BM_OpenWindow(benchmark::State& state) {
  const auto in = LargestDesign();
  for (auto _ : state) {
    qtview::AnalysisWindow window;
    window.SetSynchronous(true);
    window.resize(1000, 700);
    window.SetDesign(in);
    QImage image(window.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    window.render(&painter);
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A zoom as the user sees it: the new range set, the curve recomputed at the
// plot's width (on this thread here) and the view painted.
void BM_ZoomWindow(benchmark::State& state) {
  const auto in = LargestDesign();
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  window.resize(1000, 700);
  window.SetDesign(in);
  QImage image(window.size(), QImage::Format_RGB32);
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    window.SetMagnitudeRange(0.1L, narrow ? 0.15L : 0.2L);
    QPainter painter(&image);
    window.render(&painter);
  }
}
BENCHMARK(BM_ZoomWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first look at the ripple view after opening: its extreme search, which
// the window runs off the UI thread when the tab is first shown.
void BM_FirstRippleView(benchmark::State& state) {
  const auto in = LargestDesign();
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<qtview::AnalysisWindow>();
    window->SetSynchronous(true);
    window->resize(1000, 700);
    window->SetDesign(in);
    state.ResumeTiming();
    window->ShowView(kit::AnalysisView::Ripple);
    QImage image(window->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    window->render(&painter);
  }
}
BENCHMARK(BM_FirstRippleView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The designs whose views took minutes when the quantised curve, far outside
// the ripple's y range, was stroked point by point: tarnwell 499 / 0.49 and
// bracklow 1000 / 0.005, each with 16-bit taps, saved as --analysis does.
kit::AnalysisInput ProgramDesign(flatdesign::Program program, const std::vector<std::pair<std::string, std::string>>& options) {
  const qtview::ProgramSpec spec = flatdesign::DesignerProgram(program);
  auto form = spec.createForm();
  form->Create();
  common::ParsedArgs args;
  for (const auto& [name, value] : options) args.Set(name, value);
  spec.runBatch(*form, args);
  kit::AnalysisInput in = *spec.analysisInput(*form);
  const auto phase = in.phase;
  in.quantizedTaps = kit::ScaledBack(kit::Quantize(in.taps, phase, kit::ParseQuantizeSpec("16")));
  return in;
}

// Saved as --analysis does; range(0) 1 paints the curves on Qt's pool (what
// the programs do), 0 by Qt Charts on this thread: read the views as the
// ratio of the two rows, and of the rows under taskset -c N and without.
void SaveView(benchmark::State& state, const kit::AnalysisInput& in, kit::AnalysisView view) {
  for (auto _ : state) {
    qtview::AnalysisWindow window;
    window.SetSynchronous(true);
    window.SetPictureOnly(true);
    window.SetWordLength("");
    window.SetPaintedOnPool(state.range(0) != 0);
    window.SetDesign(in);
    window.SaveView(view, "analysis_bench_view.png", {800, 500});
  }
  std::remove("analysis_bench_view.png");
}

void BM_QuantisedRippleTarnwell499(benchmark::State& state) {
  static const auto in = ProgramDesign(flatdesign::Program::Tarnwell, {{"--order", "499"}, {"--fpass", "0.49"}});
  SaveView(state, in, kit::AnalysisView::Ripple);
}
BENCHMARK(BM_QuantisedRippleTarnwell499)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_QuantisedRippleBracklow1000(benchmark::State& state) {
  static const auto in = ProgramDesign(flatdesign::Program::Bracklow, {{"--order", "1000"}, {"--fpass1", "0.005"}});
  SaveView(state, in, kit::AnalysisView::Ripple);
}
BENCHMARK(BM_QuantisedRippleBracklow1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_QuantisedMagnitudeBracklow1000(benchmark::State& state) {
  static const auto in = ProgramDesign(flatdesign::Program::Bracklow, {{"--order", "1000"}, {"--fpass1", "0.005"}});
  SaveView(state, in, kit::AnalysisView::Magnitude);
}
BENCHMARK(BM_QuantisedMagnitudeBracklow1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A view of tarnwell's default design with compared files (issue: a file of
// 65,536 taps took minutes): none, one of 1 tap, four of 4 taps, one of 65,536
// taps, four of 65,536 taps. Read the times as ratios to the first row of the
// same view: BM_CompareView/VIEW/0/0. Arguments: view (0 magnitude, 1 ripple,
// 2 taps), files, taps per file.
qtview::ComparedTaps ComparedFile(std::size_t length) {
  qtview::ComparedTaps c{"compared", std::vector<f80>(length, 1 / static_cast<f80>(length)), common::CoefPhase::Zero};
  const f80 centre = (static_cast<f80>(length) - 1) / 2;
  for (std::size_t n = 0; length > 4 && n < length; ++n) {
    const f80 x = static_cast<f80>(n) - centre;
    c.taps[n] = std::sin(common::kPi * x * 0.4L) / (common::kPi * x) *
                (0.54L + 0.46L * std::cos(common::kPi * x / (centre + 1)));
  }
  return c;
}

void BM_CompareView(benchmark::State& state) {
  static const auto in = ProgramDesign(flatdesign::Program::Tarnwell, {});
  const kit::AnalysisView views[] = {kit::AnalysisView::Magnitude, kit::AnalysisView::Ripple, kit::AnalysisView::Taps};
  const auto view = views[state.range(0)];
  kit::AnalysisInput exact = in;
  exact.quantizedTaps.reset();
  const std::vector<qtview::ComparedTaps> compared(static_cast<std::size_t>(state.range(1)),
                                                   ComparedFile(static_cast<std::size_t>(state.range(2))));
  for (auto _ : state) qtview::SaveAnalysisView(exact, view, "analysis_bench_view.png", {800, 500}, compared);
  std::remove("analysis_bench_view.png");
}
BENCHMARK(BM_CompareView)
    ->ArgsProduct({{0, 1, 2}, {0}, {0}})
    ->ArgsProduct({{0, 1, 2}, {1}, {1}})
    ->ArgsProduct({{0, 1, 2}, {4}, {4}})
    ->ArgsProduct({{0, 1, 2}, {1, 4}, {65536}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--picture-dir") {
      const std::string dir = argv[i + 1];
      for (auto v : {kit::AnalysisView::Magnitude, kit::AnalysisView::Ripple, kit::AnalysisView::Taps})
        qtview::SaveAnalysisView(LargestDesign(), v, dir + "/" + kit::AnalysisViewName(v) + ".png", {900, 560});
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
