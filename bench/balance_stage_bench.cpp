// Time of calculation stage 1 on the bundled sample, and of its two loops that run most often:
// one ring distribution (the balance iteration runs dozens a file) and the slope search of the
// radial fit. A run changes input lines in place, so every iteration of the stage starts from a
// fresh load, and every slope search from the slope it started from, outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "balance/balance_stage.h"
#include "balance/temperature_fit.h"
#include "data/calc_state.h"
#include "support/sample_state.h"

namespace {

void LoadSample() { cz::testing::LoadSample("2023-11-05.pzd"); }

void BM_RunBalanceStage(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    LoadSample();
    bench.ResumeTiming();
    cz::RunBalanceStage();
  }
  const cz::CalcState& s = cz::state();
  bench.counters["solves"] = s.burden_test_passes;
  bench.counters["distributions"] = s.carbon_test_passes;
  bench.counters["slope_passes"] = s.slope_search_passes;
}
BENCHMARK(BM_RunBalanceStage)->Unit(benchmark::kMicrosecond);

// The state stage 1 leaves, each iteration starting from the same values.
const cz::CalcState& AfterStage1() { return cz::testing::ReferenceSampleAfterStage1(); }

void BM_DistributeOverRings(benchmark::State& bench) {
  cz::state() = AfterStage1();
  for (auto _ : bench) cz::DistributeOverRings();
  benchmark::DoNotOptimize(cz::state().calc_sinter1);
}
BENCHMARK(BM_DistributeOverRings)->Unit(benchmark::kMicrosecond);

void BM_SearchFitSlope(benchmark::State& bench) {
  cz::state() = AfterStage1();
  // The slope the search started from: the line's before the search.
  cz::FitProbeTemperatureLine();
  cz::SearchRadiusShift();
  const double start = cz::state().regression_slope;
  for (auto _ : bench) {
    bench.PauseTiming();
    cz::state().regression_slope = start;
    bench.ResumeTiming();
    cz::SearchFitSlope();
  }
  bench.counters["slope_passes"] = cz::state().slope_search_passes;
}
BENCHMARK(BM_SearchFitSlope)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
