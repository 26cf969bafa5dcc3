// The radial lines of the section: distance from the axis (mm) at a depth (mm).
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "draw/rysunek.h"

namespace cz {
namespace {

struct RadialCase {
  int line;
  double depth_mm;
  double radius_mm;
};

TEST(Funkcja, ExactValuesAtTheBandEdges) {
  const std::vector<RadialCase> cases = {
      {9, 2295, 3650},                               // throat to shaft: the throat wall
      {9, 21000, 5450},                              // belly
      {9, 25600, 4875},                              // hearth at the tuyere level
      {9, 25500, 4875},                              // hearth above it
      {9, 25600.001, 0},                             // below the tuyere level every line is 0
      {5, 30000, 0},         {2, 2295, 486.6},       // the shaft lines start at (K - 1) x 486.6 mm
      {8, 2295, 7 * 486.6},  {8, 25600, 7 * 650.0},  // and end in the hearth at (K - 1) x 650 mm
      {4, 25500, 3 * 650.0},
  };
  for (const RadialCase& c : cases) {
    EXPECT_DOUBLE_EQ(piec::funkcja(c.line, c.depth_mm), c.radius_mm)
        << "K " << c.line << " at " << c.depth_mm;
  }
}

TEST(Funkcja, BellyBandPutsTheLinesEvenlyApart) {
  for (int k = 2; k <= 8; ++k) {
    for (double depth : {20595.001, 21595.0, 22595.0}) {
      EXPECT_NEAR(piec::funkcja(k, depth), (k - 1) * 726.6, 1e-9) << k << " " << depth;
    }
  }
}

// The ten-digit divisors are not the exact fractions 61/6 and 114.76/23: the wall reaches the
// belly and the hearth a hair short.
TEST(Funkcja, WallDivisorsAreTheTenDigitDecimals) {
  const double belly_shortfall = 5450 - piec::funkcja(9, 20595);
  EXPECT_GT(belly_shortfall, 5.8e-7);
  EXPECT_LT(belly_shortfall, 6.0e-7);
  const double hearth_shortfall = 4875 - piec::funkcja(9, 25464);
  EXPECT_GT(hearth_shortfall, 3.0e-8);
  EXPECT_LT(hearth_shortfall, 6.0e-8);
}

TEST(Funkcja, ShaftLinesContinueUpIntoTheThroat) {
  EXPECT_NEAR(piec::funkcja(9, 0), 3424.26, 0.01);
  for (int k = 2; k <= 9; ++k) {
    EXPECT_LT(piec::funkcja(k, 0), 3650) << k;  // inside the throat's drawn wall
    EXPECT_GT(piec::funkcja(k, 0), piec::funkcja(k - 1, 0)) << k;
  }
}

TEST(Funkcja, AxisAndLinesOutsideOneToNineAreZero) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (double depth : {-5000.0, 0.0, 2295.0, 12000.0, 21000.0, 24000.0, 25600.0, kNaN}) {
    EXPECT_EQ(piec::funkcja(1, depth), 0.0) << depth;
    EXPECT_EQ(piec::funkcja(0, depth), 0.0) << depth;
    EXPECT_EQ(piec::funkcja(10, depth), 0.0) << depth;
    EXPECT_EQ(piec::funkcja(-3, depth), 0.0) << depth;
  }
  EXPECT_EQ(piec::funkcja(9, kNaN), 0.0);
  EXPECT_EQ(piec::funkcja(5, kNaN), 0.0);
}

TEST(Funkcja, BoshLinesNarrowTowardTheHearth) {
  // Halfway down the bosh the wall is halfway between belly and hearth.
  EXPECT_NEAR(piec::funkcja(9, (22595 + 25464) / 2.0), (5450 + 4875) / 2.0, 1e-6);
  for (int k = 2; k <= 8; ++k) {
    EXPECT_NEAR(piec::funkcja(k, 25464), (k - 1) * 650.0, 1e-6) << k;
  }
}

}  // namespace
}  // namespace cz
