// Reopening a furnace year from the results store on the command line: the store opened, every
// file's digest taken, and each file's stored run made ready to stand for a new one, as
// `cohesive-zone-batch --store S --summary X FILE...` does before its first output; once with
// the results text on standard output (served from the store) and once without (--quiet).
// The year and its store: furnace_year_store.h.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive.h"
#include "batch/archive_outputs.h"
#include "batch/headless_gui.h"
#include "batch/options.h"
#include "furnace_year_store.h"

namespace {

namespace fs = std::filesystem;
using cz::bench::FurnaceYear;
using cz::bench::StoreWithTexts;

// Arg 0: --quiet (no results text); 1: the results text on standard output.
void BM_StoreReopenFurnaceYear(benchmark::State& bench) {
  const bool text = bench.range(0) == 1;
  cz::BatchOptions options;
  options.files = cz::ProbeFilesInFolder(FurnaceYear());
  options.store_path = StoreWithTexts(options.files, options.number_format);
  options.summary_path = (fs::temp_directory_path() / "cz-store-reopen-bench.csv").string();
  options.quiet = !text;
  options.jobs = std::max(1u, std::thread::hardware_concurrency());  // the command line's default
  std::size_t served = 0;
  for (auto _ : bench) {
    const cz::ArchiveOutputs outputs(options);
    served = 0;
    for (std::size_t i = 0; i < options.files.size(); ++i) served += outputs.StoredRun(i) ? 1 : 0;
  }
  bench.counters["files"] = static_cast<double>(options.files.size());
  bench.counters["served"] = static_cast<double>(served);
  bench.SetLabel(text ? "results text" : "quiet");
}
BENCHMARK(BM_StoreReopenFurnaceYear)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const cz::HeadlessGui gui("store_reopen_bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
