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

}  // namespace

std::vector<double> RollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                  double half_width) {
  const std::size_t count = std::min(x.size(), y.size());
  std::vector<double> median(count);
  std::multiset<double> window;
  std::size_t begin = 0;  // the first point in the window
  std::size_t end = 0;    // the first point after it
  for (std::size_t i = 0; i < count; ++i) {
    while (end < count && x[end] <= x[i] + half_width) window.insert(y[end++]);
    while (x[begin] < x[i] - half_width) window.erase(window.find(y[begin++]));
    auto middle = window.begin();
    std::advance(middle, static_cast<std::ptrdiff_t>((window.size() - 1) / 2));
    median[i] = MedianOf(window, middle);
  }
  return median;
}

}  // namespace cz
