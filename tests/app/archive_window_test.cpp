#include "app/archive/archive_window.h"

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/archive_table_model.h"
#include "diagnosis/diagnosis.h"
#include "recording_desktop.h"
#include "run/diagnosis_json.h"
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
    Good("c.pzd", 45238.25, 11.5, 4, ShapeClass::kW, {"w-zone", "wall-working"});
    Good("a.pzd", 45236.25, 12.5, -1, ShapeClass::kFlat, {"flat-zone"});  // a flat zone
    Good("b.PZD", 45237.25, 13.5, 6, ShapeClass::kInvertedV, {"inverted-v-zone"});
    testing::WriteEditedSample(Folder(), "archive/bad.pzd", {{181, "1100,5 blast temperature"}});
    window_ = std::make_unique<ArchiveWindow>(
        desktop_, [this](const QString& path) { opened_.push_back(path.toStdString()); },
        QString::fromStdString(store_path_));
  }

  const ScratchFolder& Folder() const { return scratch_; }

  // A good file in the store, its stored document with the diagnosis's shape and verdicts.
  void Good(const std::string& name, double date, double zone_top, int windows, ShapeClass shape,
            const std::vector<std::string>& verdicts) {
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
    Diagnosis diagnosis;
    diagnosis.shape_class = shape;
    for (const std::string& code : verdicts)
      diagnosis.verdicts.push_back({code, "", "", "", {}, {}});
    nlohmann::ordered_json document = {{"state", {{"data_file_name", name}}},
                                       {"diagnosis", DiagnosisJson(diagnosis)}};
    run.document = document.dump();
    documents_[name] = run.document;
    ResultsStore store(store_path_);
    ASSERT_TRUE(store.Save(*RunKeyOfFile(path), run)) << store.problem();
  }

  void OpenAndWait() {
    QSignalSpy finished(window_.get(), &ArchiveWindow::RunFinished);
    window_->OpenFolder(QString::fromStdString(archive_));
    ASSERT_TRUE(finished.wait(60000));
  }

  // The points of the chart's series of that name (a quantity's segments, or marks) together.
  int PointsOf(const QString& name) {
    int points = 0;
    for (QAbstractSeries* series : window_->chart().series()) {
      if (series->name() == name) points += static_cast<QXYSeries*>(series)->count();
    }
    return points;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ArchiveRow& row : window_->archive().rows()) names.push_back(FileNameOfRow(row));
    return names;
  }

  ScratchFolder scratch_;
  testing::RecordingDesktop desktop_;
  std::string store_path_;
  std::string archive_;
  std::unique_ptr<ArchiveWindow> window_;
  std::vector<std::string> opened_;
  std::map<std::string, std::string> documents_;  // the stored document of each good file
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

// The time-range box says what the chart shows: the range chosen, "Zoomed" once the wheel or a
// drag has left every range (an entry that cannot be chosen), and the range again after Home.
TEST_F(ArchiveWindowTest, TheTimeBoxSaysZoomedWhileTheChartShowsNoRange) {
  OpenAndWait();
  QComboBox* box = nullptr;
  for (QComboBox* candidate : window_->findChildren<QComboBox*>()) {
    if (candidate->findText("Last week") >= 0) box = candidate;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "All");
  const int zoomed = box->findText("Zoomed");
  ASSERT_GE(zoomed, 0);
  EXPECT_FALSE(box->model()->flags(box->model()->index(zoomed, 0)) & Qt::ItemIsEnabled);

  TrendChart& chart = window_->chart();
  chart.ZoomTime(0.5, (chart.shown_first() + chart.shown_last()) / 2);
  EXPECT_EQ(box->currentText(), "Zoomed");
  chart.SetTimeRange(TimeRange::kLastWeek);
  EXPECT_EQ(box->currentText(), "Last week");
  chart.PanTime(0.25);
  EXPECT_EQ(box->currentText(), "Zoomed");
  chart.SetTimeRange(TimeRange::kAll);  // what Home does
  EXPECT_EQ(box->currentText(), "All");
  EXPECT_EQ(chart.time_range(), std::optional<TimeRange>(TimeRange::kAll));
}

// A file that ends before its date line gives no data date: its row has an empty date and it
// stands nowhere on the time axis (no point, no mark), where a date of 0 would stretch the axis
// back to 1899; the run is still listed with its warning.
TEST_F(ArchiveWindowTest, AFileCutShortBeforeItsDateIsListedWithoutADateAndOffTheTimeAxis) {
  const std::string sample = ReadWholeFile(testing::SamplePath("2024-03-04.pzd"));
  std::size_t end = 0;
  for (int line = 1; line <= 301; ++line) end = sample.find('\n', end) + 1;
  testing::WriteWholeFile(archive_ + "/cut.pzd", sample.substr(0, end));
  OpenAndWait();
  const std::vector<ArchiveRow>& rows = window_->archive().rows();
  const auto cut = std::find_if(rows.begin(), rows.end(), [](const ArchiveRow& row) {
    return FileNameOfRow(row) == "cut.pzd";
  });
  ASSERT_NE(cut, rows.end());
  ASSERT_TRUE(cut->run.completed);
  EXPECT_EQ(cut->run.outcome, Outcome::kWarning);
  const int row = static_cast<int>(cut - rows.begin());
  QTableView& table = window_->table();
  ASSERT_EQ(table.model()->rowCount(), 5);
  EXPECT_EQ(table.model()->index(row, 0).data().toString(), "cut.pzd");
  EXPECT_EQ(table.model()->index(row, 1).data().toString(), "");
  EXPECT_TRUE(table.model()->index(row, 3).data().toString().startsWith("Plik kończy się po 301"))
      << table.model()->index(row, 3).data().toString().toStdString();
  EXPECT_EQ(PointsOf("Zone top"), 3) << "the three dated files";
  EXPECT_EQ(PointsOf("Warning"), 1) << "the flat zone's alone";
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

// The stored runs' shape classes and verdicts from their documents, and the table filtered by a
// verdict (together with the outcome).
TEST_F(ArchiveWindowTest, TheTableShowsTheShapeAndFiltersByVerdict) {
  OpenAndWait();
  QTableView& table = window_->table();
  const int columns = table.model()->columnCount();
  ASSERT_EQ(table.model()->headerData(columns - 2, Qt::Horizontal).toString(), "Zone shape");
  EXPECT_EQ(table.model()->index(0, columns - 2).data().toString(), "flat");  // a.pzd
  EXPECT_EQ(table.model()->index(2, columns - 1).data().toString(), "w-zone, wall-working");
  EXPECT_EQ(table.model()->index(3, columns - 2).data().toString(), "");  // bad.pzd
  window_->ShowVerdict("wall-working");
  ASSERT_EQ(table.model()->rowCount(), 1);
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), "c.pzd");
  window_->ShowOutcome(Outcome::kWarning);  // a.pzd only: no row has both
  EXPECT_EQ(table.model()->rowCount(), 0);
  window_->ShowVerdict("");
  ASSERT_EQ(table.model()->rowCount(), 1);
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), "a.pzd");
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
  EXPECT_EQ(compared[0].second, documents_["c.pzd"]) << "from the store";
}

// Several rows selected with the keyboard or the mouse are exported alone; the command waits
// for a selection.
TEST_F(ArchiveWindowTest, SeveralSelectedRowsAreExportedAlone) {
  OpenAndWait();
  EXPECT_FALSE(window_->export_selected_action()->isEnabled()) << "nothing selected";
  QTableView& table = window_->table();
  table.selectionModel()->select(table.model()->index(0, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  table.selectionModel()->select(table.model()->index(2, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(window_->SelectedRows(), (std::vector<std::size_t>{0, 2}));
  EXPECT_TRUE(window_->export_selected_action()->isEnabled());

  const std::string path = scratch_ / "selected.csv";
  EXPECT_EQ(window_->ExportSelectedRows(QString::fromStdString(path)), "");
  const std::vector<std::string> lines = testing::Lines(ReadWholeFile(path));
  ASSERT_EQ(lines.size(), 3u);  // the header and the two rows
  EXPECT_NE(lines[1].find("a.pzd,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("c.pzd,"), std::string::npos) << lines[2];
}

// The selected rows come in the table's order, whatever order they were chosen in; a cell
// alone does not select its row.
TEST_F(ArchiveWindowTest, SelectedRowsFollowTheTablesOrder) {
  OpenAndWait();
  QTableView& table = window_->table();
  table.sortByColumn(4, Qt::DescendingOrder);  // zone top: b.PZD, a.pzd, c.pzd, bad.pzd
  struct Case {
    std::vector<int> table_rows;        // selected as whole rows, in this order
    std::vector<int> cells;             // selected as single cells of column 0
    std::vector<std::size_t> expected;  // indices in date order
  };
  const Case cases[] = {
      {{3, 0}, {}, {1, 3}},
      {{2, 1, 0}, {}, {1, 0, 2}},
      {{}, {2}, {}},
      {{1}, {3}, {0}},
  };
  for (const Case& c : cases) {
    table.clearSelection();
    for (const int row : c.table_rows) {
      table.selectionModel()->select(table.model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    for (const int row : c.cells) {
      table.selectionModel()->select(table.model()->index(row, 0), QItemSelectionModel::Select);
    }
    EXPECT_EQ(window_->SelectedRows(), c.expected);
    EXPECT_EQ(window_->export_selected_action()->isEnabled(), !c.expected.empty());
  }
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

// The boxes shown about the results store; each left its window usable.
QStringList StoreBoxTexts(const testing::RecordingDesktop& desktop) {
  QStringList texts;
  for (const testing::RecordedBox& box : desktop.boxes) {
    if (box.title != "Results store") continue;
    EXPECT_FALSE(box.waited) << box.text.toStdString();
    texts << box.text;
  }
  return texts;
}

// A damaged cache store is set aside before the first run and a new one started, said in one
// box; the next opening of the program finds the new store sound and says nothing.
TEST_F(ArchiveWindowTest, ADamagedStoreIsSetAsideOnceAndANewOneStarted) {
  const std::string damaged(ReadWholeFile(store_path_).size(), '\0');
  testing::WriteWholeFile(store_path_, damaged);
  OpenAndWait();
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(Folder().path())) {
    if (entry.path().filename().string().rfind("results.damaged-", 0) == 0) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadWholeFile(aside[0]), damaged);
  const QStringList boxes = StoreBoxTexts(desktop_);
  ASSERT_EQ(boxes.size(), 1) << boxes.join("\n").toStdString();
  EXPECT_TRUE(boxes[0].contains(QString::fromStdString(store_path_) + " is not a database"))
      << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("set aside as " + QString::fromStdString(aside[0].string())))
      << boxes[0].toStdString();
  for (const ArchiveRow& row : window_->archive().rows()) EXPECT_FALSE(row.from_store);
  EXPECT_EQ(ResultsStore(store_path_).RunCount(), 4) << "every file kept in the new store";

  testing::RecordingDesktop again_desktop;
  ArchiveWindow again(
      again_desktop, [](const QString&) {}, QString::fromStdString(store_path_));
  QSignalSpy finished(&again, &ArchiveWindow::RunFinished);
  again.OpenFolder(QString::fromStdString(archive_));
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_TRUE(again_desktop.boxes.empty()) << again_desktop.Describe();
  EXPECT_TRUE(again.archive().rows()[0].from_store);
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
  const std::string nowhere = scratch_ / "none/table.csv";
  EXPECT_EQ(
      window_->ExportTable(QString::fromStdString(nowhere)),
      QString::fromStdString("Cannot write file " + nowhere + ":\nNo such file or directory."));
  // A name without an extension takes the chosen filter's; one of no picture format is refused
  // in the same sentence, and nothing is written.
  EXPECT_EQ(window_->ExportChart(QString::fromStdString(scratch_ / "named"), "SVG drawing (*.svg)"),
            "");
  EXPECT_NE(ReadWholeFile(scratch_ / "named.svg").find("<svg"), std::string::npos);
  const std::string bitmap = scratch_ / "chart.bmp";
  EXPECT_EQ(window_->ExportChart(QString::fromStdString(bitmap)),
            QString::fromStdString("Cannot write file " + bitmap +
                                   ":\nthe picture is written as .png, .pdf or .svg."));
  EXPECT_FALSE(std::filesystem::exists(bitmap));
}

// An exported chart names the archive's folder and the range of the data dates shown (the file
// dated by its file time has none); the window's chart keeps its own title.
TEST_F(ArchiveWindowTest, TheExportedChartNamesTheFolderAndTheDateRange) {
  OpenAndWait();
  const QString title = window_->chart().title();
  const QString path = QString::fromStdString(scratch_ / "named.svg");
  ASSERT_EQ(window_->ExportChart(path), "");
  QFile svg(path);
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(svg.readAll());
  EXPECT_TRUE(
      text.contains(QString::fromStdString(archive_) + ", 2023-11-06 06:00 to 2023-11-08 06:00"))
      << text.mid(text.indexOf("Cohesive zone over"), 300).toStdString();
  EXPECT_EQ(window_->chart().title(), title);
}

// The table for a spreadsheet, the save dialog's first choice: the command line's spreadsheet
// dialect with the regional separators, figures rounded as the results text rounds them.
TEST_F(ArchiveWindowTest, TheTableForASpreadsheetIsRoundedWithTheRegionalSeparators) {
  OpenAndWait();
  NumberFormat polish;
  polish.decimal_separator = ',';
  polish.thousands_separator = ' ';
  const QStringList filters = TableExportFilters();
  ASSERT_EQ(filters.size(), 2);
  EXPECT_FALSE(TableDialectOf(filters[1], polish).spreadsheet) << "every digit, as --summary";
  const SummaryDialect dialect = TableDialectOf(filters[0], polish);
  ASSERT_TRUE(dialect.spreadsheet);

  window_->ShowOutcome(Outcome::kOk);
  const std::string path = scratch_ / "spreadsheet.csv";
  EXPECT_EQ(window_->ExportTable(QString::fromStdString(path), dialect), "");
  const std::string csv = ReadWholeFile(path);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                      "file;data_date;outcome;",
                      0),
            0u)
      << csv.substr(0, 40);
  EXPECT_NE(csv.find("b.PZD;2023-11-07 06:00;ok;;13,50;"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n"), std::string::npos);
}

// "Export chart...": the save dialog's choice decides what is written, and only that.
struct ChartExportCase {
  const char* label;
  std::optional<std::string> chosen;  // the file chosen in the dialog; nothing: cancelled
  const char* written_start;          // how the file written begins; empty: none written
  const char* box;                    // the warning shown; empty: none
};

void PrintTo(const ChartExportCase& c, std::ostream* out) { *out << c.label; }

class ChartExportTest : public ArchiveWindowTest,
                        public ::testing::WithParamInterface<ChartExportCase> {};

TEST_P(ChartExportTest, WritesTheChosenFileOrSaysWhyNot) {
  const ChartExportCase& c = GetParam();
  OpenAndWait();
  if (c.chosen)
    desktop_.file_to_save = SaveChoice{QString::fromStdString(scratch_ / *c.chosen), QString()};
  window_->ChooseChartExport();

  ASSERT_EQ(desktop_.save_dialogs.size(), 1u);
  EXPECT_EQ(desktop_.save_dialogs[0].title, "Export chart");
  EXPECT_EQ(desktop_.save_dialogs[0].suggested, "trend.png");
  EXPECT_EQ(desktop_.save_dialogs[0].filters,
            QStringList({"PNG picture (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)"}));
  const bool written = c.chosen && std::filesystem::exists(scratch_ / *c.chosen);
  EXPECT_EQ(written, *c.written_start != '\0');
  if (written) {
    EXPECT_EQ(ReadWholeFile(scratch_ / *c.chosen).rfind(c.written_start, 0), 0u);
  }
  if (*c.box == '\0') {
    EXPECT_TRUE(desktop_.boxes.empty()) << desktop_.Describe();
  } else {
    ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
    EXPECT_EQ(desktop_.warnings()[0].title, "Export chart");
    EXPECT_TRUE(desktop_.warnings()[0].text.contains(c.box)) << desktop_.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChartExportTest,
    ::testing::Values(ChartExportCase{"Cancelled", std::nullopt, "", ""},
                      ChartExportCase{"Png", "chosen.png", "\x89PNG", ""},
                      ChartExportCase{"Svg", "chosen.svg", "<?xml", ""},
                      ChartExportCase{"Pdf", "chosen.PDF", "%PDF", ""},
                      ChartExportCase{"OtherEnding", "chosen.txt", "",
                                      "chosen.txt:\nthe picture is written as .png, .pdf or .svg."},
                      ChartExportCase{"MissingFolder", "none/chosen.png", "",
                                      "Cannot write file "}),
    [](const ::testing::TestParamInfo<ChartExportCase>& info) { return info.param.label; });

// "Export table..." and "Export selected rows...": the dialect is the filter chosen, the rows
// the table's as shown or the selected ones; cancelled, nothing is written.
TEST_F(ArchiveWindowTest, TheTableExportWritesWhatTheDialogChose) {
  OpenAndWait();
  window_->ShowOutcome(Outcome::kOk);  // the two clean runs, a.pzd's warning left out
  window_->ChooseTableExport(false);
  ASSERT_EQ(desktop_.save_dialogs.size(), 1u);
  EXPECT_EQ(desktop_.save_dialogs[0].title, "Export table");
  EXPECT_EQ(desktop_.save_dialogs[0].suggested, "archive.csv");
  EXPECT_EQ(desktop_.save_dialogs[0].filters, TableExportFilters());
  EXPECT_TRUE(desktop_.boxes.empty()) << desktop_.Describe();

  const QStringList filters = TableExportFilters();
  const std::string spreadsheet = scratch_ / "spreadsheet.csv";
  desktop_.file_to_save = SaveChoice{QString::fromStdString(spreadsheet), filters[0]};
  window_->ChooseTableExport(false);
  EXPECT_EQ(testing::Lines(ReadWholeFile(spreadsheet)).size(), 3u);
  EXPECT_EQ(ReadWholeFile(spreadsheet).rfind("\xEF\xBB\xBF", 0), 0u) << "for a spreadsheet";

  const std::string plain = scratch_ / "plain.csv";
  desktop_.file_to_save = SaveChoice{QString::fromStdString(plain), filters[1]};
  window_->SelectRow(1);
  window_->ChooseTableExport(true);
  const std::vector<std::string> lines = testing::Lines(ReadWholeFile(plain));
  ASSERT_EQ(lines.size(), 2u) << "the header and the one row selected";
  EXPECT_EQ(lines[0].rfind("file,data_date,outcome,", 0), 0u) << "every digit, no mark";

  desktop_.file_to_save =
      SaveChoice{QString::fromStdString(scratch_ / "none/table.csv"), filters[1]};
  window_->ChooseTableExport(false);
  ASSERT_EQ(desktop_.warnings().size(), 1u) << desktop_.Describe();
  EXPECT_EQ(desktop_.warnings()[0].title, "Export table");
  EXPECT_TRUE(desktop_.warnings()[0].text.contains("Cannot write file ") &&
              desktop_.warnings()[0].text.contains("none/table.csv:\n"))
      << desktop_.Describe();
}

// "Add files...": the dialog opens in the archive's folder; the chosen files are run beside the
// folder's, and a cancelled dialog leaves the archive as it was.
TEST_F(ArchiveWindowTest, AddedFilesAreRunBesideTheFoldersOwn) {
  OpenAndWait();
  const std::size_t before = window_->archive().rows().size();
  window_->ChooseFilesToAdd();
  ASSERT_EQ(desktop_.files_dialogs.size(), 1u);
  EXPECT_EQ(desktop_.files_dialogs[0].title, "Add probe data files");
  EXPECT_EQ(desktop_.files_dialogs[0].folder, QString::fromStdString(archive_));
  EXPECT_EQ(desktop_.files_dialogs[0].filters, QStringList({"Probe data files (*.pzd *.PZD)"}));
  EXPECT_FALSE(window_->running());
  EXPECT_EQ(window_->archive().rows().size(), before);

  std::filesystem::create_directory(scratch_ / "elsewhere");
  const std::string added = WriteEditedSample(scratch_, "elsewhere/added.pzd", {});
  desktop_.files_to_choose = {QString::fromStdString(added)};
  QSignalSpy finished(window_.get(), &ArchiveWindow::RunFinished);
  window_->ChooseFilesToAdd();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_EQ(window_->archive().rows().size(), before + 1);
  EXPECT_TRUE(window_->archive().Holds(added));
  EXPECT_TRUE(desktop_.boxes.empty()) << desktop_.Describe();
}

}  // namespace
}  // namespace cz
