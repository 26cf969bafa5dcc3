// A whole run of each bundled probe data file, as the command line makes it: the load, the
// three stages, both pictures, the coke windows and the results text; with the fast searches
// (the default) and with the literal ones.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/headless_gui.h"
#include "run/file_run.h"
#include "zone/ring_parallelism.h"
#include "zone/search_mode.h"

namespace {

std::vector<std::string> Samples() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(CZ_SOURCE_DIR "/samples")) {
    if (entry.path().extension() == ".pzd") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

void WholeRun(benchmark::State& bench, const std::string& path, bool ring_parallelism,
              bool literal_searches) {
  cz::SetRingParallelism(ring_parallelism);
  cz::SetLiteralSearches(literal_searches);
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
  cz::SetLiteralSearches(false);
}

}  // namespace

int main(int argc, char** argv) {
  const cz::HeadlessGui gui("batch_bench");
  // Fast and literal searches side by side: the literal ones are the reference, some 35 to 530
  // times slower on the samples.
  for (const std::string& path : Samples()) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (const bool literal : {false, true}) {
      for (const bool parallel : {false, true}) {
        const std::string label = "WholeRun/" + name +
                                  (parallel ? "/rings_parallel" : "/rings_serial") +
                                  (literal ? "/literal" : "/fast");
        benchmark::RegisterBenchmark(label.c_str(), WholeRun, path, parallel, literal)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
