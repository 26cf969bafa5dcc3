#include "trend/trend_chart.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include "export/write_failure.h"
#include "support/archive_rows.h"
#include "support/qt_environment.h"
#include "support/tool_runner.h"
#include "trend/chart_picture.h"

namespace cz {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;

// The chart is a graphics widget: it needs the widgets' application, made once for the program.
[[maybe_unused]] const auto* const kQt = testing::AddQtApplication<QApplication>("trend_tests");

ArchiveRow Row(const std::string& path, double date, int windows, Outcome outcome = Outcome::kOk) {
  return testing::MadeRow(
      path, date,
      {10.0 + date - 45000, 24.9, 8.0, windows, windows * 5.0, 9.0, 21.6, 2316.0, 4558.0}, outcome);
}

std::vector<ArchiveRow> Rows() {
  return {Row("/a/one.pzd", 45000.25, 3), Row("/a/two.pzd", 45001.25, -1),
          Row("/a/bad.pzd", 45002.25, 0, Outcome::kError), Row("/a/four.pzd", 45003.25, 5)};
}

// The drawn series of a quantity, by name, with their points.
std::vector<QXYSeries*> SeriesNamed(const TrendChart& chart, const QString& name) {
  std::vector<QXYSeries*> found;
  for (QAbstractSeries* series : chart.series()) {
    if (series->name() == name) found.push_back(static_cast<QXYSeries*>(series));
  }
  return found;
}

// The value axis a series is drawn on, and its time axis.
QValueAxis* ValueAxisOf(QXYSeries* series) {
  for (QAbstractAxis* axis : series->attachedAxes()) {
    if (auto* value = qobject_cast<QValueAxis*>(axis)) return value;
  }
  return nullptr;
}
QDateTimeAxis* TimeAxisOf(QXYSeries* series) {
  for (QAbstractAxis* axis : series->attachedAxes()) {
    if (auto* date = qobject_cast<QDateTimeAxis*>(axis)) return date;
  }
  return nullptr;
}

// The rows drawn of a series, by the dates of its points.
std::vector<double> DrawnValues(QXYSeries* series) {
  std::vector<double> values;
  for (const QPointF& point : series->points()) values.push_back(point.y());
  return values;
}

TEST(TrendChart, DrawsEachQuantityOnItsAxisWithAFlatZoneAsAGap) {
  TrendChart chart;
  chart.SetRows({});
  chart.SetRows(Rows());  // drawn anew over an earlier set
  // The windows are dots, one series for all: the flat zone has no dot and no line bridges it.
  const std::vector<QXYSeries*> windows = SeriesNamed(chart, "Coke windows");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_NE(qobject_cast<QScatterSeries*>(windows[0]), nullptr);
  EXPECT_EQ(DrawnValues(windows[0]), (std::vector<double>{3, 5}));
  const std::vector<QXYSeries*> top = SeriesNamed(chart, "Zone top");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->count(), 3);  // the failed file has no point, only a mark
  ASSERT_EQ(SeriesNamed(chart, "Failed").size(), 1u);
  EXPECT_EQ(SeriesNamed(chart, "Failed")[0]->count(), 1);
  // Depths grow downwards; the time axis is shown with the data dates.
  QValueAxis* depth = ValueAxisOf(top[0]);
  QDateTimeAxis* time = TimeAxisOf(top[0]);
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(depth->isReverse());
  EXPECT_EQ(depth->titleText(), "Depth below the throat top (m)");
  EXPECT_TRUE(time->isVisible());
  EXPECT_LE(time->min().toMSecsSinceEpoch(), ChartTimeOf(45000.25));
  EXPECT_GE(time->max().toMSecsSinceEpoch(), ChartTimeOf(45003.25));
}

// Small multiples: the levels in one panel, the windows, the heat and the production each in
// their own, all over one time range.
TEST(TrendChart, EachKindOfQuantityHasItsPanelOverTheSameTime) {
  TrendChart chart;
  chart.resize(1200, 900);
  chart.SetRows(Rows());
  const auto panel_of = [&](const QString& name) {
    return SeriesNamed(chart, name).at(0)->chart();
  };
  EXPECT_EQ(panel_of("Zone top"), panel_of("Zone foot"));
  EXPECT_EQ(panel_of("Zone top"), panel_of("Reserve zone at wall"));
  EXPECT_EQ(panel_of("Coke windows"), panel_of("Coke window area"));
  EXPECT_NE(panel_of("Zone top"), panel_of("Coke windows"));
  EXPECT_NE(panel_of("Flame temperature"), panel_of("Hot metal"));
  EXPECT_NE(panel_of("Zone top"), panel_of("Flame temperature"));
  EXPECT_NE(panel_of("Failed"), panel_of("Zone top"));
  for (const QChart* panel : chart.panels()) {
    // One above the other, over the same columns of pixels.
    EXPECT_NEAR(panel->plotArea().left(), chart.panels().front()->plotArea().left(), 1.0);
    EXPECT_NEAR(panel->plotArea().right(), chart.panels().front()->plotArea().right(), 1.0);
  }
  for (std::size_t p = 0; p < chart.panels().size(); ++p) {
    EXPECT_EQ(chart.TimeAxisOf(p)->min(), chart.TimeAxisOf(0)->min());
    EXPECT_EQ(chart.TimeAxisOf(p)->max(), chart.TimeAxisOf(0)->max());
  }
}

// 0.16 m of level change does not fill the panel: the depth axis spans a metre at least.
TEST(TrendChart, AxesSpanAtLeastTheirUnitsLeastSpan) {
  std::vector<ArchiveRow> rows;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(testing::MadeRow(
        "/a/" + std::to_string(i) + ".pzd", 45000 + i,
        {12.0 + 0.008 * i, 24.9, 8.0, 4, 20.0, 9.9, 21.6, 2316.0 + i % 2, 4558.0}));
  }
  TrendChart chart;
  chart.SetRows(rows);
  const auto range = [&](TrendAxis axis) {
    return chart.AxisOf(axis)->max() - chart.AxisOf(axis)->min();
  };
  EXPECT_GE(range(TrendAxis::kDepth), 1.0);
  EXPECT_LE(chart.AxisOf(TrendAxis::kDepth)->min(), 8.0);  // the reserve zone is on it too
  EXPECT_GE(range(TrendAxis::kHeight), 1.0);
  EXPECT_GE(range(TrendAxis::kFlameTemp), 10.0);
  EXPECT_GE(range(TrendAxis::kHotMetal), 200.0);
  EXPECT_GE(range(TrendAxis::kWindowCount), 4.0);
}

// The outcome chosen for the table is what the chart draws.
TEST(TrendChart, TheOutcomeFilterReachesTheChart) {
  std::vector<ArchiveRow> rows = Rows();
  rows.push_back(Row("/a/warned.pzd", 45004.25, 2, Outcome::kWarning));
  TrendChart chart;
  chart.SetRows(rows);
  chart.SetOutcomeFilter(Outcome::kWarning);
  EXPECT_EQ(SeriesNamed(chart, "Zone top")[0]->count(), 1);
  EXPECT_EQ(SeriesNamed(chart, "Warning")[0]->count(), 1);
  EXPECT_EQ(SeriesNamed(chart, "Failed")[0]->count(), 0);
  chart.SetOutcomeFilter(Outcome::kError);
  EXPECT_EQ(SeriesNamed(chart, "Zone top")[0]->count(), 0);
  EXPECT_EQ(SeriesNamed(chart, "Failed")[0]->count(), 1);
  chart.SetOutcomeFilter(std::nullopt);
  EXPECT_EQ(SeriesNamed(chart, "Zone top")[0]->count(), 4);
}

// The band of shape classes: one square per diagnosed run in the series (and legend entry) of
// its class, above the marks of warned files; a run without a diagnosis and a failed file give
// none, and a class that no run shows has neither series nor legend entry.
TEST(TrendChart, TheShapeBandHasASquarePerDiagnosedRunOfItsClass) {
  std::vector<ArchiveRow> rows = Rows();  // one, two (flat), bad (failed), four
  rows.push_back(Row("/a/warned.pzd", 45004.25, 2, Outcome::kWarning));
  const auto diagnose = [&](std::size_t row, ShapeClass shape) {
    rows[row].run.diagnosis = Diagnosis{};
    rows[row].run.diagnosis->shape_class = shape;
  };
  diagnose(0, ShapeClass::kInvertedV);
  diagnose(3, ShapeClass::kW);
  diagnose(4, ShapeClass::kInvertedV);
  diagnose(2, ShapeClass::kV);  // the failed file's: it did not complete
  TrendChart chart;
  chart.resize(1200, 900);
  chart.SetRows(rows);
  const std::vector<QXYSeries*> inverted = SeriesNamed(chart, "Shape: inverted-v");
  const std::vector<QXYSeries*> w = SeriesNamed(chart, "Shape: w");
  ASSERT_EQ(inverted.size(), 1u);
  ASSERT_EQ(w.size(), 1u);
  const auto times = [](QXYSeries* series) {
    std::vector<qreal> drawn;
    for (const QPointF& point : series->points()) drawn.push_back(point.x());
    return drawn;
  };
  EXPECT_EQ(times(inverted[0]), (std::vector<qreal>{ChartTimeOf(45000.25), ChartTimeOf(45004.25)}));
  EXPECT_EQ(times(w[0]), (std::vector<qreal>{ChartTimeOf(45003.25)}));
  const QChart* band = chart.panels().back();
  EXPECT_EQ(inverted[0]->chart(), band);
  EXPECT_EQ(SeriesNamed(chart, "Failed")[0]->chart(), band);
  // Shown where a class occurs; the band's legend stays that of the warned and failed files.
  const auto shown = [&](QXYSeries* series) {
    for (const QLegendMarker* marker : band->legend()->markers(series)) {
      EXPECT_FALSE(marker->isVisible()) << series->name().toStdString();
    }
    return series->isVisible();
  };
  EXPECT_TRUE(shown(inverted[0]));
  EXPECT_TRUE(shown(w[0]));
  for (const char* absent : {"Shape: v", "Shape: flat", "Shape: irregular"}) {
    const std::vector<QXYSeries*> series = SeriesNamed(chart, absent);
    ASSERT_EQ(series.size(), 1u) << absent;
    EXPECT_EQ(series[0]->count(), 0) << absent;
    EXPECT_FALSE(shown(series[0])) << absent;
  }
  // A row of its own, above the warned files' marks.
  const std::vector<QXYSeries*> warning = SeriesNamed(chart, "Warning");
  ASSERT_EQ(warning[0]->count(), 1);
  EXPECT_GT(inverted[0]->at(0).y(), warning[0]->at(0).y());
  EXPECT_EQ(inverted[0]->at(0).y(), w[0]->at(0).y());

  // The outcome chosen for the table holds for the band: only the warned run's square is left.
  chart.SetOutcomeFilter(Outcome::kWarning);
  EXPECT_EQ(times(inverted[0]), (std::vector<qreal>{ChartTimeOf(45004.25)}));
  EXPECT_EQ(w[0]->count(), 0);
  EXPECT_FALSE(shown(w[0]));
  chart.SetOutcomeFilter(std::nullopt);
  EXPECT_EQ(w[0]->count(), 1);
  EXPECT_TRUE(shown(w[0]));

  // Pointing at a square tells its file and class; clicking it selects its row.
  QString told;
  std::optional<std::size_t> clicked;
  QObject::connect(&chart, &TrendChart::PointHovered,
                   [&](std::size_t, const QString& text, bool) { told = text; });
  QObject::connect(&chart, &TrendChart::RowClicked, [&](std::size_t row) { clicked = row; });
  emit w[0]->hovered(w[0]->at(0), true);
  EXPECT_EQ(told, "four.pzd\n2023-03-18 06:00\nZone shape: w");
  emit inverted[0]->clicked(inverted[0]->at(1));
  EXPECT_EQ(clicked, std::optional<std::size_t>(4));
  EXPECT_EQ(chart.ShapeText(1), "");  // the flat run without a diagnosis
}

// Sixty days of hourly files: the last week shows its 168 hours (and the points on either side
// that run the line to the frame), zoom and pan move the time, Home all of it.
TEST(TrendChart, TheTimeRangeShowsTheLatestDaysAndZoomAndPanMoveIt) {
  std::vector<ArchiveRow> rows;
  for (int i = 0; i < 60 * 24; ++i) {
    rows.push_back(
        testing::MadeRow("/a/" + std::to_string(i) + ".pzd", 45000 + i / 24.0,
                         {10.0 + (i % 24) * 0.1, 24.9, 8.0, 4, 20.0, 9.9, 21.6, 2316.0, 4558.0}));
  }
  TrendChart chart;
  chart.resize(1400, 900);
  chart.SetRows(rows);
  QXYSeries* top = SeriesNamed(chart, "Zone top")[0];
  const qreal latest = ChartTimeOf(rows.back().date);
  chart.SetTimeRange(TimeRange::kLastWeek);
  EXPECT_EQ(chart.time_range(), std::optional<TimeRange>(TimeRange::kLastWeek));
  EXPECT_NEAR(chart.shown_last() - chart.shown_first(), 7.14 * 86400000.0, 86400000.0);
  EXPECT_GE(chart.shown_last(), latest);
  EXPECT_EQ(TimeAxisOf(top)->max().toMSecsSinceEpoch(), static_cast<qint64>(chart.shown_last()));
  EXPECT_GE(top->count(), 168);
  EXPECT_LE(top->count(), 168 + 2);
  chart.SetTimeRange(TimeRange::kLastDay);
  EXPECT_LE(top->count(), 24 + 2);

  chart.SetTimeRange(TimeRange::kAll);
  const qreal width = chart.shown_last() - chart.shown_first();
  EXPECT_GT(width, 60 * 86400000.0);
  const qreal centre = (chart.shown_first() + chart.shown_last()) / 2;
  chart.ZoomTime(0.5, centre);
  EXPECT_NEAR(chart.shown_last() - chart.shown_first(), width / 2, 1);
  EXPECT_FALSE(chart.time_range().has_value());
  const qreal before = chart.shown_first();
  chart.PanTime(0.25);
  EXPECT_NEAR(chart.shown_first() - before, width / 8, 1);
  chart.SetTimeRange(TimeRange::kAll);
  EXPECT_NEAR(chart.shown_last() - chart.shown_first(), width, 1);
}

// Ten thousand hourly points are drawn as a few points per pixel column, the extremes in them.
TEST(TrendChart, ManyPointsAreDecimatedAndTheExtremesStayDrawn) {
  std::vector<ArchiveRow> rows;
  for (int i = 0; i < 10000; ++i) {
    const double top = i == 4321 ? 19.5 : (i == 777 ? 3.25 : 10.0 + (i % 7) * 0.1);
    rows.push_back(testing::MadeRow("/a/" + std::to_string(i) + ".pzd", 45000 + i / 24.0,
                                    {top, 24.9, 8.0, 4, 20.0, 9.9, 21.6, 2316.0, 4558.0}));
  }
  TrendChart chart;
  chart.resize(1000, 800);
  chart.SetRows(rows);
  QXYSeries* top = SeriesNamed(chart, "Zone top")[0];
  const double columns = chart.panels().front()->plotArea().width();
  EXPECT_LE(top->count(), 4 * columns + 2);
  EXPECT_GT(top->count(), columns);
  const std::vector<double> values = DrawnValues(top);
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 19.5);
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), 3.25);
}

// The rolling median drops the single outlier; the points stay drawn under it.
TEST(TrendChart, TheRollingMedianIsDrawnOverThePoints) {
  std::vector<ArchiveRow> rows;
  for (int i = 0; i < 48; ++i) {
    rows.push_back(
        testing::MadeRow("/a/" + std::to_string(i) + ".pzd", 45000 + i / 24.0,
                         {i == 20 ? 18.0 : 10.0, 24.9, 8.0, 4, 20.0, 9.9, 21.6, 2316.0, 4558.0}));
  }
  TrendChart chart;
  chart.SetRows(rows);
  const std::vector<QXYSeries*> median = SeriesNamed(chart, "Zone top (median)");
  ASSERT_EQ(median.size(), 1u);
  EXPECT_FALSE(median[0]->isVisible());
  chart.SetRollingMedian(0.25);
  EXPECT_TRUE(median[0]->isVisible());
  EXPECT_EQ(DrawnValues(median[0]), std::vector<double>(48, 10.0));
  EXPECT_EQ(SeriesNamed(chart, "Zone top")[0]->count(), 48);
  chart.SetRollingMedian(0);
  EXPECT_FALSE(median[0]->isVisible());
}

// A chart squeezed to nothing (a splitter closed over it) still draws its lines of many points.
TEST(TrendChart, ASqueezedChartDrawsWithoutFailing) {
  std::vector<ArchiveRow> rows;
  for (int i = 0; i < 2000; ++i) {
    rows.push_back(testing::MadeRow(
        "/a/" + std::to_string(i) + ".pzd", 45000 + i / 24.0,
        {10.0 + (i % 9) * 0.3, 24.9, 8.0, i % 5 - 1, 20.0, 9.9, 21.6, 2316.0, 4558.0}));
  }
  QGraphicsScene scene;
  auto* chart = new TrendChart();
  scene.addItem(chart);
  chart->resize(0, 0);
  chart->SetRows(rows);
  EXPECT_GT(chart->size().width(), 0);
  EXPECT_GT(chart->size().height(), 0);
  QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  scene.render(&painter);
}

// Rows added while files run give the chart that all of them at once give.
TEST(TrendChart, AddedRowsDrawAsTheWholeSet) {
  const std::vector<ArchiveRow> all = Rows();
  TrendChart whole;
  whole.SetRows(all);
  TrendChart added;
  added.SetRows({all[1]});
  added.MarkRow(0);
  added.AddRows({all[3], all[0], all[2]});
  ASSERT_EQ(added.rows().size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(added.rows()[i].path, all[i].run.path);
  }
  EXPECT_EQ(added.marked_row(), std::optional<std::size_t>(1));  // the same file marked
  for (const char* name : {"Zone top", "Coke windows", "Failed", "Hot metal"}) {
    EXPECT_EQ(SeriesNamed(added, name)[0]->points(), SeriesNamed(whole, name)[0]->points()) << name;
  }
}

TEST(TrendChart, TooltipsNameTheFileTheDateAndTheValueOrTheMessage) {
  TrendChart chart;
  chart.SetRows(Rows());
  EXPECT_EQ(chart.PointText(0, TrendQuantity::kZoneTop),
            "one.pzd\n2023-03-15 06:00\nZone top: 10.25 m");
  EXPECT_EQ(chart.PointText(2, std::nullopt),
            "bad.pzd\n2023-03-17 06:00\nerror: Invalid numeric input (value 181 of 302)");

  // A warned file's mark lists its warnings in their order.
  std::vector<ArchiveRow> rows = Rows();
  rows[3].run.outcome = Outcome::kWarning;
  rows[3].run.warnings = {{"Uwaga!", "Pierwsza.", 0}, {"Uwaga!", "Druga.", 2}};
  chart.SetRows(rows);
  EXPECT_EQ(chart.PointText(3, std::nullopt),
            "four.pzd\n2023-03-18 06:00\nwarning: \nPierwsza.\nDruga.");
}

TEST(TrendChart, SwitchedOffSeriesAreHiddenWithTheirAxis) {
  TrendChart chart;
  chart.SetRows(Rows());
  chart.SetShown(TrendQuantity::kFlameTemp, false);
  const std::vector<QXYSeries*> flame = SeriesNamed(chart, "Flame temperature");
  ASSERT_EQ(flame.size(), 1u);
  EXPECT_FALSE(flame[0]->isVisible());
  ASSERT_NE(ValueAxisOf(flame[0]), nullptr);
  EXPECT_FALSE(ValueAxisOf(flame[0])->isVisible());
  EXPECT_FALSE(chart.Shown(TrendQuantity::kFlameTemp));
  EXPECT_TRUE(SeriesNamed(chart, "Zone top")[0]->isVisible());
}

TEST(TrendChart, SavesPngSvgAndPdfOfTheAskedSizeAndKeepsItsOwn) {
  ScratchFolder scratch;
  TrendChart chart;
  chart.SetRows(Rows());
  chart.resize(900, 800);
  const QSizeF on_screen = chart.size();
  const QString png_path = QString::fromStdString(scratch / "t.png");
  SaveChartPicture(chart, png_path, PictureFormat::kPng, QSize(640, 360));
  QImage png;
  ASSERT_TRUE(png.load(png_path));
  EXPECT_EQ(png.size(), QSize(640, 360));
  SaveChartPicture(chart, QString::fromStdString(scratch / "t.svg"), PictureFormat::kSvg,
                   QSize(640, 360));
  EXPECT_NE(ReadWholeFile(scratch / "t.svg").find("width=\""), std::string::npos);
  SaveChartPicture(chart, scratch / "t.PDF", PictureFormat::kPdf, QSize(640, 360));
  EXPECT_EQ(ReadWholeFile(scratch / "t.PDF").rfind("%PDF", 0), 0u);
  EXPECT_EQ(chart.size(), on_screen) << "the chart on screen keeps its size";
  EXPECT_EQ(chart.scene(), nullptr) << "and is in no scene it was not in";
  const std::string nowhere = scratch / "no-such-folder/t.png";
  try {
    SaveChartPicture(chart, nowhere, PictureFormat::kPng, QSize(640, 360));
    FAIL() << "written";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(failure.CommandLineText(), nowhere + ": cannot write: No such file or directory");
  }
}

}  // namespace
}  // namespace cz
