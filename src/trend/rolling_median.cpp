#include "trend/rolling_median.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

namespace cz {
namespace {

// The median of a window of values kept in order, with the iterator at its lower middle.
double MedianOf(const std::multiset<double>& window, std::multiset<double>::const_iterator middle) {
  if (window.size() % 2 == 1) return *middle;
  return (*middle + *std::next(middle)) / 2;
}

// The medians of points `from` to `count` (not included) into `median`; `window_begin` is the
// first point of the window of point `from` (x ascending).
void MediansFrom(const std::vector<double>& x, const std::vector<double>& y, double half_width,
                 std::size_t window_begin, std::size_t from, std::size_t count,
                 std::vector<double>& median) {
  std::multiset<double> window;
  std::size_t begin = window_begin;  // the first point in the window
  std::size_t end = window_begin;    // the first point after it
  for (std::size_t i = from; i < count; ++i) {
    while (end < count && x[end] <= x[i] + half_width) window.insert(y[end++]);
    while (x[begin] < x[i] - half_width) window.erase(window.find(y[begin++]));
    auto middle = window.begin();
    std::advance(middle, static_cast<std::ptrdiff_t>((window.size() - 1) / 2));
    median[i] = MedianOf(window, middle);
  }
}

}  // namespace

std::vector<double> RollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                  double half_width) {
  const std::size_t count = std::min(x.size(), y.size());
  std::vector<double> median(count);
  MediansFrom(x, y, half_width, 0, 0, count, median);
  return median;
}

std::size_t UpdateRollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                double half_width, std::vector<double>& median,
                                std::size_t unchanged) {
  const std::size_t count = std::min(x.size(), y.size());
  unchanged = std::min({unchanged, count, median.size()});
  median.resize(count);
  if (unchanged == 0) {
    MediansFrom(x, y, half_width, 0, 0, count, median);
    return 0;
  }
  // A window that ends before the last unchanged point holds unchanged points only.
  const double last_unchanged = x[unchanged - 1];
  const auto unchanged_end = x.begin() + static_cast<std::ptrdiff_t>(unchanged);
  const std::size_t from = static_cast<std::size_t>(
      std::partition_point(x.begin(), unchanged_end,
                           [&](double at) { return last_unchanged > at + half_width; }) -
      x.begin());
  // The first point of that point's window, as the rolling window would have reached it.
  const double window_start = x[from] - half_width;
  const std::size_t window_begin = static_cast<std::size_t>(
      std::partition_point(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(from),
                           [&](double at) { return at < window_start; }) -
      x.begin());
  MediansFrom(x, y, half_width, window_begin, from, count, median);
  return from;
}

}  // namespace cz
