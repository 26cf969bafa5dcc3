// A whole run of each bundled probe data file, as the command line makes it: the load, the
// three stages, both pictures, the coke windows and the results text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/file_run.h"
#include "batch/headless_gui.h"
#include "zone/ring_parallelism.h"

namespace {

std::vector<std::string> Samples() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(CZ_SOURCE_DIR "/samples")) {
    if (entry.path().extension() == ".pzd") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

void WholeRun(benchmark::State& bench, const std::string& path, bool ring_parallelism) {
  cz::SetRingParallelism(ring_parallelism);
  cz::FileRunSettings settings;
  settings.keep_report = true;
  for (auto _ : bench) {
    const cz::FileRun run = cz::RunProbeFile(path, settings);
    if (!run.completed) {  // a run cut short (impossible probe data) is no whole run
      bench.SkipWithError(run.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(run.report.data());
  }
  cz::SetRingParallelism(true);
}

}  // namespace

int main(int argc, char** argv) {
  const cz::HeadlessGui gui("batch_bench");
  for (const std::string& path : Samples()) {
    const std::string name = std::filesystem::path(path).filename().string();
    benchmark::RegisterBenchmark(("WholeRun/" + name + "/rings_serial").c_str(), WholeRun, path,
                                 false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("WholeRun/" + name + "/rings_parallel").c_str(), WholeRun, path,
                                 true)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
