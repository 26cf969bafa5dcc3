// Opening an archive, as the archive window does it: the files' digests, the runs from the
// results store (or computed on every core where the store lacks them), the rows in date
// order, and the trend chart drawn; and one frame of the chart with many points.
//
// The archive is the one of scripts/generate-archive's furnace-year recipe (hourly files of one
// furnace). The full store of the 2000 files is filled with the real run of the sample under
// each file's key, its whole JSON document included, with the figures varied by file, so that
// opening reads what a store of real runs holds without the hours of computing it first.

#include <benchmark/benchmark.h>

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
  const std::string path =
      (fs::temp_directory_path() / "cz-archive-bench-furnace-year-full.sqlite").string();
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
BENCHMARK(BM_OpenArchiveFullStore)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every file computed: a store that is empty at the start of each pass.
void BM_OpenArchiveEmptyStore(benchmark::State& bench) {
  // As the archive window runs them: one file per core, the rings of each on its own thread.
  cz::SetRingParallelism(false);
  const int count = static_cast<int>(bench.range(0));
  const std::vector<std::string> files = cz::ProbeFilesInFolder(GeneratedArchive(count));
  const std::string store_path =
      (fs::temp_directory_path() / "cz-archive-bench-empty.sqlite").string();
  for (auto _ : bench) {
    bench.PauseTiming();
    fs::remove(store_path);
    fs::remove(store_path + "-wal");
    fs::remove(store_path + "-shm");
    bench.ResumeTiming();
    cz::ResultsStore store(store_path);
    OpenAndDraw(files, &store, View());
  }
  cz::SetRingParallelism(true);
  bench.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_OpenArchiveEmptyStore)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Rows of `points` completed files an hour apart, as a furnace decade gives them: zone top and
// window count varied, flat zones among them, a warning every 97 files.
std::vector<cz::ArchiveRow> HourlyRows(std::size_t points) {
  std::vector<cz::ArchiveRow> rows(points);
  for (std::size_t i = 0; i < points; ++i) {
    cz::ArchiveRow& row = rows[i];
    row.run.path = "archive-" + std::to_string(i) + ".pzd";
    row.run.loaded = row.run.completed = true;
    row.date = row.run.data_date = 45235.0 + static_cast<double>(i) / 24.0;
    row.run.headline = {11.0 + static_cast<double>(i % 29) * 0.2,
                        24.9,
                        13.0,
                        static_cast<int>(i % 13) - 1,
                        50.0 + static_cast<double>(i % 17),
                        9.9,
                        21.6,
                        2316.0,
                        4558.0};
    if (i % 97 == 0) row.run.outcome = cz::Outcome::kWarning;
  }
  return rows;
}

// Opening the chart: the rows handed over and drawn once, as the archive window does when a
// run ends or an archive opens.
void BM_ChartOpen(benchmark::State& bench) {
  const std::vector<cz::ArchiveRow> rows = HourlyRows(static_cast<std::size_t>(bench.range(0)));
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
  chart->SetRows(HourlyRows(points));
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
  chart->SetRows(HourlyRows(points));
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
