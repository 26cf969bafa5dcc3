// The archive table sorted by its date column gives the order the plain comparison of the sort
// values gives: dates out of order, several rows of one date, a date that is no number, both
// ways.

#include "app/archive/archive_table_model.h"

#include <cmath>
#include <vector>

#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cz
