// The archive table sorted by its date column gives the order the plain comparison of the sort
// values gives: dates out of order, several rows of one date, a date that is no number, both
// ways.

#include "app/archive/archive_table_model.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include "archive/archive.h"
#include "support/archive_rows.h"

namespace cz {
namespace {

std::vector<int> SourceRowsOf(const QSortFilterProxyModel& proxy) {
  std::vector<int> rows;
  for (int i = 0; i < proxy.rowCount(); ++i)
    rows.push_back(proxy.mapToSource(proxy.index(i, 0)).row());
  return rows;
}

TEST(ArchiveTableModelTest, TheDateColumnSortsAsItsSortValuesCompare) {
  const std::vector<double> dates = {45238.25, 45236.5,  45237.0, 45236.5, std::nan(""),
                                     45230.0,  45238.25, 45236.5, 0.0,     45231.75};
  std::vector<ArchiveRow> rows;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    rows.push_back(testing::MadeRow("f" + std::to_string(i) + ".pzd", dates[i], {}));
  }
  ArchiveTableModel model;
  model.SetRows(&rows);
  OutcomeFilterModel table;
  table.setSourceModel(&model);
  QSortFilterProxyModel plain;  // the sort values compared as values
  plain.setSortRole(ArchiveTableModel::kSortRole);
  plain.setSourceModel(&model);
  const std::vector<int> unsorted = SourceRowsOf(table);
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    table.sort(ArchiveTableModel::kDateColumn, order);
    plain.sort(ArchiveTableModel::kDateColumn, order);
    EXPECT_EQ(SourceRowsOf(table), SourceRowsOf(plain)) << order;
    EXPECT_NE(SourceRowsOf(table), unsorted) << order;
  }
}

// What the table shows, line by line: every column's text and the row's path.
std::vector<std::string> LinesOf(const QSortFilterProxyModel& proxy) {
  std::vector<std::string> lines;
  for (int i = 0; i < proxy.rowCount(); ++i) {
    std::string line;
    for (int c = 0; c < proxy.columnCount(); ++c) {
      line += proxy.index(i, c).data().toString().toStdString() + "|";
    }
    lines.push_back(line + proxy.index(i, 0).data(Qt::ToolTipRole).toString().toStdString());
  }
  return lines;
}

// Batches of a run's rows as they come: dates out of order within and across batches, flat
// zones, failures and warnings; `repeat` gives one file the date of another.
std::vector<std::vector<ArchiveRow>> Batches(bool repeat) {
  std::vector<std::vector<ArchiveRow>> batches(4);
  for (int i = 0; i < 40; ++i) {
    const double date = 45000.0 + (i * 17 % 40) / 24.0;  // hours out of order
    const Outcome outcome = i % 7 == 3   ? Outcome::kError
                            : i % 5 == 1 ? Outcome::kWarning
                                         : Outcome::kOk;
    const int windows = i % 6 == 2 ? -1 : i % 4;  // -1: a flat zone
    const HeadlineResults headline = {
        10.0 + i * 0.25, 24.9,      14.9 - i * 0.25, windows, 3.5 * windows, 9.9, 21.6,
        2300.0 + i,      4500.0 - i};
    batches[static_cast<std::size_t>(i * 3 % 4)].push_back(testing::MadeRow(
        "f" + std::to_string(i) + ".pzd", repeat && i == 9 ? 45000.0 : date, headline, outcome));
  }
  return batches;
}

// The table as the archive window has it: its rows through the outcome filter, sorted by date.
struct SortedTable {
  SortedTable(const std::vector<ArchiveRow>* rows, Qt::SortOrder order,
              std::optional<Outcome> outcome) {
    model.SetRows(rows);
    filter.setSourceModel(&model);
    filter.SetOutcome(outcome);
    filter.sort(ArchiveTableModel::kDateColumn, order);
  }
  ArchiveTableModel model;
  OutcomeFilterModel filter;
};

// The table built batch by batch, as during a run, shows what the table built at once shows:
// the same lines in the same order, sorted by date either way and filtered by outcome.
TEST(ArchiveTableModelTest, RowsAddedInBatchesShowAsTheRowsGivenAtOnce) {
  struct Case {
    Qt::SortOrder order;
    std::optional<Outcome> outcome;
    bool repeat;  // two files of one date: the rows shown anew
  };
  const Case cases[] = {{Qt::AscendingOrder, std::nullopt, false},
                        {Qt::DescendingOrder, std::nullopt, false},
                        {Qt::AscendingOrder, Outcome::kOk, false},
                        {Qt::DescendingOrder, Outcome::kError, false},
                        {Qt::AscendingOrder, std::nullopt, true}};
  for (const Case& c : cases) {
    std::vector<ArchiveRow> all;
    std::vector<ArchiveRow> added;
    SortedTable table(&added, c.order, c.outcome);
    for (std::vector<ArchiveRow>& batch : Batches(c.repeat)) {
      MergeRows(all, batch);
      table.model.AddRows(added, std::move(batch));
    }
    const SortedTable whole(&all, c.order, c.outcome);
    ASSERT_GT(whole.filter.rowCount(), 3);
    EXPECT_EQ(LinesOf(table.filter), LinesOf(whole.filter)) << c.order << " " << c.repeat;
    ASSERT_EQ(added.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(added[i].run.path, all[i].run.path);
  }
}

}  // namespace
}  // namespace cz
