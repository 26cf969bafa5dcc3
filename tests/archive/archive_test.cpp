#include "archive/archive.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "archive/archive_runner.h"
#include "archive/trend_series.h"
#include "diagnosis/diagnosis.h"
#include "run/file_run.h"
#include "store/results_store.h"
#include "support/archive_rows.h"
#include "support/paths.h"
#include "support/probe_files.h"

namespace cz {
namespace {

using testing::ScratchFolder;
using testing::WriteWholeFile;

ArchiveRow Row(const std::string& path, double date, int windows, Outcome outcome = Outcome::kOk) {
  return testing::MadeRow(
      path, date, {10.0 + date, 24.0, 5.0, windows, windows * 2.5, 8.0, 9.0, 2100.0, 4500.0},
      outcome);
}

TEST(Archive, RowsAreInDateOrderAndARowOfTheSamePathIsReplaced) {
  Archive archive;
  archive.Add(Row("c.pzd", 3, 2));
  archive.Add(Row("a.pzd", 1, 2));
  archive.Add(Row("b2.pzd", 2, 2));
  archive.Add(Row("b1.pzd", 2, 2));
  archive.Add(Row("c.pzd", 0.5, 4));  // the same file, changed
  std::vector<std::string> order;
  for (const ArchiveRow& row : archive.rows()) order.push_back(row.run.path);
  EXPECT_EQ(order, (std::vector<std::string>{"c.pzd", "a.pzd", "b1.pzd", "b2.pzd"}));
  EXPECT_EQ(archive.rows()[0].run.headline.coke_window_count, 4);
}

// Rows added in any order end as adding each at its place in turn would leave them: paths and
// windows (which tell a replaced row from its replacement) compared with that straightforward
// insertion, for orders that come straight to the end, wait to be merged, replace a row, mix
// in a date that is no number, and are looked at between adds.
TEST(Archive, RowsAddedInAnyOrderEndAsAddingEachAtItsPlace) {
  struct Added {
    std::string path;
    double date;
    int windows;
    bool look_after = false;  // rows() looked at after this add
  };
  const double nan = std::nan("");
  const std::vector<std::vector<Added>> cases = {
      {{"a", 1, 1}, {"b", 2, 1}, {"c", 3, 1}, {"d", 3, 1}},
      {{"d", 4, 1}, {"c", 3, 1}, {"b", 2, 1}, {"a", 1, 1}},
      {{"b", 2, 1}, {"a", 2, 1}, {"c", 1, 1, true}, {"e", 5, 1}, {"d", 0, 1}},
      {{"a", 1, 1}, {"c", 3, 1}, {"b", 2, 1}, {"c", 0.5, 2}, {"b", 9, 3}, {"d", 2, 1}},
      {{"a", 1, 1}, {"c", 3, 1}, {"b", 2, 1, true}, {"a", 4, 2}, {"e", 0, 1}},
      {{"a", 1, 1}, {"c", 3, 1}, {"n", nan, 1}, {"b", 2, 1}, {"d", 0, 1}, {"n", 2, 2}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    Archive archive;
    std::vector<ArchiveRow> expected;
    for (const Added& added : cases[c]) {
      ArchiveRow row = Row(added.path, added.date, added.windows);
      std::erase_if(expected, [&](const ArchiveRow& r) { return r.run.path == added.path; });
      const auto place =
          std::upper_bound(expected.begin(), expected.end(), row, [](const auto& a, const auto& b) {
            return a.date != b.date ? a.date < b.date : a.run.path < b.run.path;
          });
      expected.insert(place, row);
      archive.Add(std::move(row));
      if (added.look_after) {
        EXPECT_EQ(archive.rows().size(), expected.size()) << "case " << c;
      }
    }
    ASSERT_EQ(archive.rows().size(), expected.size()) << "case " << c;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(archive.rows()[i].run.path, expected[i].run.path) << "case " << c << " row " << i;
      EXPECT_EQ(archive.rows()[i].run.headline.coke_window_count,
                expected[i].run.headline.coke_window_count)
          << "case " << c << " row " << i;
      EXPECT_EQ(archive.IndexOfPath(expected[i].run.path), i) << "case " << c << " row " << i;
    }
    EXPECT_EQ(archive.IndexOfPath("absent"), expected.size()) << "case " << c;
  }
}

TEST(TrendSeries, AFlatZoneBreaksTheWindowSeriesButNotTheLevels) {
  const std::vector<ArchiveRow> rows = {Row("1", 1, 3), Row("2", 2, 2), Row("3", 3, -1),
                                        Row("4", 4, 0), Row("5", 5, 4), Row("6", 6, 5)};
  const TrendSeries windows = SeriesOf(rows, TrendQuantity::kWindowCount);
  ASSERT_EQ(windows.segments.size(), 2u);
  EXPECT_EQ(windows.segments[0].size(), 2u);
  EXPECT_EQ(windows.segments[1].size(), 2u);
  for (const TrendSegment& segment : windows.segments) {
    for (const TrendPoint& point : segment) EXPECT_GE(point.value, 1.0);
  }
  EXPECT_EQ(windows.segments[1][0].row, 4u);
  EXPECT_EQ(SeriesOf(rows, TrendQuantity::kWindowArea).segments.size(), 2u);
  const TrendSeries top = SeriesOf(rows, TrendQuantity::kZoneTop);
  ASSERT_EQ(top.segments.size(), 1u);
  EXPECT_EQ(top.segments[0].size(), 6u);
  EXPECT_EQ(top.segments[0][2].value, 13.0);
}

// The centre and wall differences come from the run's diagnosis; a run without one breaks them.
TEST(TrendSeries, CentreAndWallDifferencesFromTheDiagnosis) {
  std::vector<ArchiveRow> rows = {Row("1", 1, 3), Row("2", 2, 3), Row("3", 3, 3)};
  for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
    Diagnosis d;
    d.indices = {{"centre_difference", "points", "", 13.0 + static_cast<double>(i)},
                 {"wall_difference", "points", "", 0.5 * static_cast<double>(i)}};
    rows[i].run.diagnosis = d;
  }
  const TrendSeries centre = SeriesOf(rows, TrendQuantity::kCentreDifference);
  ASSERT_EQ(centre.segments.size(), 2u);
  EXPECT_EQ(centre.segments[0][0].value, 13.0);
  EXPECT_EQ(centre.segments[1][0].value, 15.0);
  EXPECT_EQ(centre.segments[1][0].row, 2u);
  const TrendSeries wall = SeriesOf(rows, TrendQuantity::kWallDifference);
  ASSERT_EQ(wall.segments.size(), 2u);
  EXPECT_EQ(wall.segments[1][0].value, 1.0);
  EXPECT_EQ(InfoOf(TrendQuantity::kWallDifference).axis, TrendAxis::kCoUtilisationDifference);
}

// The band of shape classes: one point per completed run with a diagnosis.
TEST(TrendSeries, ShapeBandOfTheDiagnosedRuns) {
  std::vector<ArchiveRow> rows = {Row("1", 1, 3), Row("2", 2, 3), Row("3", 3, 3, Outcome::kError),
                                  Row("4", 4, -1)};
  rows[0].run.diagnosis = Diagnosis{};
  rows[0].run.diagnosis->shape_class = ShapeClass::kW;
  rows[2].run.completed = false;
  rows[2].run.diagnosis = Diagnosis{};  // never shown for a run that did not complete
  rows[3].run.diagnosis = Diagnosis{};
  rows[3].run.diagnosis->shape_class = ShapeClass::kFlat;
  const std::vector<ShapeBandPoint> band = ShapeBandOf(rows);
  ASSERT_EQ(band.size(), 2u);
  EXPECT_EQ(band[0].row, 0u);
  EXPECT_EQ(band[0].shape, ShapeClass::kW);
  EXPECT_EQ(band[1].row, 3u);
  EXPECT_EQ(band[1].date, 4.0);
  EXPECT_EQ(band[1].shape, ShapeClass::kFlat);
}

TEST(TrendSeries, FailedAndWarnedFilesAreMarkedAndFailedOnesHaveNoPoint) {
  std::vector<ArchiveRow> rows = {Row("ok", 1, 3), Row("bad", 2, 0, Outcome::kError),
                                  Row("warned", 3, 2, Outcome::kWarning)};
  rows[2].run.warnings = {{"Uwaga!", "Dane z sondy budzą wątpliwości"}};
  const std::vector<TrendMark> marks = MarksOf(rows);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].row, 1u);
  EXPECT_EQ(marks[0].outcome, Outcome::kError);
  EXPECT_EQ(marks[0].message, "Invalid numeric input (value 181 of 302)");
  EXPECT_EQ(marks[1].message, "Dane z sondy budzą wątpliwości");
  const TrendSeries top = SeriesOf(rows, TrendQuantity::kZoneTop);
  ASSERT_EQ(top.segments.size(), 1u);  // the failed file leaves no break, only its mark
  EXPECT_EQ(top.segments[0].size(), 2u);
}

// A file read without a data date (cut short before its date line, so 0) has no place on the
// time axis: neither a point of a series nor a mark, and it breaks no series. A file never read
// is dated by its file time and keeps its mark.
TEST(TrendSeries, FilesWithoutADataDateAreLeftOffTheTimeAxis) {
  std::vector<ArchiveRow> rows = {Row("cut", 0, 3, Outcome::kWarning), Row("ok", 1, 3),
                                  Row("warned", 2, 2, Outcome::kWarning), Row("ok2", 3, 3)};
  rows[0].run.warnings = {{"Uwaga!", "Plik kończy się po 301 z 302 wartości"}};
  rows[2].run.warnings = {{"Uwaga!", "Dane z sondy budzą wątpliwości"}};
  const TrendSeries top = SeriesOf(rows, TrendQuantity::kZoneTop);
  ASSERT_EQ(top.segments.size(), 1u);
  ASSERT_EQ(top.segments[0].size(), 3u);
  EXPECT_EQ(top.segments[0][0].row, 1u);
  const std::vector<TrendMark> marks = MarksOf(rows);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].row, 2u);
  EXPECT_TRUE(IsUndated(rows[0]));
  EXPECT_FALSE(IsUndated(rows[1]));
  // A diagnosed run without a data date has no square in the shape band either.
  rows[0].run.diagnosis = Diagnosis{};
  rows[1].run.diagnosis = Diagnosis{};
  const std::vector<ShapeBandPoint> band = ShapeBandOf(rows);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].row, 1u);

  ArchiveRow never_read = Row("missing", 45000.5, 0, Outcome::kError);
  never_read.run.loaded = false;
  EXPECT_FALSE(IsUndated(never_read));
  EXPECT_EQ(MarksOf({never_read}).size(), 1u);
}

// Files that fail at once (a bad number, a missing file) run in no time, so the runner's
// bookkeeping is tested without the calculation's seconds.
class ArchiveRunnerTest : public ::testing::Test {
 protected:
  std::string BadFile(const std::string& name, const std::string& value) {
    return testing::WriteEditedSample(scratch_, name, {{181, value + " blast temperature"}});
  }

  ArchiveRunReport Run(const std::vector<std::string>& paths, ResultsStore* store, Archive& archive,
                       unsigned workers = 4) {
    ArchiveRunSettings settings;
    settings.workers = workers;
    settings.store = store;
    settings.progress = [this](std::size_t done, std::size_t total) {
      progress_.emplace_back(done, total);
    };
    return RunArchiveFiles(paths, settings, [&](ArchiveRow&& row) { archive.Add(std::move(row)); });
  }

  ScratchFolder scratch_;
  std::vector<std::pair<std::size_t, std::size_t>> progress_;
};

TEST_F(ArchiveRunnerTest, StoredRunsAreNotComputedAgainAndAChangedFileIs) {
  const std::vector<std::string> files = {BadFile("a.pzd", "1100,5"), BadFile("b.pzd", "x"),
                                          scratch_ / "missing.pzd"};
  ResultsStore store(scratch_ / "results.sqlite");
  Archive first;
  const ArchiveRunReport computed = Run(files, &store, first);
  EXPECT_EQ(computed.computed, 3u);
  EXPECT_EQ(computed.from_store, 0u);
  EXPECT_EQ(store.RunCount(), 2);  // a missing file has no bytes, so no key
  ASSERT_EQ(first.rows().size(), 3u);
  EXPECT_EQ(progress_.back(), std::make_pair(std::size_t{3}, std::size_t{3}));

  BadFile("b.pzd", "y");  // changed since
  Archive second;
  const ArchiveRunReport again = Run(files, &store, second);
  EXPECT_EQ(again.from_store, 1u);
  EXPECT_EQ(again.computed, 2u);  // the changed file and the missing one
  EXPECT_EQ(store.RunCount(), 3);
  const ArchiveRow& a = second.rows()[second.IndexOfPath(files[0])];
  EXPECT_TRUE(a.from_store);
  EXPECT_EQ(a.run.outcome, Outcome::kError);
  EXPECT_EQ(a.run.error, "Invalid numeric input (value 181 of 302)");
  EXPECT_TRUE(second.rows()[second.IndexOfPath(files[2])].dated_by_file_time);
}

// A probe PC rewriting its newest file while the archive runs: the file is listed (and looked
// up) with the old bytes and read with the new. The run and its row are those of the bytes read.
TEST_F(ArchiveRunnerTest, AFileRewrittenBetweenListingAndReadingIsStoredUnderTheBytesRead) {
  const std::string old_bytes = testing::ReadWholeFile(testing::SamplePath("2023-11-05.pzd"));
  const std::string new_bytes = testing::ReadWholeFile(testing::SamplePath("2023-11-19.pzd"));
  const std::string file = scratch_ / "newest.pzd";
  WriteWholeFile(file, old_bytes);
  ResultsStore store(scratch_ / "results.sqlite");
  ArchiveRunSettings settings;
  settings.store = &store;
  settings.before_reading = [&](const std::string& path) { WriteWholeFile(path, new_bytes); };
  std::vector<ArchiveRow> rows;
  RunArchiveFiles({file}, settings, [&](ArchiveRow&& row) { rows.push_back(std::move(row)); });
  ASSERT_EQ(rows.size(), 1u);
  const double new_zone_top =
      RunProbeFile(testing::SamplePath("2023-11-19.pzd"), FileRunSettings{}).headline.zone_top;
  EXPECT_EQ(rows[0].run.headline.zone_top, new_zone_top);
  EXPECT_EQ(rows[0].key.digest, Sha256Hex(new_bytes));

  EXPECT_FALSE(store.Find({Sha256Hex(old_bytes), CZ_VERSION}).has_value());
  const std::optional<FileRun> stored = store.Find({Sha256Hex(new_bytes), CZ_VERSION});
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->headline.zone_top, new_zone_top);

  // The next run of the file (unchanged now) takes that row.
  settings.before_reading = nullptr;
  rows.clear();
  RunArchiveFiles({file}, settings, [&](ArchiveRow&& row) { rows.push_back(std::move(row)); });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].from_store);
  EXPECT_EQ(rows[0].run.headline.zone_top, new_zone_top);
}

// A run taken from the store has the diagnosis of its stored document: its shape and verdicts.
TEST_F(ArchiveRunnerTest, AStoredRunKeepsItsDiagnosis) {
  const std::vector<std::string> files = {scratch_ / "w.pzd"};
  std::filesystem::copy_file(testing::SamplePath("2024-03-11.pzd"), files[0]);
  ResultsStore store(scratch_ / "results.sqlite");
  Archive first;
  Run(files, &store, first);
  ASSERT_TRUE(first.rows()[0].run.diagnosis.has_value());
  Archive second;
  EXPECT_EQ(Run(files, &store, second).from_store, 1u);
  const FileRun& stored = second.rows()[0].run;
  ASSERT_TRUE(stored.diagnosis.has_value());
  EXPECT_EQ(stored.diagnosis->shape_class, ShapeClass::kW);
  ASSERT_EQ(stored.diagnosis->verdicts.size(), 1u);
  EXPECT_EQ(stored.diagnosis->verdicts[0].code, "w-zone");
}

TEST_F(ArchiveRunnerTest, ACorruptStoreIsReportedAndEveryFileStillRuns) {
  WriteWholeFile(scratch_ / "results.sqlite", std::string(2048, '\x7f'));
  ResultsStore store(scratch_ / "results.sqlite");
  Archive archive;
  const ArchiveRunReport report =
      Run({BadFile("a.pzd", "1,5"), BadFile("b.pzd", "2,5")}, &store, archive);
  EXPECT_EQ(report.computed, 2u);
  EXPECT_NE(report.store_problem.find("is damaged or is not a database"), std::string::npos)
      << report.store_problem;
  EXPECT_EQ(archive.rows().size(), 2u);
}

TEST_F(ArchiveRunnerTest, RefreshRunsOnlyTheNewFilesOfTheFolder) {
  BadFile("a.pzd", "1,5");
  BadFile("b.PZD", "2,5");
  WriteWholeFile(scratch_ / "notes.txt", "not a probe file");
  Archive archive;
  Run(ProbeFilesInFolder(scratch_.path().string()), nullptr, archive);
  ASSERT_EQ(archive.rows().size(), 2u);

  BadFile("c.pzd", "3,5");
  const std::vector<std::string> fresh =
      archive.NewOrChanged(ProbeFilesInFolder(scratch_.path().string()));
  EXPECT_EQ(fresh, (std::vector<std::string>{scratch_ / "c.pzd"}));
  const ArchiveRunReport report = Run(fresh, nullptr, archive);
  EXPECT_EQ(report.computed, 1u);
  EXPECT_EQ(archive.rows().size(), 3u);
  EXPECT_TRUE(archive.NewOrChanged(ProbeFilesInFolder(scratch_.path().string())).empty());
}

TEST_F(ArchiveRunnerTest, ACancelLeavesTheFilesNotStarted) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(BadFile("f" + std::to_string(i) + ".pzd", "1,5"));
  std::atomic<bool> cancel{true};
  ArchiveRunSettings settings;
  settings.workers = 1;
  settings.cancel = &cancel;
  std::size_t delivered = 0;
  const ArchiveRunReport report =
      RunArchiveFiles(files, settings, [&](ArchiveRow&&) { ++delivered; });
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(report.cancelled, 6u);
}

}  // namespace
}  // namespace cz
