// Time of calculation stage 1 on the bundled sample. A run changes input lines in place, so
// every iteration starts from a fresh load, outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "balance/balance_stage.h"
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

}  // namespace

BENCHMARK_MAIN();
