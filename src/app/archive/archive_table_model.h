#pragma once
// The rows of an archive as a table for the archive window: one line per file, the summary's
// columns (the zone's shape class and the verdict codes of its diagnosis last), numbers as the
// results text writes them, sortable by their values; filtered by outcome and by verdict.

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include "archive/archive_row.h"

namespace cz {

class ArchiveTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The value a column sorts by (numbers, dates), apart from the text it shows.
  static constexpr int kSortRole = Qt::UserRole;
  // The outcome of the row, as an int of Outcome.
  static constexpr int kOutcomeRole = Qt::UserRole + 1;
  // The verdict codes of the row's diagnosis, a QStringList (empty without a diagnosis).
  static constexpr int kVerdictsRole = Qt::UserRole + 2;
  // The column of the data date, by which the table is sorted when it opens.
  static constexpr int kDateColumn = 1;

  explicit ArchiveTableModel(QObject* parent = nullptr);

  // Shows the rows anew (the rows live as long as the model uses them).
  void SetRows(const std::vector<ArchiveRow>* rows);
  // Merges `added` into `rows` (the rows given to SetRows) as MergeRows does. When every date
  // is a number and no two rows share one, the date order is strict and the new rows are
  // announced where they land, so that a view sorted by date places only them; else the rows
  // are shown anew.
  void AddRows(std::vector<ArchiveRow>& rows, std::vector<ArchiveRow> added);
  // The date of a row (days since 1899-12-30): what its date column sorts by.
  double DateOf(int row) const { return (*rows_)[static_cast<std::size_t>(row)].date; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QVariant Display(const ArchiveRow& row, int column) const;
  QVariant SortValue(const ArchiveRow& row, int column) const;

  const std::vector<ArchiveRow>* rows_ = nullptr;
};

// The table's rows of one outcome (or all), sorted by the values of a column.
class OutcomeFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit OutcomeFilterModel(QObject* parent = nullptr);
  void SetOutcome(std::optional<Outcome> outcome);
  // Only the rows with this verdict code; every row for an empty code.
  void SetVerdict(const QString& code);

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  // The date column compares the rows' dates as numbers, as their sort values compare, without
  // making a value of each row for each comparison; the other columns compare sort values.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  std::optional<Outcome> outcome_;
  QString verdict_;
};

}  // namespace cz
