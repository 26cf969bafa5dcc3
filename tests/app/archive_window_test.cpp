#include "app/archive_window.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QXYSeries>

#include <gtest/gtest.h>

#include "app/archive_table_model.h"
#include "store/results_store.h"
#include "support/probe_files.h"
#include "trend/trend_chart.h"
#include "trend/trend_view.h"

namespace cz {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteEditedSample;

// An archive folder whose good files are in the results store already (so nothing is computed
// but the files that fail at once), and a window over it.
class ArchiveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_path_ = scratch_ / "results.sqlite";
    archive_ = scratch_ / "archive";
    QDir().mkpath(QString::fromStdString(archive_));
    // Given out of date order; the day of 2023-11-05 plus 3, 1, 2 days.
    Good("c.pzd", 45238.25, 11.5, 4);
    Good("a.pzd", 45236.25, 12.5, -1);  // a flat zone
    Good("b.PZD", 45237.25, 13.5, 6);
    testing::WriteEditedSample(Folder(), "archive/bad.pzd", {{181, "1100,5 blast temperature"}});
    window_ = std::make_unique<ArchiveWindow>(
        [this](const QString& path) { opened_.push_back(path.toStdString()); },
        QString::fromStdString(store_path_));
  }

  const ScratchFolder& Folder() const { return scratch_; }

  void Good(const std::string& name, double date, double zone_top, int windows) {
    const std::string path = WriteEditedSample(
        scratch_, "archive/" + name,
        {{302, std::to_string(date) + " line 302: date"}, {213, std::to_string(zone_top)}});
    FileRun run;
    run.path = path;
    run.loaded = true;
    run.data_date = date;
    run.completed = true;
    run.outcome = windows < 1 ? Outcome::kWarning : Outcome::kOk;
    if (windows < 1) run.warnings = {{"Uwaga!", "Strefa jest zbyt płaska"}};
    run.headline = {zone_top, 24.9, 24.9 - zone_top, windows, 10.0 * windows,
                    9.9,      21.6, 2316.0,          4558.0};
    run.document = R"({"state":{"data_file_name":")" + name + R"("}})";
    ResultsStore store(store_path_);
    ASSERT_TRUE(store.Save(*RunKeyOfFile(path), run)) << store.problem();
  }

  void OpenAndWait() {
    QSignalSpy finished(window_.get(), &ArchiveWindow::RunFinished);
    window_->OpenFolder(QString::fromStdString(archive_));
    ASSERT_TRUE(finished.wait(60000));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ArchiveRow& row : window_->archive().rows()) names.push_back(FileNameOfRow(row));
    return names;
  }

  ScratchFolder scratch_;
  std::string store_path_;
  std::string archive_;
  std::unique_ptr<ArchiveWindow> window_;
  std::vector<std::string> opened_;
};

TEST_F(ArchiveWindowTest, RowsComeInDateOrderFromTheStoreWithTheFailedFileMarked) {
  OpenAndWait();
  // The bad file was never read: it stands at its file time, after the data dates of 2023.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.pzd", "b.PZD", "c.pzd", "bad.pzd"}));
  EXPECT_TRUE(window_->archive().rows()[0].from_store);
  EXPECT_FALSE(window_->archive().rows()[3].from_store);
  EXPECT_EQ(window_->archive().rows()[3].run.outcome, Outcome::kError);
  QTableView& table = window_->table();
  ASSERT_EQ(table.model()->rowCount(), 4);
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), "a.pzd");
  EXPECT_EQ(table.model()->index(0, 7).data().toString(), "");  // a flat zone: no -1
  EXPECT_EQ(table.model()->index(1, 7).data().toString(), "6");
  EXPECT_EQ(table.model()->index(1, 4).data().toString(), "13.50");
  // The chart: three zone-top points, one failed mark, and the flat zone a gap in the windows.
  int zone_top_points = 0;
  int failed_marks = 0;
  int window_segments = 0;
  for (QAbstractSeries* series : window_->chart().series()) {
    const auto* xy = static_cast<QXYSeries*>(series);
    if (series->name() == "Zone top") zone_top_points += xy->count();
    if (series->name() == "Failed") failed_marks += xy->count();
    if (series->name() == "Coke windows" && xy->count() > 0) ++window_segments;
  }
  EXPECT_EQ(zone_top_points, 3);
  EXPECT_EQ(failed_marks, 1);
  EXPECT_EQ(window_segments, 1);
}

TEST_F(ArchiveWindowTest, TheTableFiltersAndSortsAndSelectionFollowsTheChartBothWays) {
  OpenAndWait();
  QTableView& table = window_->table();
  window_->ShowOutcome(Outcome::kError);
  ASSERT_EQ(table.model()->rowCount(), 1);
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), "bad.pzd");
  window_->ShowOutcome(std::nullopt);
  table.sortByColumn(4, Qt::DescendingOrder);  // zone top, deepest first
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), "b.PZD");

  // A click on the chart selects the table's row...
  emit window_->chart().RowClicked(2);
  ASSERT_EQ(window_->SelectedRow(), std::optional<std::size_t>(2));
  EXPECT_EQ(window_->chart().marked_row(), std::optional<std::size_t>(2));
  // ...and a row chosen in the table marks its points.
  table.selectRow(0);  // b.PZD, row 1 in date order
  EXPECT_EQ(window_->chart().marked_row(), std::optional<std::size_t>(1));

  // A double-click on either opens the file in the main window.
  emit window_->chart().RowDoubleClicked(0);
  emit table.doubleClicked(table.model()->index(0, 0));
  EXPECT_EQ(opened_, (std::vector<std::string>{window_->archive().rows()[0].run.path,
                                               window_->archive().rows()[1].run.path}));
}

// "Compare with this run" hands a completed row's file and stored document to the main window;
// a row whose run did not complete cannot be chosen, and says why.
TEST_F(ArchiveWindowTest, OnlyACompletedRunIsOfferedForComparisonWithItsStoredState) {
  std::vector<std::pair<std::string, std::string>> compared;
  window_->SetCompareRun([&](const QString& path, const std::string& document) {
    compared.emplace_back(path.toStdString(), document);
  });
  OpenAndWait();
  QAction& compare = *window_->compare_action();
  EXPECT_FALSE(compare.isEnabled()) << "no row selected";
  window_->SelectRow(3);  // bad.pzd
  EXPECT_FALSE(compare.isEnabled());
  EXPECT_TRUE(compare.toolTip().contains("bad.pzd did not complete"))
      << compare.toolTip().toStdString();
  compare.trigger();
  window_->CompareRow(3);
  EXPECT_TRUE(compared.empty()) << "a failed run is never compared";

  window_->SelectRow(2);  // c.pzd
  ASSERT_TRUE(compare.isEnabled()) << compare.toolTip().toStdString();
  compare.trigger();
  ASSERT_EQ(compared.size(), 1u);
  EXPECT_EQ(compared[0].first, window_->archive().rows()[2].run.path);
  EXPECT_EQ(compared[0].second, R"({"state":{"data_file_name":"c.pzd"}})") << "from the store";
}

TEST_F(ArchiveWindowTest, RefreshRunsOnlyTheNewFiles) {
  OpenAndWait();
  testing::WriteEditedSample(Folder(), "archive/new.pzd", {{181, "x blast temperature"}});
  QSignalSpy finished(window_.get(), &ArchiveWindow::RunFinished);
  window_->Refresh();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_EQ(window_->archive().rows().size(), 5u);
  ResultsStore store(store_path_);
  EXPECT_EQ(store.RunCount(), 5);  // bad.pzd once, new.pzd once
  // Nothing new: nothing runs.
  window_->Refresh();
  EXPECT_EQ(finished.count(), 2);
  EXPECT_EQ(store.RunCount(), 5);
}

TEST_F(ArchiveWindowTest, ExportsTheChartAndTheTable) {
  window_->show();  // shown over an empty chart first, as the program does
  QCoreApplication::processEvents();
  OpenAndWait();
  window_->SelectRow(1);
  QTest::qWait(200);
  for (const std::string name : {"chart.png", "chart.svg", "chart.pdf"}) {
    EXPECT_EQ(window_->ExportChart(QString::fromStdString(scratch_ / name)), "") << name;
    EXPECT_GT(ReadWholeFile(scratch_ / name).size(), 1000u) << name;
  }
  QImage png;
  ASSERT_TRUE(png.load(QString::fromStdString(scratch_ / "chart.png")));
  EXPECT_EQ(png.size(), window_->chart_view().viewport()->size());
  window_->ShowOutcome(Outcome::kOk);
  EXPECT_EQ(window_->ExportTable(QString::fromStdString(scratch_ / "table.csv")), "");
  const std::vector<std::string> lines = testing::Lines(ReadWholeFile(scratch_ / "table.csv"));
  ASSERT_EQ(lines.size(), 3u);  // the header and the two clean runs shown
  EXPECT_EQ(lines[0].rfind("file,data_date,outcome,", 0), 0u);
  EXPECT_NE(lines[1].find("b.PZD,2023-11-07 06:00,ok,,13.5,"), std::string::npos) << lines[1];
  EXPECT_NE(window_->ExportTable(QString::fromStdString(scratch_ / "none/table.csv")), "");
}

}  // namespace
}  // namespace cz
