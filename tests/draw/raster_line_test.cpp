#include "draw/raster_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace cz {
namespace {

using Pixel = std::pair<int, int>;
using Pixels = std::vector<Pixel>;

const QRect kUnbounded(QPoint(-100000, -100000), QPoint(100000, 100000));

Pixels LinePixels(QPoint from, QPoint to, const QRect& bounds = kUnbounded) {
  Pixels pixels;
  ForEachLinePixel(from, to, bounds, [&](int x, int y) { pixels.emplace_back(x, y); });
  return pixels;
}

std::set<Pixel> AsSet(const Pixels& pixels) { return {pixels.begin(), pixels.end()}; }

struct HandLine {
  QPoint from;
  QPoint to;
  Pixels expected;
};

// Worked by hand from the rule: the exact coordinate on the segment, rounded to nearest; a tie
// in an x-major line goes down, in a y-major line toward the upper end's x.
TEST(RasterLine, PixelsFollowTheRoundingRule) {
  const std::vector<HandLine> cases = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // horizontal, end left out
      {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},  // ties at x 1, 3 go down
      {{4, 2}, {0, 0}, {{3, 2}, {2, 1}, {1, 1}, {4, 2}}},  // same pixels drawn back
      {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},  // ties toward the top's x
      {{2, 4}, {0, 0}, {{0, 1}, {1, 2}, {1, 3}, {2, 4}}},  // same, drawn upward
      {{4, 0}, {2, 4}, {{4, 0}, {4, 1}, {3, 2}, {3, 3}}},  // the mirror image of the above
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},          // diagonal
      {{5, 9}, {5, 6}, {{5, 9}, {5, 8}, {5, 7}}},          // vertical, upward
  };
  for (const HandLine& line : cases) {
    EXPECT_EQ(AsSet(LinePixels(line.from, line.to)), AsSet(line.expected))
        << "(" << line.from.x() << "," << line.from.y() << ")->(" << line.to.x() << ","
        << line.to.y() << ")";
  }
}

TEST(RasterLine, ZeroLengthLineDrawsNothing) { EXPECT_TRUE(LinePixels({3, 3}, {3, 3}).empty()); }

class RandomSegments : public ::testing::Test {
 protected:
  std::vector<std::pair<QPoint, QPoint>> Segments() {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-60, 60);
    std::vector<std::pair<QPoint, QPoint>> segments;
    for (int i = 0; i < 4000; ++i) {
      segments.push_back(
          {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}});
    }
    return segments;
  }
};

TEST_F(RandomSegments, MirrorImageOfALineIsTheLineOfTheMirrorImage) {
  const int axis = 7;
  const auto mirror = [&](QPoint p) { return QPoint(2 * axis - p.x(), p.y()); };
  for (const auto& [from, to] : Segments()) {
    std::set<Pixel> mirrored;
    for (const auto& [x, y] : LinePixels(from, to)) mirrored.emplace(2 * axis - x, y);
    ASSERT_EQ(AsSet(LinePixels(mirror(from), mirror(to))), mirrored);
  }
}

TEST_F(RandomSegments, DrawingBackwardsGivesTheSameLine) {
  for (const auto& [from, to] : Segments()) {
    if (from == to) continue;
    std::set<Pixel> forward = AsSet(LinePixels(from, to));
    forward.emplace(to.x(), to.y());
    std::set<Pixel> backward = AsSet(LinePixels(to, from));
    backward.emplace(from.x(), from.y());
    ASSERT_EQ(forward, backward);
  }
}

TEST_F(RandomSegments, LineIsAnEightConnectedChainOfOnePixelPerStep) {
  for (const auto& [from, to] : Segments()) {
    Pixels pixels = LinePixels(from, to);
    pixels.emplace_back(to.x(), to.y());
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    ASSERT_EQ(AsSet(pixels).size(), static_cast<size_t>(steps) + 1);
    std::sort(pixels.begin(), pixels.end(), [&](const Pixel& a, const Pixel& b) {
      return std::abs(a.first - from.x()) + std::abs(a.second - from.y()) <
             std::abs(b.first - from.x()) + std::abs(b.second - from.y());
    });
    for (size_t i = 1; i < pixels.size(); ++i) {
      ASSERT_LE(std::abs(pixels[i].first - pixels[i - 1].first), 1);
      ASSERT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1);
    }
  }
}

TEST(RasterLine, ClippingKeepsTheExactPixelsInside) {
  const QRect image(0, 0, 100, 100);
  const std::vector<std::pair<QPoint, QPoint>> lines = {
      {{-3000, -1100}, {5000, 1900}}, {{50, -7000}, {20, 9000}}, {{150, 120}, {-40, 3}}};
  for (const auto& [from, to] : lines) {
    std::set<Pixel> inside;
    for (const auto& [x, y] : LinePixels(from, to)) {
      if (image.contains(x, y)) inside.emplace(x, y);
    }
    std::set<Pixel> clipped;
    for (const auto& [x, y] : LinePixels(from, to, image)) {
      if (image.contains(x, y)) clipped.emplace(x, y);
    }
    EXPECT_FALSE(inside.empty());
    EXPECT_EQ(clipped, inside);
  }
}

TEST(RasterLine, LineToAFarPointComputesOnlyTheColumnsInside) {
  // Slope 1/2 over two billion columns: y = x/2 rounded, ties down.
  const Pixels pixels = LinePixels({0, 0}, {2000000000, 1000000000}, QRect(0, 0, 8, 8));
  const Pixels expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}};
  EXPECT_EQ(pixels, expected);
}

TEST(RasterLine, ExtremeCoordinatesDoNotOverflow) {
  const QRect image(0, 0, 10, 10);
  const Pixels across = LinePixels({INT_MIN, 5}, {INT_MAX, 5}, image);
  EXPECT_EQ(across.size(), 10u);
  const Pixels down = LinePixels({3, INT_MIN}, {3, INT_MAX}, image);
  EXPECT_EQ(down.size(), 10u);
  const Pixels corner = LinePixels({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, image);
  ASSERT_EQ(corner.size(), 10u);
  for (const auto& [x, y] : corner) EXPECT_EQ(x, y);
}

}  // namespace
}  // namespace cz
