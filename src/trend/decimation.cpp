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

}  // namespace

std::vector<std::size_t> DecimatedIndices(const std::vector<double>& x,
                                          const std::vector<double>& y, double first, double last,
                                          int columns) {
  const std::size_t count = std::min(x.size(), y.size());
  const auto begin = static_cast<std::size_t>(
      std::lower_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count), first) -
      x.begin());
  const auto end = static_cast<std::size_t>(
      std::upper_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count), last) -
      x.begin());
  std::vector<std::size_t> kept;
  if (begin > 0) kept.push_back(begin - 1);
  const bool few = columns <= 0 || !(last > first) ||
                   end - begin <= kPointsPerColumn * static_cast<std::size_t>(columns);
  if (few) {
    for (std::size_t i = begin; i < end; ++i) kept.push_back(i);
  } else {
    const double per_column = static_cast<double>(columns) / (last - first);
    std::size_t column_begin = begin;
    while (column_begin < end) {
      const double column = std::floor((x[column_begin] - first) * per_column);
      std::size_t column_end = column_begin + 1;
      while (column_end < end && std::floor((x[column_end] - first) * per_column) == column) {
        ++column_end;
      }
      KeepExtremes(y, column_begin, column_end, kept);
      column_begin = column_end;
    }
  }
  if (end < count) kept.push_back(end);
  return kept;
}

}  // namespace cz
