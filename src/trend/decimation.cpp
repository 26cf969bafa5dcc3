#include "trend/decimation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cz {
namespace {

// Up to this many points per column every point is drawn.
constexpr std::size_t kPointsPerColumn = 4;

// The first, lowest, highest and last point of points `begin` to `end` (not included).
void KeepExtremes(const std::vector<double>& y, std::size_t begin, std::size_t end,
                  std::vector<std::size_t>& kept) {
  std::size_t lowest = begin;
  std::size_t highest = begin;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (y[i] < y[lowest]) lowest = i;
    if (y[i] > y[highest]) highest = i;
  }
  const std::array<std::size_t, 4> chosen = {begin, std::min(lowest, highest),
                                             std::max(lowest, highest), end - 1};
  for (const std::size_t index : chosen) {
    if (kept.empty() || kept.back() < index) kept.push_back(index);
  }
}

// The pixel column of abscissa `x` (columns per unit of x: `per_column`).
double ColumnOf(double x, double first, double per_column) {
  return std::floor((x - first) * per_column);
}

// The extremes of each column of points `begin` to `end` (not included), a column starting at
// `begin`.
void KeepColumns(const std::vector<double>& x, const std::vector<double>& y, double first,
                 double per_column, std::size_t begin, std::size_t end,
                 std::vector<std::size_t>& kept) {
  std::size_t column_begin = begin;
  while (column_begin < end) {
    const double column = ColumnOf(x[column_begin], first, per_column);
    std::size_t column_end = column_begin + 1;
    while (column_end < end && ColumnOf(x[column_end], first, per_column) == column) {
      ++column_end;
    }
    KeepExtremes(y, column_begin, column_end, kept);
    column_begin = column_end;
  }
}

// The first point of the column that holds point `point`, from `begin` on (x ascending).
std::size_t ColumnStart(const std::vector<double>& x, double first, double per_column,
                        std::size_t begin, std::size_t point) {
  const double column = ColumnOf(x[point], first, per_column);
  const auto start =
      std::partition_point(x.begin() + static_cast<std::ptrdiff_t>(begin),
                           x.begin() + static_cast<std::ptrdiff_t>(point),
                           [&](double at) { return ColumnOf(at, first, per_column) < column; });
  return static_cast<std::size_t>(start - x.begin());
}

}  // namespace

std::vector<std::size_t> DecimatedIndices(const std::vector<double>& x,
                                          const std::vector<double>& y, double first, double last,
                                          int columns) {
  return Decimate(x, y, first, last, columns).kept;
}

Decimation Decimate(const std::vector<double>& x, const std::vector<double>& y, double first,
                    double last, int columns, const Decimation* previous, std::size_t unchanged) {
  const std::size_t count = std::min(x.size(), y.size());
  const auto begin = static_cast<std::size_t>(
      std::lower_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count), first) -
      x.begin());
  const auto end = static_cast<std::size_t>(
      std::upper_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count), last) -
      x.begin());
  const bool few = columns <= 0 || !(last > first) ||
                   end - begin <= kPointsPerColumn * static_cast<std::size_t>(columns);
  Decimation decimation{first, last, columns, !few, {}};
  std::vector<std::size_t>& kept = decimation.kept;
  if (few) {
    if (begin > 0) kept.push_back(begin - 1);
    for (std::size_t i = begin; i < end; ++i) kept.push_back(i);
  } else {
    const double per_column = static_cast<double>(columns) / (last - first);
    // Points before `unchanged` are the same in both lines, and so are their columns and the
    // start of the range in view (it lies among them).
    const std::size_t same_in_view = std::min(unchanged, end);
    const bool reuse = previous != nullptr && previous->by_columns && previous->first == first &&
                       previous->last == last && previous->columns == columns &&
                       same_in_view > begin;
    std::size_t from = begin;
    if (reuse) {
      from = ColumnStart(x, first, per_column, begin, same_in_view - 1);
      kept.assign(previous->kept.begin(),
                  std::lower_bound(previous->kept.begin(), previous->kept.end(), from));
    } else if (begin > 0) {
      kept.push_back(begin - 1);
    }
    KeepColumns(x, y, first, per_column, from, end, kept);
  }
  if (end < count) kept.push_back(end);
  return decimation;
}

}  // namespace cz
