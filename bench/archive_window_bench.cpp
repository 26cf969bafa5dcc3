// The archive window as its user meets it: opened on a furnace year whose runs the results
// store holds, until its table and chart show every file and one frame is painted; and the
// rows of an archive of 1 000 to 100 000 files handed to its table and chart as the window
// shows them when a run ends (the table sorted by date, the chart drawn once).
//
// The year and its store: furnace_year_store.h.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include "app/archive/archive_table_model.h"
#include "app/archive/archive_window.h"
#include "app/developer_aid.h"
#include "archive/archive.h"
#include "batch/headless_gui.h"
#include "furnace_year_store.h"
#include "hourly_rows.h"
#include "trend/trend_chart.h"
#include "trend/trend_view.h"

namespace {

namespace fs = std::filesystem;

// The store the window is given: a copy of the year's full store, so that the window's upkeep
// of its store never touches the one kept for the next run.
QString WindowStore() {
  const std::vector<std::string> files = cz::ProbeFilesInFolder(cz::bench::FurnaceYear());
  const std::string full = cz::bench::StoreWithTexts(files, cz::NumberFormat{});
  const fs::path copy = fs::temp_directory_path() / "cz-archive-window-bench-store.sqlite";
  fs::copy_file(full, copy, fs::copy_options::overwrite_existing);
  return QString::fromStdString(copy.string());
}

void BM_ArchiveWindowOpenFurnaceYear(benchmark::State& bench) {
  const QString folder = QString::fromStdString(cz::bench::FurnaceYear());
  const QString store = WindowStore();
  std::size_t rows = 0;
  for (auto _ : bench) {
    // A box of the window (a damaged store set aside) goes to standard error, not a modal dialog.
    cz::UnattendedDesktop desktop;
    cz::ArchiveWindow window(desktop, {}, store);
    window.resize(1600, 1000);
    window.show();
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&window, &cz::ArchiveWindow::RunFinished, &loop, [&] {
      finished = true;
      loop.quit();
    });
    window.OpenFolder(folder);
    if (!finished) loop.exec();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    window.render(&painter);
    rows = window.archive().rows().size();
  }
  bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ArchiveWindowOpenFurnaceYear)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The window's table (sorted by date through its outcome filter) and chart, given the rows
// as the window gives them when a run ends, and one frame of each painted. Each time into a
// table and a chart just shown, as a window opened on the archive has them (their making is not
// timed): a chart drawn before keeps its point items, and drawing it again costs less.
void BM_ArchiveWindowRows(benchmark::State& bench) {
  const std::vector<cz::ArchiveRow> rows =
      cz::bench::HourlyRows(static_cast<std::size_t>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    auto model = std::make_unique<cz::ArchiveTableModel>();
    auto filter = std::make_unique<cz::OutcomeFilterModel>();
    filter->setSourceModel(model.get());
    auto table = std::make_unique<QTableView>();
    table->setModel(filter.get());
    table->setSortingEnabled(true);
    table->sortByColumn(1, Qt::AscendingOrder);
    table->resize(1600, 400);
    table->show();
    auto view = std::make_unique<cz::TrendView>(new cz::TrendChart());
    view->resize(1600, 560);
    view->show();
    QImage table_frame(table->size(), QImage::Format_ARGB32_Premultiplied);
    QImage chart_frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<cz::ArchiveRow> shown;
    bench.ResumeTiming();
    shown = rows;
    model->SetRows(&shown);
    view->chart().SetRows(shown);
    QPainter table_painter(&table_frame);
    table->render(&table_painter);
    QPainter chart_painter(&chart_frame);
    view->render(&chart_painter);
    table_painter.end();
    chart_painter.end();
    bench.PauseTiming();
    shown = {};
    table.reset();
    filter.reset();
    model.reset();
    view.reset();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_ArchiveWindowRows)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The table during a run of 100 000 hourly files: their rows handed over in batches of 2 000
// (a redraw's worth from the store), shown anew each time (0, as before) or with only the new
// rows placed (1), as the window now does while its table is sorted by date.
void BM_ArchiveTableDuringARun(benchmark::State& bench) {
  constexpr std::size_t kBatch = 2000;
  const std::vector<cz::ArchiveRow> rows = cz::bench::HourlyRows(100000);
  for (auto _ : bench) {
    cz::ArchiveTableModel model;
    cz::OutcomeFilterModel filter;
    filter.setSourceModel(&model);
    filter.sort(cz::ArchiveTableModel::kDateColumn, Qt::AscendingOrder);
    std::vector<cz::ArchiveRow> shown;
    model.SetRows(&shown);
    for (std::size_t first = 0; first < rows.size(); first += kBatch) {
      std::vector<cz::ArchiveRow> batch(
          rows.begin() + static_cast<std::ptrdiff_t>(first),
          rows.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBatch, rows.size())));
      if (bench.range(0) == 0) {
        cz::MergeRows(shown, std::move(batch));
        model.SetRows(&shown);
      } else {
        model.AddRows(shown, std::move(batch));
      }
    }
  }
}
BENCHMARK(BM_ArchiveTableDuringARun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows of 100 000 hourly files in batches of 2 000 (a redraw's worth from the store), in
// date order; or, as workers side by side deliver them, each batch holding back every 40th of
// its files to the next.
std::vector<std::vector<cz::ArchiveRow>> RunBatches(bool held_back) {
  constexpr std::size_t kBatch = 2000;
  const std::vector<cz::ArchiveRow> rows = cz::bench::HourlyRows(100000);
  std::vector<std::vector<cz::ArchiveRow>> batches;
  std::vector<cz::ArchiveRow> late;
  for (std::size_t first = 0; first < rows.size(); first += kBatch) {
    std::vector<cz::ArchiveRow> batch = std::move(late);
    late.clear();
    for (std::size_t i = first; i < std::min(first + kBatch, rows.size()); ++i) {
      const bool last_batch = first + kBatch >= rows.size();
      (held_back && !last_batch && i % 40 == 39 ? late : batch).push_back(rows[i]);
    }
    batches.push_back(std::move(batch));
  }
  return batches;
}

// The chart during such a run: drawn anew from all rows so far after each batch (0, as before)
// or given only the new rows, in date order (1) or held back (2), as the window now does; one
// frame painted at the end. The counter: how long the last batch kept the main thread.
void BM_TrendChartDuringARun(benchmark::State& bench) {
  const std::vector<std::vector<cz::ArchiveRow>> batches = RunBatches(bench.range(0) == 2);
  cz::TrendView view(new cz::TrendChart());
  view.resize(1600, 560);
  view.show();
  QImage chart_frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  double last_batch = 0;  // ms: the redraw of the last 2 000 rows, at 100 000
  for (auto _ : bench) {
    std::vector<cz::ArchiveRow> shown;
    view.chart().SetRows(shown);
    for (std::vector<cz::ArchiveRow> batch : batches) {
      const auto start = std::chrono::steady_clock::now();
      if (bench.range(0) == 0) {
        cz::MergeRows(shown, std::move(batch));
        view.chart().SetRows(shown);
      } else {
        view.chart().AddRows(std::move(batch));
      }
      last_batch =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    }
    QPainter chart_painter(&chart_frame);
    view.render(&chart_painter);
  }
  bench.counters["last_batch_ms"] = last_batch;
}
BENCHMARK(BM_TrendChartDuringARun)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const cz::HeadlessGui gui("archive_window_bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
