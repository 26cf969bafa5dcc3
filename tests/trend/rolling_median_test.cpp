#include "trend/rolling_median.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace cz {
namespace {

TEST(RollingMedian, AnOutlierDropsOutAndAStepStaysSharp) {
  const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<double> y = {1, 1, 1, 9, 1, 1, 5, 5, 5, 5};
  const std::vector<double> median = RollingMedian(x, y, 1);
  EXPECT_EQ(median, (std::vector<double>{1, 1, 1, 1, 1, 1, 5, 5, 5, 5}));
}

TEST(RollingMedian, TheWindowIsByTimeAndAnEvenCountTakesTheMiddleTwo) {
  // A gap in time: the points after it see only each other.
  const std::vector<double> x = {0, 1, 2, 50, 51};
  const std::vector<double> y = {4, 2, 6, 10, 20};
  EXPECT_EQ(RollingMedian(x, y, 1.5), (std::vector<double>{3, 4, 4, 15, 15}));
  EXPECT_EQ(RollingMedian(x, y, 0), y);
  EXPECT_TRUE(RollingMedian({}, {}, 1).empty());
}

// A line whose last points changed or grew: the medians kept from before and those computed
// anew are the medians of the whole line, for windows of a few points, of many and of none.
TEST(RollingMedian, ALineChangedAtItsEndGetsTheMediansOfTheWholeLine) {
  struct Case {
    std::size_t before;
    std::size_t after;
    std::size_t unchanged;
    double half_width;
  };
  const Case cases[] = {{300, 400, 300, 7.5}, {300, 400, 280, 7.5}, {300, 300, 150, 40},
                        {300, 400, 300, 0},   {300, 400, 0, 3},     {300, 310, 300, 1000}};
  for (const Case& c : cases) {
    // Unevenly spaced times, some shared by two points; values that differ after the change.
    const auto time = [](std::size_t i) { return std::floor(static_cast<double>(i) * 0.7); };
    std::vector<double> x;
    std::vector<double> y_before;
    std::vector<double> y_after;
    for (std::size_t i = 0; i < c.after; ++i) {
      x.push_back(time(i));
      y_before.push_back(static_cast<double>((i * 37) % 11));
      y_after.push_back(i < c.unchanged ? y_before.back() : static_cast<double>((i * 13) % 17));
    }
    const std::vector<double> x_before(x.begin(),
                                       x.begin() + static_cast<std::ptrdiff_t>(c.before));
    y_before.resize(c.before);
    std::vector<double> median = RollingMedian(x_before, y_before, c.half_width);
    const std::size_t from = UpdateRollingMedian(x, y_after, c.half_width, median, c.unchanged);
    EXPECT_EQ(median, RollingMedian(x, y_after, c.half_width))
        << c.unchanged << " " << c.half_width;
    EXPECT_LE(from, c.unchanged);
    // Only the medians whose window reaches the changed points are made anew.
    if (c.unchanged > 0 && c.half_width < 10) {
      EXPECT_GT(from + 3 * static_cast<std::size_t>(c.half_width + 2), c.unchanged);
    }
  }
}

}  // namespace
}  // namespace cz
