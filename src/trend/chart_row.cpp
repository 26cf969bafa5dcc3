#include "trend/chart_row.h"

#include <algorithm>
#include <iterator>

namespace cz {

ChartRow ChartRowOf(const ArchiveRow& row) {
  ChartRow chart_row;
  chart_row.path = row.run.path;
  chart_row.date = row.date;
  chart_row.dated_by_file_time = row.dated_by_file_time;
  chart_row.spans_time = !row.dated_by_file_time && !IsUndated(row);
  chart_row.outcome = row.run.outcome;
  chart_row.error = row.run.error;
  chart_row.warnings.reserve(row.run.warnings.size());
  for (const ShownWarning& warning : row.run.warnings) chart_row.warnings.push_back(warning.text);
  for (const TrendQuantityInfo& info : TrendQuantities()) {
    chart_row.values[static_cast<std::size_t>(info.quantity)] = PointValueOf(row, info.quantity);
  }
  chart_row.marked = IsMarked(row);
  chart_row.shape_band = ShapeBandClassOf(row);
  if (row.run.diagnosis) chart_row.shape = row.run.diagnosis->shape_class;
  return chart_row;
}

std::vector<ChartRow> ChartRowsOf(const std::vector<ArchiveRow>& rows) {
  std::vector<ChartRow> chart_rows;
  chart_rows.reserve(rows.size());
  for (const ArchiveRow& row : rows) chart_rows.push_back(ChartRowOf(row));
  return chart_rows;
}

bool ChartRowBefore(const ChartRow& a, const ChartRow& b) {
  if (a.date != b.date) return a.date < b.date;
  return a.path < b.path;
}

void MergeChartRows(std::vector<ChartRow>& rows, std::vector<ChartRow> added) {
  std::stable_sort(added.begin(), added.end(), ChartRowBefore);
  std::vector<ChartRow> merged;
  merged.reserve(rows.size() + added.size());
  std::merge(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
             std::back_inserter(merged), ChartRowBefore);
  rows = std::move(merged);
}

}  // namespace cz
