#include "draw/pixel_mapping.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace cz {
namespace {

struct Rounding {
  long double offset;
  int pixels;
};

TEST(RoundToPixel, RoundsHalfToEven) {
  const std::vector<Rounding> cases = {
      {0.5L, 0},   {1.5L, 2},    {2.5L, 2},    {3.5L, 4},    {-0.5L, 0},    {-1.5L, -2},
      {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {65.77L, 66}, {-98.2L, -98}, {0.0L, 0},
  };
  for (const Rounding& c : cases) EXPECT_EQ(RoundToPixel(c.offset), c.pixels) << c.offset;
}

TEST(RoundToPixel, NonFiniteAndHugeOffsetsStayInsideTheLimit) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(RoundToPixel(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToPixel(kInf), kPixelOffsetLimit);
  EXPECT_EQ(RoundToPixel(-kInf), -kPixelOffsetLimit);
  EXPECT_EQ(RoundToPixel(1e300L), kPixelOffsetLimit);
  EXPECT_EQ(RoundToPixel(-1e300L), -kPixelOffsetLimit);
  EXPECT_EQ(RoundToPixel(kPixelOffsetLimit - 1.0L), kPixelOffsetLimit - 1);
}

}  // namespace
}  // namespace cz
