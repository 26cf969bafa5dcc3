// The chart of rows added batch by batch while files run, against the chart of all of them
// drawn at once: every series' points, the rows they stand for, the legend, the axes, the time
// shown, the marked row and the picture; and the chart drawn at once against the chart drawn
// first at another size or over other rows and drawn again. (The widgets' application of this
// test program is made in trend_chart_test.cpp.)

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include "archive/archive.h"
#include "support/archive_rows.h"
#include "trend/trend_chart.h"
#include "trend/trend_panels.h"

namespace cz {
namespace {

constexpr double kFirstDate = 45000.0;  // days since 1899-12-30

// `count` hourly files as an archive holds them: levels that wander, a flat zone (no coke
// window) every 7th file, a failure every 23rd, a warning every 11th, the zone's shape class of
// a diagnosis on most, two files of one date, a file cut short before its date line (undated)
// and one that could not be read (dated by its file time).
std::vector<ArchiveRow> Files(std::size_t count) {
  constexpr ShapeClass kShapes[] = {ShapeClass::kInvertedV, ShapeClass::kW, ShapeClass::kV,
                                    ShapeClass::kFlat, ShapeClass::kIrregular};
  std::vector<ArchiveRow> rows;
  for (std::size_t i = 0; i < count; ++i) {
    const double hours = static_cast<double>(i == 40 ? 39 : i);  // 39 and 40 share a date
    const double top = 10.0 + std::sin(static_cast<double>(i) / 30.0) + (i % 13 == 0 ? 4.0 : 0.0);
    const int windows = i % 7 == 3 ? -1 : static_cast<int>(i % 5);
    const Outcome outcome =
        i % 23 == 5 ? Outcome::kError : (i % 11 == 2 ? Outcome::kWarning : Outcome::kOk);
    ArchiveRow row = testing::MadeRow(
        "/a/file-" + std::to_string(i) + ".pzd", kFirstDate + hours / 24.0,
        {top, 24.9 + (i % 17) * 0.1, 8.0, windows, windows * 5.0, 9.0 + (i % 3), 21.6,
         2300.0 + static_cast<double>(i % 29), 4558.0 - static_cast<double>(i % 31)},
        outcome);
    if (row.run.completed && i % 9 != 4) {
      row.run.diagnosis = Diagnosis{};
      row.run.diagnosis->shape_class = kShapes[i % 5];
      row.run.diagnosis->indices = {{"centre_difference", "", "", 3.0 + (i % 19) * 0.25},
                                    {"wall_difference", "", "", -1.0 + (i % 7) * 0.5}};
    }
    if (i == count / 3) {  // cut short before its date line
      row.run.data_date = 0;
      row.date = 0;
    }
    if (i == count / 2) {  // not read: its file time dates it
      row.run.loaded = row.run.completed = false;
      row.run.outcome = Outcome::kError;
      row.run.error = "Cannot open the file";
      row.dated_by_file_time = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The orders in which a run hands over its files.
enum class Order { kDate, kHeldBack, kReverse, kShuffled };

// The files in batches of `size`, in the order given; held back: every fifth file of a batch
// comes with the next, as workers side by side deliver them.
std::vector<std::vector<ArchiveRow>> Batches(std::vector<ArchiveRow> rows, Order order,
                                             std::size_t size) {
  if (order == Order::kReverse) std::reverse(rows.begin(), rows.end());
  if (order == Order::kShuffled) std::shuffle(rows.begin(), rows.end(), std::mt19937(11));
  std::vector<std::vector<ArchiveRow>> batches;
  std::vector<ArchiveRow> late;
  for (std::size_t first = 0; first < rows.size(); first += size) {
    std::vector<ArchiveRow> batch = std::move(late);
    late.clear();
    const std::size_t end = std::min(first + size, rows.size());
    for (std::size_t i = first; i < end; ++i) {
      const bool hold = order == Order::kHeldBack && i % 5 == 2 && end < rows.size();
      (hold ? late : batch).push_back(rows[i]);
    }
    batches.push_back(std::move(batch));
  }
  return batches;
}

// What the user set on the chart: the time shown (none: a zoom of the middle half), the
// median, the outcome shown and a marked file.
struct View {
  std::optional<TimeRange> range;
  double median_days;
  std::optional<Outcome> outcome;
  std::optional<std::size_t> marked_file;  // index into Files()
};

void SetView(TrendChart& chart, const View& view, std::size_t files) {
  chart.SetRollingMedian(view.median_days);
  chart.SetOutcomeFilter(view.outcome);
  if (view.range) {
    chart.SetTimeRange(*view.range);
  } else {
    const double hours = static_cast<double>(files) / 24.0;
    chart.ShowTime(ChartTimeOf(kFirstDate + hours / 4), ChartTimeOf(kFirstDate + 3 * hours / 4));
  }
}

void Mark(TrendChart& chart, const View& view) {
  if (!view.marked_file) return;
  const std::string path = "/a/file-" + std::to_string(*view.marked_file) + ".pzd";
  for (std::size_t i = 0; i < chart.rows().size(); ++i) {
    if (chart.rows()[i].path == path) chart.MarkRow(i);
  }
}

// The rows of a series' points, as a click on each tells them.
std::vector<std::size_t> ClickedRows(TrendChart& chart, QXYSeries& series) {
  std::vector<std::size_t> rows;
  const auto connection = QObject::connect(&chart, &TrendChart::RowClicked,
                                           [&](std::size_t row) { rows.push_back(row); });
  for (const QPointF& point : series.points()) emit series.clicked(point);
  QObject::disconnect(connection);
  return rows;
}

std::vector<std::pair<double, double>> Points(const QXYSeries& series) {
  std::vector<std::pair<double, double>> points;
  for (const QPointF& point : series.points()) points.emplace_back(point.x(), point.y());
  return points;
}

QImage Picture(TrendChart& chart) {
  QImage picture(chart.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  chart.scene()->render(&painter, QRectF(), chart.geometry());
  return picture;
}

void ExpectSameChart(TrendChart& added, TrendChart& whole) {
  ASSERT_EQ(added.rows().size(), whole.rows().size());
  for (std::size_t i = 0; i < whole.rows().size(); ++i) {
    ASSERT_EQ(added.rows()[i].path, whole.rows()[i].path) << i;
  }
  EXPECT_EQ(added.marked_row(), whole.marked_row());
  EXPECT_EQ(added.time_range(), whole.time_range());
  EXPECT_EQ(added.shown_first(), whole.shown_first());
  EXPECT_EQ(added.shown_last(), whole.shown_last());
  const std::vector<QAbstractSeries*> added_series = added.series();
  const std::vector<QAbstractSeries*> whole_series = whole.series();
  ASSERT_EQ(added_series.size(), whole_series.size());
  for (std::size_t s = 0; s < whole_series.size(); ++s) {
    auto& a = static_cast<QXYSeries&>(*added_series[s]);
    auto& w = static_cast<QXYSeries&>(*whole_series[s]);
    const std::string name = w.name().toStdString();
    EXPECT_EQ(a.name(), w.name());
    EXPECT_EQ(a.isVisible(), w.isVisible()) << name;
    EXPECT_EQ(a.pointsVisible(), w.pointsVisible()) << name;
    EXPECT_EQ(a.color(), w.color()) << name;
    EXPECT_EQ(a.lightMarker(), w.lightMarker()) << name;
    EXPECT_EQ(Points(a), Points(w)) << name;
    EXPECT_EQ(ClickedRows(added, a), ClickedRows(whole, w)) << name;
    const QList<QLegendMarker*> a_legend = a.chart()->legend()->markers(&a);
    const QList<QLegendMarker*> w_legend = w.chart()->legend()->markers(&w);
    ASSERT_EQ(a_legend.size(), w_legend.size()) << name;
    for (qsizetype m = 0; m < w_legend.size(); ++m) {
      EXPECT_EQ(a_legend[m]->isVisible(), w_legend[m]->isVisible()) << name;
      EXPECT_EQ(a_legend[m]->label(), w_legend[m]->label()) << name;
    }
  }
  for (const TrendPanelInfo& panel : TrendPanels()) {
    for (const TrendAxis axis : panel.axes) {
      EXPECT_EQ(added.AxisOf(axis)->min(), whole.AxisOf(axis)->min()) << panel.title;
      EXPECT_EQ(added.AxisOf(axis)->max(), whole.AxisOf(axis)->max()) << panel.title;
      EXPECT_EQ(added.AxisOf(axis)->tickCount(), whole.AxisOf(axis)->tickCount()) << panel.title;
      EXPECT_EQ(added.AxisOf(axis)->labelFormat(), whole.AxisOf(axis)->labelFormat());
      EXPECT_EQ(added.AxisOf(axis)->isVisible(), whole.AxisOf(axis)->isVisible());
    }
  }
  for (std::size_t p = 0; p < whole.panels().size(); ++p) {
    EXPECT_EQ(added.TimeAxisOf(p)->min(), whole.TimeAxisOf(p)->min());
    EXPECT_EQ(added.TimeAxisOf(p)->max(), whole.TimeAxisOf(p)->max());
    EXPECT_EQ(added.TimeAxisOf(p)->format(), whole.TimeAxisOf(p)->format());
    EXPECT_EQ(added.panels()[p]->plotArea(), whole.panels()[p]->plotArea());
  }
  EXPECT_TRUE(Picture(added) == Picture(whole)) << "the pictures differ";
}

struct AddedRowsCase {
  const char* name;
  std::size_t files;
  std::size_t batch;
  Order order;
  View view;
};

void PrintTo(const AddedRowsCase& c, std::ostream* out) { *out << c.name; }

class TrendChartAddedRows : public ::testing::TestWithParam<AddedRowsCase> {};

// Many files, so that the lines are decimated (a few points per pixel column): the columns of
// unchanged points are kept where the time shown stays, every column is made anew where it
// grows, and where the order is not sure the chart is drawn anew.
TEST_P(TrendChartAddedRows, DrawTheChartOfAllRowsAtOnce) {
  const AddedRowsCase& c = GetParam();
  const std::vector<ArchiveRow> files = Files(c.files);
  const std::vector<std::vector<ArchiveRow>> batches = Batches(files, c.order, c.batch);
  QGraphicsScene scene;
  auto* added = new TrendChart();
  auto* whole = new TrendChart();
  scene.addItem(added);
  scene.addItem(whole);
  for (TrendChart* chart : {added, whole}) chart->resize(900, 900);

  std::vector<ArchiveRow> first;  // the rows shown when the run starts, in date order
  MergeRows(first, batches.front());
  added->SetRows(first);
  SetView(*added, c.view, c.files);
  Mark(*added, c.view);
  for (std::size_t b = 1; b < batches.size(); ++b) {
    added->AddRows(batches[b]);
    if (!added->marked_row()) Mark(*added, c.view);  // once its file is in
  }

  std::vector<ArchiveRow> all;
  MergeRows(all, files);
  whole->SetRows(all);
  SetView(*whole, c.view, c.files);
  Mark(*whole, c.view);
  ExpectSameChart(*added, *whole);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TrendChartAddedRows,
    ::testing::Values(
        AddedRowsCase{"InDateOrder", 6000, 500, Order::kDate, {TimeRange::kAll, 0, {}, 100}},
        AddedRowsCase{"HeldBack", 6000, 500, Order::kHeldBack, {TimeRange::kAll, 0, {}, 4990}},
        AddedRowsCase{"Reversed", 3000, 400, Order::kReverse, {TimeRange::kAll, 0, {}, 10}},
        AddedRowsCase{"Shuffled", 3000, 400, Order::kShuffled, {TimeRange::kAll, 0.5, {}, {}}},
        AddedRowsCase{"ZoomedHeldBack", 10000, 500, Order::kHeldBack, {{}, 0, {}, 2500}},
        AddedRowsCase{"ZoomedWithMedian", 10000, 500, Order::kDate, {{}, 0.75, {}, 3100}},
        AddedRowsCase{"LastWeekWithMedian",
                      6000,
                      500,
                      Order::kHeldBack,
                      {TimeRange::kLastWeek, 0.5, {}, 5900}},
        AddedRowsCase{
            "WarnedOnly", 4000, 300, Order::kHeldBack, {TimeRange::kAll, 0, Outcome::kWarning, 35}},
        AddedRowsCase{"FewFiles", 60, 7, Order::kHeldBack, {TimeRange::kAll, 0.25, {}, 2}}),
    [](const ::testing::TestParamInfo<AddedRowsCase>& info) { return info.param.name; });

struct DrawnOnceCase {
  const char* name;
  std::size_t files;
  View view;
  QSizeF first_size;      // the size the chart is drawn at first, before the one compared
  bool other_rows_first;  // other rows drawn first: the series' point items are there
};

void PrintTo(const DrawnOnceCase& c, std::ostream* out) { *out << c.name; }

class TrendChartDrawnOnce : public ::testing::TestWithParam<DrawnOnceCase> {};

// A chart drawn at once lays its panels out for the new values before it places the points,
// which are decimated for the plot as laid out: it is the chart whose points were placed first
// (at another size, or over other rows) and laid out and decimated again after.
TEST_P(TrendChartDrawnOnce, IsTheChartDrawnAgainAfterItsLayout) {
  const DrawnOnceCase& c = GetParam();
  std::vector<ArchiveRow> all;
  MergeRows(all, Files(c.files));
  QGraphicsScene scene;
  auto* once = new TrendChart();
  auto* again = new TrendChart();
  scene.addItem(once);
  scene.addItem(again);

  once->resize(900, 900);
  once->SetRows(all);
  SetView(*once, c.view, c.files);
  Mark(*once, c.view);

  again->resize(c.first_size);
  if (c.other_rows_first) {
    std::vector<ArchiveRow> other;
    MergeRows(other, Files(c.files / 3));
    again->SetRows(other);
  }
  again->SetRows(all);
  SetView(*again, c.view, c.files);
  Mark(*again, c.view);
  again->resize(900, 900);
  ExpectSameChart(*again, *once);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, TrendChartDrawnOnce,
    ::testing::Values(
        DrawnOnceCase{"WiderFirst", 20000, {TimeRange::kAll, 0, {}, 700}, {1600, 900}, false},
        DrawnOnceCase{"NarrowerFirst", 20000, {TimeRange::kAll, 0, {}, 3}, {500, 700}, false},
        DrawnOnceCase{"OtherRowsFirst", 8000, {TimeRange::kAll, 0, {}, 12}, {900, 900}, true},
        DrawnOnceCase{"ZoomedWithMedian", 10000, {{}, 0.75, {}, 5000}, {1400, 1000}, true},
        DrawnOnceCase{
            "WarnedOnly", 8000, {TimeRange::kAll, 0, Outcome::kWarning, 35}, {600, 900}, false},
        DrawnOnceCase{"FewFiles", 40, {TimeRange::kLastWeek, 0.25, {}, 2}, {1300, 600}, true}),
    [](const ::testing::TestParamInfo<DrawnOnceCase>& info) { return info.param.name; });

// The labels of the values' ranges set the plot's width only once the panels are laid out with
// them: the points are decimated for that width, as a chart that had those labels already
// decimates them, and not for the width of what the chart showed before.
TEST(TrendChartAddedRows, PointsAreDecimatedForThePlotAsLaidOut) {
  const std::vector<ArchiveRow> files = Files(12000);
  std::vector<ArchiveRow> rows;
  MergeRows(rows, files);
  TrendChart fresh;
  TrendChart again;
  for (TrendChart* chart : {&fresh, &again}) chart->resize(1000, 800);
  fresh.SetRows(rows);
  again.SetRows(rows);
  again.SetRows(rows);
  const std::vector<QAbstractSeries*> fresh_series = fresh.series();
  const std::vector<QAbstractSeries*> again_series = again.series();
  ASSERT_EQ(fresh_series.size(), again_series.size());
  for (std::size_t s = 0; s < fresh_series.size(); ++s) {
    EXPECT_EQ(Points(static_cast<QXYSeries&>(*fresh_series[s])),
              Points(static_cast<QXYSeries&>(*again_series[s])))
        << fresh_series[s]->name().toStdString();
  }
}

}  // namespace
}  // namespace cz
