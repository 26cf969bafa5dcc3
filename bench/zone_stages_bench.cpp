// Time of calculation stages 2 and 3 on the bundled sample, one ring's calibration march, and a
// whole calculation (load and stages 1 to 3). Each stage starts from the state that the stages
// before it left, restored outside the timing. The first argument says whether the rings' work
// is spread over the cores (1) or not (0), the second whether the searches are the literal ones
// (1) or the fast ones (0, the default). The counters are the pass counts of the stages' loops,
// summed over the eight rings.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "support/sample_state.h"
#include "zone/calibration_sequence.h"
#include "zone/k2_calibration.h"
#include "zone/lower_zone_march.h"
#include "zone/lower_zone_stage.h"
#include "zone/ring_parallelism.h"
#include "zone/search_mode.h"
#include "zone/upper_zone_stage.h"

namespace {

void LoadSample() { cz::testing::LoadSample("2023-11-05.pzd"); }

// The state after stage 1, and after stage 2, of the sample's first run.
const cz::CalcState& AfterStage1() { return cz::testing::ReferenceSampleAfterStage1(); }

const cz::CalcState& AfterStage2() {
  static const cz::CalcState after = [] {
    cz::state() = AfterStage1();
    cz::RunIsothermStage();
    return cz::state();
  }();
  return after;
}

template <class Field>
double Sum(const Field& per_ring) {
  double total = 0.0;
  for (const auto value : per_ring) total += value;
  return total;
}

void BM_IsothermStage(benchmark::State& bench) {
  cz::SetRingParallelism(bench.range(0) != 0);
  cz::SetLiteralSearches(bench.range(1) != 0);
  for (auto _ : bench) {
    bench.PauseTiming();
    cz::state() = AfterStage1();
    bench.ResumeTiming();
    cz::RunIsothermStage();
  }
  const cz::CalcState& s = cz::state();
  bench.counters["alfa_passes"] = Sum(s.alfa_search_passes);
  bench.counters["k1_passes"] = Sum(s.k1_search_passes);
}
BENCHMARK(BM_IsothermStage)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ZoneGeometryStage(benchmark::State& bench) {
  cz::SetRingParallelism(bench.range(0) != 0);
  cz::SetLiteralSearches(bench.range(1) != 0);
  for (auto _ : bench) {
    bench.PauseTiming();
    cz::state() = AfterStage2();
    bench.ResumeTiming();
    cz::RunZoneGeometryStage();
  }
  const cz::CalcState& s = cz::state();
  bench.counters["integral_slices"] = Sum(s.melt_integral_passes);
  bench.counters["restarts"] = Sum(s.calibration_restarts);
  bench.counters["calibration_steps"] = Sum(s.calibration_march_steps);
  bench.counters["softening_steps"] = Sum(s.softening_march_steps);
  bench.counters["melting_steps"] = Sum(s.melting_march_steps);
}
BENCHMARK(BM_ZoneGeometryStage)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One calibration march of ring 1 with its calibrated K2: the cost of a march step.
void BM_CalibrationMarch(benchmark::State& bench) {
  cz::SetRingParallelism(true);
  cz::SetLiteralSearches(false);
  cz::state() = AfterStage2();
  cz::RunZoneGeometryStage();
  const cz::CalcState& s = cz::state();
  const cz::MarchRing ring = cz::LoadMarchRing(s, 1);
  const double k2 = s.k2_coefficient[1];
  const double start = s.march_start_gas_temp[1];
  std::int64_t steps = 0;
  for (auto _ : bench) {
    const cz::MarchValues end =
        cz::RunMarch(ring, k2, start, cz::MarchPass::kCalibration, cz::kCalibrationEndTemp);
    benchmark::DoNotOptimize(end.gas_temp);
    steps += end.step_count;
  }
  bench.counters["steps"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalibrationMarch)->Unit(benchmark::kMicrosecond);

// The calibration marches of rings 1 and 2 with their calibrated K2, one after the other (0) or
// side by side in one loop (1), as the fast calibration probes them: the cost of a march step
// of each ring, when the two chains of dependent operations overlap and when they do not.
void BM_CalibrationMarchPair(benchmark::State& bench) {
  cz::SetRingParallelism(true);
  cz::SetLiteralSearches(false);
  cz::state() = AfterStage2();
  cz::RunZoneGeometryStage();
  const cz::CalcState& s = cz::state();
  const cz::MarchRing a = cz::LoadMarchRing(s, 1);
  const cz::MarchRing b = cz::LoadMarchRing(s, 2);
  const bool side_by_side = bench.range(0) != 0;
  std::int64_t steps = 0;
  for (auto _ : bench) {
    std::array<cz::CalibrationProbe, 2> probes;
    if (side_by_side) {
      probes = cz::ProbeCalibrationMarchPair(a, s.k2_coefficient[1], s.march_start_gas_temp[1], b,
                                             s.k2_coefficient[2], s.march_start_gas_temp[2]);
    } else {
      probes[0] = cz::ProbeCalibrationMarch(a, s.k2_coefficient[1], s.march_start_gas_temp[1]);
      probes[1] = cz::ProbeCalibrationMarch(b, s.k2_coefficient[2], s.march_start_gas_temp[2]);
    }
    benchmark::DoNotOptimize(probes[0].end_gas_temp);
    benchmark::DoNotOptimize(probes[1].end_gas_temp);
    steps += probes[0].end.step_count + probes[1].end.step_count;
  }
  bench.counters["steps"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalibrationMarchPair)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A ring's calibration sequence set up, with the first march above K2 10000 found from a start
// of 1234.5 over the whole restart limit of 20000 marches.
void BM_CalibrationSequenceStart(benchmark::State& bench) {
  for (auto _ : bench) {
    cz::CalibrationSequence sequence(20000, 1234.5, 905.0);
    benchmark::DoNotOptimize(sequence.FirstRaised());
  }
}
BENCHMARK(BM_CalibrationSequenceStart)->Unit(benchmark::kMicrosecond);

void BM_WholeCalculation(benchmark::State& bench) {
  cz::SetRingParallelism(bench.range(0) != 0);
  cz::SetLiteralSearches(bench.range(1) != 0);
  for (auto _ : bench) {
    LoadSample();
    cz::RunBalanceStage();
    cz::RunIsothermStage();
    cz::RunZoneGeometryStage();
  }
}
BENCHMARK(BM_WholeCalculation)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
