#include "trend/trend_chart.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include "support/archive_rows.h"
#include "support/qt_environment.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;

// The chart is a graphics widget: it needs the widgets' application, made once for the program.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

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
std::vector<QXYSeries*> SeriesNamed(QChart& chart, const QString& name) {
  std::vector<QXYSeries*> found;
  for (QAbstractSeries* series : chart.series()) {
    if (series->name() == name) found.push_back(static_cast<QXYSeries*>(series));
  }
  return found;
}

TEST(TrendChart, DrawsEachQuantityOnItsAxisWithAFlatZoneAsAGap) {
  TrendChart chart;
  chart.SetRows({});
  chart.SetRows(Rows());  // drawn anew over an earlier set
  const std::vector<QXYSeries*> windows = SeriesNamed(chart, "Coke windows");
  ASSERT_EQ(windows.size(), 2u);  // broken at the flat zone
  EXPECT_EQ(windows[0]->count(), 1);
  EXPECT_EQ(windows[1]->count(), 1);
  EXPECT_EQ(windows[1]->at(0).y(), 5.0);
  const std::vector<QXYSeries*> top = SeriesNamed(chart, "Zone top");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->count(), 3);  // the failed file has no point, only a mark
  ASSERT_EQ(SeriesNamed(chart, "Failed").size(), 1u);
  EXPECT_EQ(SeriesNamed(chart, "Failed")[0]->count(), 1);
  // Depths grow downwards; the time axis is shown with the data dates.
  QValueAxis* depth = nullptr;
  QDateTimeAxis* time = nullptr;
  for (QAbstractAxis* axis : top[0]->attachedAxes()) {
    if (auto* value = qobject_cast<QValueAxis*>(axis)) depth = value;
    if (auto* date = qobject_cast<QDateTimeAxis*>(axis)) time = date;
  }
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(depth->isReverse());
  EXPECT_EQ(depth->titleText(), "Depth below the throat top (m)");
  EXPECT_TRUE(time->isVisible());
  EXPECT_LE(time->min().toMSecsSinceEpoch(), ChartTimeOf(45000.25));
  EXPECT_GE(time->max().toMSecsSinceEpoch(), ChartTimeOf(45003.25));
}

TEST(TrendChart, TooltipsNameTheFileTheDateAndTheValueOrTheMessage) {
  TrendChart chart;
  chart.SetRows(Rows());
  EXPECT_EQ(chart.PointText(0, TrendQuantity::kZoneTop),
            "one.pzd\n2023-03-15 06:00\nZone top: 10.25 m");
  EXPECT_EQ(chart.PointText(2, std::nullopt),
            "bad.pzd\n2023-03-17 06:00\nerror: Invalid numeric input (value 181 of 302)");
}

TEST(TrendChart, SwitchedOffSeriesAreHiddenWithTheirAxis) {
  TrendChart chart;
  chart.SetRows(Rows());
  chart.SetShown(TrendQuantity::kFlameTemp, false);
  const std::vector<QXYSeries*> flame = SeriesNamed(chart, "Flame temperature");
  ASSERT_EQ(flame.size(), 1u);
  EXPECT_FALSE(flame[0]->isVisible());
  for (QAbstractAxis* axis : flame[0]->attachedAxes()) {
    if (qobject_cast<QValueAxis*>(axis)) {
      EXPECT_FALSE(axis->isVisible());
    }
  }
  EXPECT_FALSE(chart.Shown(TrendQuantity::kFlameTemp));
  EXPECT_TRUE(SeriesNamed(chart, "Zone top")[0]->isVisible());
}

TEST(TrendChart, SavesPngSvgAndPdfOfTheAskedSize) {
  ScratchFolder scratch;
  TrendChart chart;
  chart.SetRows(Rows());
  EXPECT_EQ(SaveChartPicture(chart, QString::fromStdString(scratch / "t.png"), QSize(640, 360)),
            "");
  QImage png;
  ASSERT_TRUE(png.load(QString::fromStdString(scratch / "t.png")));
  EXPECT_EQ(png.size(), QSize(640, 360));
  EXPECT_EQ(SaveChartPicture(chart, QString::fromStdString(scratch / "t.svg"), QSize(640, 360)),
            "");
  EXPECT_NE(ReadWholeFile(scratch / "t.svg").find("width=\""), std::string::npos);
  EXPECT_EQ(SaveChartPicture(chart, QString::fromStdString(scratch / "t.PDF"), QSize(640, 360)),
            "");
  EXPECT_EQ(ReadWholeFile(scratch / "t.PDF").rfind("%PDF", 0), 0u);
  const QString error = SaveChartPicture(
      chart, QString::fromStdString(scratch / "no-such-folder/t.png"), QSize(640, 360));
  EXPECT_TRUE(error.contains("cannot write")) << error.toStdString();
}

}  // namespace
}  // namespace cz
