#include "trend/decimation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cz {
namespace {

struct Line {
  std::vector<double> x;
  std::vector<double> y;
};

// `count` points a unit apart from 0, with values of the kind named.
Line MadeLine(std::size_t count, const std::string& kind) {
  Line line;
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 1);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i);
    double value = 0;
    if (kind == "noise") value = noise(random);
    if (kind == "sine") value = std::sin(t / 50);
    if (kind == "spikes") value = i % 997 == 500 ? 100.0 : (i % 1409 == 3 ? -100.0 : 1.0);
    if (kind == "flat") value = 12.5;
    if (kind == "steps") value = static_cast<double>(i / 333 % 4);
    line.x.push_back(t);
    line.y.push_back(value);
  }
  return line;
}

struct DecimationCase {
  std::size_t points;
  int columns;
  const char* kind;
  double first;  // the range drawn, as fractions of the line's length
  double last;
};

class DecimationTest : public ::testing::TestWithParam<DecimationCase> {};

// In every pixel column the drawn points reach the lowest and the highest value of all its
// points, so that no extreme is lost; and there are never many more points than columns.
TEST_P(DecimationTest, EveryColumnKeepsItsExtremesWithAFewPointsPerColumn) {
  const DecimationCase& c = GetParam();
  const Line line = MadeLine(c.points, c.kind);
  const double length = static_cast<double>(c.points);
  const double first = c.first * length;
  const double last = c.last * length;
  const std::vector<std::size_t> kept = DecimatedIndices(line.x, line.y, first, last, c.columns);
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end());
  EXPECT_LE(kept.size(), 4 * static_cast<std::size_t>(c.columns) + 2);

  const double per_column = c.columns / (last - first);
  const auto column_of = [&](std::size_t i) {
    return static_cast<long>(std::floor((line.x[i] - first) * per_column));
  };
  std::vector<double> low(static_cast<std::size_t>(c.columns) + 1, INFINITY);
  std::vector<double> high(low.size(), -INFINITY);
  std::vector<double> kept_low = low;
  std::vector<double> kept_high = high;
  for (std::size_t i = 0; i < c.points; ++i) {
    if (line.x[i] < first || line.x[i] > last) continue;
    const auto column = static_cast<std::size_t>(column_of(i));
    low[column] = std::min(low[column], line.y[i]);
    high[column] = std::max(high[column], line.y[i]);
  }
  for (const std::size_t i : kept) {
    if (line.x[i] < first || line.x[i] > last) continue;
    const auto column = static_cast<std::size_t>(column_of(i));
    kept_low[column] = std::min(kept_low[column], line.y[i]);
    kept_high[column] = std::max(kept_high[column], line.y[i]);
  }
  EXPECT_EQ(kept_low, low);
  EXPECT_EQ(kept_high, high);
  // The line runs on beyond both ends of the range where it has points there.
  if (first > 0) {
    EXPECT_LT(line.x[kept.front()], first);
  }
  if (last < length - 1) {
    EXPECT_GT(line.x[kept.back()], last);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, DecimationTest,
                         ::testing::Values(DecimationCase{100000, 1400, "noise", 0, 1},
                                           DecimationCase{100000, 1400, "spikes", 0, 1},
                                           DecimationCase{10000, 1400, "sine", 0, 1},
                                           DecimationCase{10000, 700, "steps", 0, 1},
                                           DecimationCase{10000, 300, "flat", 0, 1},
                                           DecimationCase{100000, 1400, "spikes", 0.3, 0.35},
                                           DecimationCase{100000, 1400, "noise", 0.9, 1.2},
                                           DecimationCase{1000, 1400, "noise", 0, 1},
                                           DecimationCase{7, 3, "spikes", 0, 1}));

struct GrowthCase {
  std::size_t before;     // points of the line last decimated
  std::size_t after;      // points of the line now
  std::size_t unchanged;  // the first points both share; the others are new values
  int columns;
  double first;  // the range drawn, as fractions of the line's length now
  double last;
};

class DecimationGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

// A line that changed only after its first points, decimated from its last decimation, keeps
// the same points as when it is decimated whole: over the same range and columns (only the
// columns from the last unchanged one in view are decimated anew) and over others (all are).
TEST_P(DecimationGrowthTest, ALineChangedAtItsEndKeepsThePointsOfAWholeDecimation) {
  const GrowthCase& c = GetParam();
  const Line before = MadeLine(c.before, "noise");
  Line after = MadeLine(c.after, "spikes");
  std::copy(before.y.begin(), before.y.begin() + static_cast<std::ptrdiff_t>(c.unchanged),
            after.y.begin());
  const double length = static_cast<double>(c.after);
  const double first = c.first * length;
  const double last = c.last * length;
  const Decimation previous = Decimate(before.x, before.y, first, last, c.columns);
  const Decimation whole = Decimate(after.x, after.y, first, last, c.columns);
  EXPECT_EQ(Decimate(after.x, after.y, first, last, c.columns, &previous, c.unchanged).kept,
            whole.kept);
  // Made over another range or width, the earlier decimation is of no use and is not used.
  const Decimation elsewhere = Decimate(before.x, before.y, first - 1, last, c.columns);
  EXPECT_EQ(Decimate(after.x, after.y, first, last, c.columns, &elsewhere, c.unchanged).kept,
            whole.kept);
  const Decimation narrower = Decimate(before.x, before.y, first, last, c.columns - 1);
  EXPECT_EQ(Decimate(after.x, after.y, first, last, c.columns, &narrower, c.unchanged).kept,
            whole.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DecimationGrowthTest,
    ::testing::Values(GrowthCase{20000, 22000, 20000, 400, 0, 1},      // new points at the end
                      GrowthCase{20000, 22000, 19950, 400, 0, 1},      // the last ones changed too
                      GrowthCase{20000, 20000, 10001, 400, 0, 1},      // changed from the middle
                      GrowthCase{20000, 22000, 0, 400, 0, 1},          // all of it new
                      GrowthCase{20000, 30000, 20000, 300, 0.2, 0.5},  // new points after the view
                      GrowthCase{20000, 30000, 20000, 300, 0.6, 0.9},  // before the view
                      GrowthCase{20000, 30000, 16000, 300, 0.5, 0.7},  // in the middle of it
                      GrowthCase{1000, 30000, 1000, 300, 0, 1},        // from few to many
                      GrowthCase{20000, 20100, 20000, 20000, 0, 1}));  // many to few

TEST(Decimation, FewPointsAreAllDrawn) {
  const Line line = MadeLine(1000, "noise");
  const std::vector<std::size_t> kept = DecimatedIndices(line.x, line.y, 0, 999, 1400);
  EXPECT_EQ(kept.size(), 1000u);
}

TEST(Decimation, ThousandsOfPointsDrawAsManyAsThePlotsColumnsAllow) {
  // Ten times the points, the same drawing: a few points per column either way.
  const Line small = MadeLine(10000, "noise");
  const Line large = MadeLine(100000, "noise");
  const std::size_t few = DecimatedIndices(small.x, small.y, 0, 9999, 1000).size();
  const std::size_t many = DecimatedIndices(large.x, large.y, 0, 99999, 1000).size();
  EXPECT_LE(many, 4002u);
  EXPECT_LE(few, 4002u);
}

TEST(Decimation, NoPointsOrNoRangeDrawsWhatThereIs) {
  EXPECT_TRUE(DecimatedIndices({}, {}, 0, 1, 100).empty());
  const Line line = MadeLine(50, "sine");
  EXPECT_EQ(DecimatedIndices(line.x, line.y, 10, 10, 0).size(), 3u);  // 9, 10 and 11
  // A range after every point: the last point, to run the line in from the left.
  EXPECT_EQ(DecimatedIndices(line.x, line.y, 100, 200, 100), std::vector<std::size_t>{49});
}

}  // namespace
}  // namespace cz
