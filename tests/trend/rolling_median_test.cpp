#include "trend/rolling_median.h"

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

}  // namespace
}  // namespace cz
