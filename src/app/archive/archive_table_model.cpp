/*
 * Turns a vector of archive rows, owned elsewhere, into a sortable and filterable Qt table. The
 * source model reads each cell from the row on demand, as text for display and as a plain value
 * for sorting, and offers the outcome and verdict codes through roles that do not depend on the
 * column. The proxy filters by those roles and sorts by the values. The model holds a pointer to
 * the rows, so a change to the vector has to be announced through SetRows or made through AddRows.
 */
#include "app/archive/archive_table_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/impossible_data_text.h"
#include "archive/archive.h"
#include "archive/trend_series.h"
#include "diagnosis/diagnosis.h"
#include "platform/iso_date_time.h"
#include "platform/number_format.h"
#include "run/run_message.h"

namespace cz {
namespace {

// The order is the order on screen and of kHeaders. The block from kZoneTop up to kShape is also
// what data() aligns to the right, so a new column of figures belongs inside it.
enum Column {
  kFile,
  kDate,
  kOutcome,
  kMessage,
  kZoneTop,
  kZoneFoot,
  kActiveHeight,
  kWindows,
  kWindowArea,
  kReserveAxis,
  kReserveWall,
  kFlameTemp,
  kHotMetal,
  kShape,
  kVerdicts,
  kColumnCount
};
// Callers outside this file sort by the public constant; the build stops if the enum moves away
// from it.
static_assert(kDate == ArchiveTableModel::kDateColumn);

// Indexed by Column. An entry too few would still compile and leave a null pointer for the last
// column.
const char* const kHeaders[kColumnCount] = {"File",
                                            "Data date",
                                            "Outcome",
                                            "Message",
                                            "Zone top (m)",
                                            "Zone foot (m)",
                                            "Active height (m)",
                                            "Coke windows",
                                            "Window area (m2)",
                                            "Reserve zone axis (m)",
                                            "Reserve zone wall (m)",
                                            "Flame temp. (degC)",
                                            "Hot metal (t/day)",
                                            "Zone shape",
                                            "Verdicts"};

// The verdict codes of a row's diagnosis; none for a run without one.
QStringList VerdictCodesOf(const FileRun& run) {
  QStringList codes;
  if (!run.diagnosis) return codes;
  for (const Verdict& v : run.diagnosis->verdicts) codes << QString::fromStdString(v.code);
  return codes;
}

// Empty for a run without a diagnosis.
QString ShapeOf(const FileRun& run) {
  return run.diagnosis ? QString::fromUtf8(ShapeClassName(run.diagnosis->shape_class)) : QString();
}

// The figure of a column and the decimals the results text writes it with.
std::optional<std::pair<double, int>> FigureOf(const HeadlineResults& h, int column) {
  // Text columns and the coke window count give nullopt; Display and SortValue deal with those
  // before they ask here.
  switch (column) {
    case kZoneTop:
      return std::make_pair(h.zone_top, 2);
    case kZoneFoot:
      return std::make_pair(h.zone_foot, 2);
    case kActiveHeight:
      return std::make_pair(h.active_height, 2);
    case kWindowArea:
      return std::make_pair(h.window_area_total, 2);
    case kReserveAxis:
      return std::make_pair(h.reserve_zone_axis, 2);
    case kReserveWall:
      return std::make_pair(h.reserve_zone_wall, 2);
    case kFlameTemp:
      return std::make_pair(h.flame_temp, 0);
    case kHotMetal:
      return std::make_pair(h.hot_metal_per_day, 0);
    default:
      return std::nullopt;
  }
}

// The run's message as the desktop program words it: impossible probe data end the file's run
// here, not the program.
QString MessageOf(const FileRun& run) {
  return QString::fromStdString(DesktopRunMessage(RunMessage(run)));
}

// Whether the rows' dates order them strictly: all numbers, no two the same.
bool DatesAreStrict(const std::vector<ArchiveRow>& rows, const std::vector<ArchiveRow>& added) {
  std::vector<double> dates;
  dates.reserve(rows.size() + added.size());
  for (const ArchiveRow& row : rows) dates.push_back(row.date);
  for (const ArchiveRow& row : added) dates.push_back(row.date);
  // NaN has to be ruled out before the sort, since it compares false with everything and std::sort
  // needs a consistent order.
  if (std::any_of(dates.begin(), dates.end(), [](double d) { return std::isnan(d); })) {
    return false;
  }
  std::sort(dates.begin(), dates.end());
  // After the sort equal dates are neighbours: shown 1 and 2 with an added 2 give 1, 2, 2, which
  // is not strict.
  return std::adjacent_find(dates.begin(), dates.end()) == dates.end();
}

}  // namespace

ArchiveTableModel::ArchiveTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ArchiveTableModel::SetRows(const std::vector<ArchiveRow>* rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

void ArchiveTableModel::AddRows(std::vector<ArchiveRow>& rows, std::vector<ArchiveRow> added) {
  if (added.empty()) return;
  // Rows that the model is not showing, or dates that leave ties or gaps in the order, cannot be
  // announced one place at a time: merge everything and reset.
  if (&rows != rows_ || !DatesAreStrict(rows, added)) {
    MergeRows(rows, std::move(added));
    SetRows(&rows);
    return;
  }
  // Strict dates: the merge's order is the dates' order. The new rows go in blocks, each block
  // the rows that land before the same shown row, so that a batch in date order is one insert.
  std::sort(added.begin(), added.end(),
            [](const ArchiveRow& a, const ArchiveRow& b) { return a.date < b.date; });
  // Counted against the rows as they stand before the first insertion; the loop below corrects for
  // what it has inserted itself.
  std::vector<std::size_t> before;  // the shown rows before each new row
  before.reserve(added.size());
  for (const ArchiveRow& row : added) {
    // The binary search relies on the shown rows being in date order already.
    const auto place =
        std::upper_bound(rows.begin(), rows.end(), row.date,
                         [](double date, const ArchiveRow& r) { return date < r.date; });
    before.push_back(static_cast<std::size_t>(place - rows.begin()));
  }
  for (std::size_t first = 0; first < added.size();) {
    // Shown dates 1, 5, 9 and new dates 2, 3, 7 give before = 1, 1, 2. The first block, 2 and 3,
    // goes in at 1 + 0 = 1; the second, 7, at 2 + 2 = 4, which yields 1, 2, 3, 5, 7, 9.
    std::size_t end = first + 1;
    while (end < added.size() && before[end] == before[first]) ++end;
    const std::size_t at = before[first] + first;  // the new rows of earlier blocks are in
    // Qt wants the first and last new row, both inclusive, and wants to hear of them before the
    // vector changes. Two rows at 1 are announced as 1 to 2.
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + end - first - 1));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
                std::make_move_iterator(added.begin() + static_cast<std::ptrdiff_t>(first)),
                std::make_move_iterator(added.begin() + static_cast<std::ptrdiff_t>(end)));
    endInsertRows();
    first = end;
  }
}

int ArchiveTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() || rows_ == nullptr ? 0 : static_cast<int>(rows_->size());
}

int ArchiveTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

// The text of a cell. Figures and window counts of a run that did not complete stay empty, while
// its file, date, outcome and message still show.
QVariant ArchiveTableModel::Display(const ArchiveRow& row, int column) const {
  const FileRun& run = row.run;
  switch (column) {
    case kFile:
      return QString::fromStdString(FileNameOfRow(row));
    case kDate:
      if (IsUndated(row)) return QString();
      return QString::fromStdString(FormatIsoDateTime(row.date)) +
             (row.dated_by_file_time ? QStringLiteral(" (file time)") : QString());
    case kOutcome:
      return QString::fromUtf8(OutcomeName(run.outcome));
    case kMessage:
      return MessageOf(run);
    case kShape:
      return ShapeOf(run);
    case kVerdicts:
      return VerdictCodesOf(run).join(QStringLiteral(", "));
    case kWindows:
      // A flat zone has no coke window: an empty cell, never -1.
      if (!run.completed || IsFlatZone(run.headline)) return QString();
      return run.headline.coke_window_count;
    default:
      break;
  }
  const auto figure = FigureOf(run.headline, column);
  if (!run.completed || !figure) return QString();
  return QString::fromStdString(FormatFixed(figure->first, 6, figure->second, {}));
}

// Follows Display case by case, but returns numbers as numbers, so that 10 sorts after 9, and
// gives empty cells a value to sort by.
QVariant ArchiveTableModel::SortValue(const ArchiveRow& row, int column) const {
  switch (column) {
    case kFile:
      return QString::fromStdString(FileNameOfRow(row));
    case kDate:
      return row.date;
    case kOutcome:
      return static_cast<int>(row.run.outcome);
    case kMessage:
      return MessageOf(row.run);
    case kShape:
      return ShapeOf(row.run);
    case kVerdicts:
      return VerdictCodesOf(row.run).join(QStringLiteral(", "));
    case kWindows:
      // The cell is empty here; -1 places it below a true count of 0.
      if (!row.run.completed || IsFlatZone(row.run.headline)) return -1;
      return row.run.headline.coke_window_count;
    default:
      break;
  }
  const auto figure = FigureOf(row.run.headline, column);
  // Missing figures gather below all real ones, and NaN is kept out of the comparisons, where it
  // would have no fixed place.
  if (!row.run.completed || !figure || std::isnan(figure->first)) return -HUGE_VAL;
  return figure->first;
}

QVariant ArchiveTableModel::data(const QModelIndex& index, int role) const {
  // Views may ask before SetRows has been called or with an index beyond the rows.
  if (rows_ == nullptr || !index.isValid() || index.row() >= rowCount()) return {};
  const ArchiveRow& row = (*rows_)[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return Display(row, index.column());
    case kSortRole:
      return SortValue(row, index.column());
    case kOutcomeRole:
      return static_cast<int>(row.run.outcome);
    case kVerdictsRole:
      return VerdictCodesOf(row.run);
    case Qt::ToolTipRole:
      // The full path and the whole message, whichever column the pointer is on, since cells may
      // cut them short.
      return QString::fromStdString(row.run.path) + QLatin1Char('\n') + MessageOf(row.run);
    case Qt::TextAlignmentRole:
      return index.column() >= kZoneTop && index.column() < kShape
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ArchiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= kColumnCount) {
    // The base class supplies the row numbers of the vertical header and the defaults of the other
    // roles.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return QString::fromUtf8(kHeaders[section]);
}

OutcomeFilterModel::OutcomeFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // Without this the proxy would compare the displayed text.
  setSortRole(ArchiveTableModel::kSortRole);
}

void OutcomeFilterModel::SetOutcome(std::optional<Outcome> outcome) {
  outcome_ = outcome;
  invalidateFilter();
}

void OutcomeFilterModel::SetVerdict(const QString& code) {
  verdict_ = code;
  invalidateFilter();
}

bool OutcomeFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  // Column 0 will do, as both roles answer for the whole row. A row has to pass the outcome and
  // the verdict filter together.
  const QModelIndex index = sourceModel()->index(source_row, 0, source_parent);
  if (outcome_ &&
      index.data(ArchiveTableModel::kOutcomeRole).toInt() != static_cast<int>(*outcome_)) {
    return false;
  }
  return verdict_.isEmpty() ||
         index.data(ArchiveTableModel::kVerdictsRole).toStringList().contains(verdict_);
}

bool OutcomeFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto* model = qobject_cast<const ArchiveTableModel*>(sourceModel());
  // The shortcut holds only for the archive model sorted by its sort role; any other source, role
  // or column goes through the general comparison.
  if (model != nullptr && sortRole() == ArchiveTableModel::kSortRole && left.column() == kDate &&
      right.column() == kDate) {
    return model->DateOf(left.row()) < model->DateOf(right.row());
  }
  return QSortFilterProxyModel::lessThan(left, right);
}

}  // namespace cz
