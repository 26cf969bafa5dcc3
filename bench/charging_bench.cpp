// Time of one charging simulation of the example programme on the bundled sample's charge:
// the charges to a steady burden surface and the rings of the last one. The desktop window
// recomputes on every edit, so this should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "charging/charging_simulation.h"
#include "charging/furnace_inputs.h"
#include "charging/programme_file.h"
#include "data/calc_state.h"
#include "support/paths.h"
#include "support/sample_state.h"

namespace {

void BM_ChargingSimulation(benchmark::State& bench) {
  cz::testing::LoadSample("2023-11-05.pzd");
  const cz::charging::ChargingFurnace furnace = cz::charging::FurnaceFromState(cz::state());
  const cz::charging::Programme programme =
      cz::charging::ReadProgrammeFile(cz::testing::SamplePath("charging-programme.txt"));
  int charges = 0;
  for (auto _ : bench) {
    const cz::charging::ChargingResult result = cz::charging::SimulateCharging(programme, furnace);
    charges = result.charges;
    benchmark::DoNotOptimize(result.rings);
  }
  bench.counters["charges"] = charges;
}
BENCHMARK(BM_ChargingSimulation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
