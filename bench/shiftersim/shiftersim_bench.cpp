// What one user action costs: the full redraw of a wave selection, the
// bottom-band redraw of a scroll bar change, the simulation alone (no
// drawing), and one filter step alone.
#include <benchmark/benchmark.h>

#include "shiftersim/core.h"
#include "shiftersim/mainform.h"
#include "shiftersim/shifter.h"

namespace {

void BM_DrawAllWaves(benchmark::State& state) {
  shiftersim::TForm1 form;
  form.Create();
  form.RadioGroup1->itemIndex = static_cast<int>(state.range(0));
  for (auto _ : state) {
    form.DrawAllWaves();
    benchmark::DoNotOptimize(form.Image1->canvas.Bits());
  }
}
BENCHMARK(BM_DrawAllWaves)->DenseRange(0, 5);

void BM_DrawShifterOutput(benchmark::State& state) {
  shiftersim::TForm1 form;
  form.Create();
  form.ScrollBar1->position = 45;
  for (auto _ : state) {
    form.ScrollBar1Change();
    benchmark::DoNotOptimize(form.Image1->canvas.Bits());
  }
}
BENCHMARK(BM_DrawShifterOutput);

void BM_SimulateWave(benchmark::State& state) {
  const int wave = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(shiftersim::SimulateWave(wave, 45));
}
BENCHMARK(BM_SimulateWave)->DenseRange(0, 5);

void BM_FilterStep(benchmark::State& state) {
  shiftersim::PhaseShifter shifter;
  shifter.SetUpTables();
  shifter.ClearSignal();
  for (int i = 0; i <= 300; ++i) shifter.PutSample(i, (i % 7) * 0.125L);
  for (auto _ : state) benchmark::DoNotOptimize(shifter.FilterStep(200));
}
BENCHMARK(BM_FilterStep);

}  // namespace

BENCHMARK_MAIN();
