#pragma once
// One file of an archive as the trend chart keeps it: its place on the time axis, the values of
// its points, its marks and the texts of its tooltips. Not the run's results: a row of the
// window's table is about a kilobyte, and a decade of hourly files would be copied whole.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_row.h"
#include "archive/trend_series.h"

namespace cz {

inline constexpr std::size_t kTrendQuantityCount =
    static_cast<std::size_t>(TrendQuantity::kWallDifference) + 1;

struct ChartRow {
  std::string path;
  double date = 0;                  // days since 1899-12-30: the data date, or the file's time
  bool dated_by_file_time = false;  // the file was not read, so the date is its modification
  bool spans_time = false;          // the date stretches the time axis (a data date)
  Outcome outcome = Outcome::kOk;
  std::string error;
  std::vector<std::string> warnings;                              // the warnings' texts, in order
  std::array<std::optional<double>, kTrendQuantityCount> values;  // PointValueOf, by quantity
  bool marked = false;                                            // IsMarked
  std::optional<ShapeClass> shape_band;  // ShapeBandClassOf: a square in the band
  std::optional<ShapeClass> shape;       // the diagnosis' zone shape, when there is one
};

ChartRow ChartRowOf(const ArchiveRow& row);
std::vector<ChartRow> ChartRowsOf(const std::vector<ArchiveRow>& rows);

// The value of a point of the quantity (PointValueOf of the row it was made from).
inline const std::optional<double>& PointValueOf(const ChartRow& row, TrendQuantity quantity) {
  return row.values[static_cast<std::size_t>(quantity)];
}

// RowBefore's order: by date, then by path.
bool ChartRowBefore(const ChartRow& a, const ChartRow& b);

// MergeRows for the chart's rows: the added ones (in any order) merged in, stably.
void MergeChartRows(std::vector<ChartRow>& rows, std::vector<ChartRow> added);

}  // namespace cz
