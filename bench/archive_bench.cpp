// Opening an archive, as the archive window does it: the files' digests, the runs from the
// results store (or computed on every core where the store lacks them), the rows in date
// order, and the trend chart drawn; and one frame of the chart with many points.
//
// The archive is the one of scripts/generate-archive's furnace-year recipe (hourly files of one
// furnace). The full store of the 2000 files is filled with the real run of the sample under
// each file's key, its whole JSON document included, with the figures varied by file, so that
// opening reads what a store of real runs holds without the hours of computing it first.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "archive/archive.h"
#include "archive/archive_runner.h"
#include "batch/headless_gui.h"
#include "hourly_rows.h"
#include "store/results_store.h"
#include "trend/trend_chart.h"
#include "trend/trend_view.h"
#include "zone/ring_parallelism.h"

namespace {

namespace fs = std::filesystem;

// A generated archive of `files` probe data files in a folder of its own, kept for the run.
std::string GeneratedArchive(int files) {
  const fs::path folder =
      fs::temp_directory_path() / ("cz-archive-bench-furnace-year-" + std::to_string(files));
  if (!fs::exists(folder / ("archive-" + std::string(5 - std::to_string(files).size(), '0') +
                            std::to_string(files) + ".pzd"))) {
    const std::string command = std::string(CZ_SOURCE_DIR) + "/scripts/generate-archive '" +
                                folder.string() + "' --recipe furnace-year --files " +
                                std::to_string(files);
    if (std::system(command.c_str()) != 0) return "";
  }
  return folder.string();
}

// A store holding a run for every file of the folder: the sample's real run, figures varied.
std::string FullStore(const std::vector<std::string>& files) {
  const std::string path = (fs::temp_directory_path() /
                            ("cz-archive-bench-furnace-year-full-" + std::to_string(files.size()) +
                             "-schema" + std::to_string(cz::kStoreSchemaVersion) + ".sqlite"))
                               .string();
  {
    cz::ResultsStore store(path);
    if (store.RunCount() == static_cast<long long>(files.size())) return path;
  }
  fs::remove(path);
  cz::FileRunSettings settings;
  settings.keep_document = true;
  const cz::FileRun sample = cz::RunProbeFile(CZ_SOURCE_DIR "/samples/2023-11-05.pzd", settings);
  cz::ResultsStore store(path);
  for (std::size_t i = 0; i < files.size(); ++i) {
    cz::FileRun run = sample;
    run.path = files[i];
    run.data_date += static_cast<double>(i) / 24.0;
    run.headline.zone_top += static_cast<double>(i % 37) * 0.1;
    run.headline.coke_window_count = static_cast<int>(i % 13) - 1;  // flat zones too
    store.Save(*cz::RunKeyOfFile(files[i]), run);
  }
  return path;
}

// Opens the archive and draws its chart once, as the window shows it.
void OpenAndDraw(const std::vector<std::string>& files, cz::ResultsStore* store,
                 cz::TrendView& view) {
  cz::Archive archive;
  cz::ArchiveRunSettings settings;
  settings.workers = std::max(1u, std::thread::hardware_concurrency());
  settings.store = store;
  cz::RunArchiveFiles(files, settings, [&](cz::ArchiveRow&& row) { archive.Add(std::move(row)); });
  view.chart().SetRows(archive.rows());
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&frame);
  view.render(&painter);
}

cz::TrendView& View() {
  static auto* view = [] {
    auto* shown = new cz::TrendView(new cz::TrendChart());
    shown->resize(1400, 560);
    shown->show();  // laid out as on screen
    return shown;
  }();
  return *view;
}

void BM_OpenArchiveFullStore(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const std::string folder = GeneratedArchive(count);
  const std::vector<std::string> files = cz::ProbeFilesInFolder(folder);
  const std::string store_path = FullStore(files);
  for (auto _ : bench) {
    cz::ResultsStore store(store_path);
    OpenAndDraw(files, &store, View());
  }
  bench.counters["files"] = static_cast<double>(files.size());
}
// 2 000 files, and the 8 760 of a furnace year.
BENCHMARK(BM_OpenArchiveFullStore)
    ->Arg(2000)
    ->Arg(8760)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The processor time of the whole process so far, all threads, user and system: seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Every file computed: a store that is empty at the start of each pass. "cpu_ms_per_file" is
// the processor time of all workers a file, in milliseconds.
void BM_OpenArchiveEmptyStore(benchmark::State& bench) {
  // As the archive window runs them: one file per core, the rings of each on its own thread.
  cz::SetRingParallelism(false);
  const int count = static_cast<int>(bench.range(0));
  const std::vector<std::string> files = cz::ProbeFilesInFolder(GeneratedArchive(count));
  const std::string store_path =
      (fs::temp_directory_path() / "cz-archive-bench-empty.sqlite").string();
  double cpu_seconds = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    fs::remove(store_path);
    fs::remove(store_path + "-wal");
    fs::remove(store_path + "-shm");
    bench.ResumeTiming();
    const double cpu_before = ProcessCpuSeconds();
    cz::ResultsStore store(store_path);
    OpenAndDraw(files, &store, View());
    cpu_seconds += ProcessCpuSeconds() - cpu_before;
  }
  cz::SetRingParallelism(true);
  bench.counters["files"] = static_cast<double>(files.size());
  bench.counters["cpu_ms_per_file"] =
      1000.0 * cpu_seconds / static_cast<double>(files.size() * bench.iterations());
}
BENCHMARK(BM_OpenArchiveEmptyStore)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Rows handed to the archive one by one as runs end: arg 1 in date order (as a store or one
// worker gives them), 0 latest first (every row before the ones added already).
void BM_ArchiveAddRows(benchmark::State& bench) {
  std::vector<cz::ArchiveRow> rows =
      cz::bench::HourlyRows(static_cast<std::size_t>(bench.range(0)));
  if (bench.range(1) == 0) std::reverse(rows.begin(), rows.end());
  for (auto _ : bench) {
    bench.PauseTiming();
    std::vector<cz::ArchiveRow> given = rows;
    cz::Archive archive;
    bench.ResumeTiming();
    for (cz::ArchiveRow& row : given) archive.Add(std::move(row));
    benchmark::DoNotOptimize(archive.rows().data());
  }
}
BENCHMARK(BM_ArchiveAddRows)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A refresh of an archive of `points` rows: which of as many paths again, none of which is a
// file (so none is read), are new.
void BM_ArchiveNewOrChanged(benchmark::State& bench) {
  const auto points = static_cast<std::size_t>(bench.range(0));
  cz::Archive archive;
  std::vector<std::string> paths;
  for (cz::ArchiveRow& row : cz::bench::HourlyRows(points)) {
    paths.push_back("new-" + row.run.path);
    archive.Add(std::move(row));
  }
  for (auto _ : bench) benchmark::DoNotOptimize(archive.NewOrChanged(paths));
}
BENCHMARK(BM_ArchiveNewOrChanged)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening the chart: the rows handed over and drawn once, as the archive window does when a
// run ends or an archive opens.
void BM_ChartOpen(benchmark::State& bench) {
  const std::vector<cz::ArchiveRow> rows =
      cz::bench::HourlyRows(static_cast<std::size_t>(bench.range(0)));
  cz::TrendView& view = View();
  cz::TrendChart* chart = &view.chart();
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : bench) {
    chart->SetRows(rows);
    QPainter painter(&frame);
    view.render(&painter);
  }
}
BENCHMARK(BM_ChartOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame of the chart with `points` completed files: what each repaint costs (a selection,
// a resize), drawn at the window's size.
void BM_ChartFrame(benchmark::State& bench) {
  const auto points = static_cast<std::size_t>(bench.range(0));
  cz::TrendView& view = View();
  cz::TrendChart* chart = &view.chart();
  chart->SetRows(cz::bench::HourlyRows(points));
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::size_t marked = 0;
  for (auto _ : bench) {
    chart->MarkRow(marked++ % points);  // a selection moved, as a click or a table row does
    QPainter painter(&frame);
    view.render(&painter);
  }
}
BENCHMARK(BM_ChartFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A move of the pointer across the chart: the hover tests of every series under it, as each
// mouse move over the window makes them.
void BM_ChartPointerMove(benchmark::State& bench) {
  const auto points = static_cast<std::size_t>(bench.range(0));
  cz::TrendView& view = View();
  cz::TrendChart* chart = &view.chart();
  chart->SetRows(cz::bench::HourlyRows(points));
  view.setMouseTracking(true);
  int step = 0;
  for (auto _ : bench) {
    const QPointF at(100 + (step++ * 37) % (view.width() - 200), view.height() / 3.0);
    QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
  }
}
BENCHMARK(BM_ChartPointerMove)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const cz::HeadlessGui gui("archive_bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
