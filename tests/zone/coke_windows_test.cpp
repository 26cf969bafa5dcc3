// The coke windows: the ring of a depth, the number of layers, the layer thicknesses, the inward
// scan along the fitted softening line and the window areas, on states built by hand.
#include "zone/coke_windows.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/recording_ui.h"

namespace cz {
namespace {

using Levels = std::array<double, 8>;  // rings 1 to 8

constexpr double kTwoPi = 2.0 * std::numbers::pi;

class CokeWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
    state().data_lines[197] = 8.0;                                    // charges per hour
    for (std::size_t k = 1; k <= 8; ++k) state().ring_area[k] = 4.0;  // m2
  }

  // Drawn softening points at radii k × r8 / 8 on the line depth = slope × r + intercept.
  static void SetSofteningLine(double r8, double slope, double intercept) {
    CalcState& s = state();
    for (std::size_t k = 1; k <= 8; ++k) {
      s.softening_point_radius[k] = r8 * static_cast<double>(k) / 8.0;
      s.softening_point_depth[k] = slope * s.softening_point_radius[k] + intercept;
    }
  }

  static void SetSofteningLevels(const Levels& levels) {
    for (std::size_t k = 1; k <= 8; ++k) state().softening_level[k] = levels[k - 1];
  }

  // Coke flows (kg/h) that give these coke layers (m) with 8 charges/h over rings of 4 m2 at
  // 550 kg/m3: 17600 kg/h per m of layer, split unevenly between the two levels.
  static void SetCokeLayers(const Levels& coke_m) {
    for (std::size_t k = 1; k <= 8; ++k) {
      const double flow = 17600.0 * coke_m[k - 1];
      state().ring_coke_at_softening[k] = flow - 100.0;
      state().ring_coke_at_melting[k] = flow + 100.0;
    }
  }

  // Three windows on the line depth = 0.75 r + 14.953125 (18 m at r8 = 4.0625 m), where the
  // softening levels put depths (16, 17] in ring 7 (coke 0.1 m), (15, 16] in ring 6 (0.3 m) and
  // (17, 18] in ring 8 (0.2 m). Active height 17 - 13.25 = 3.75 m, 8 × 3.75 / 10 = 3 layers,
  // layer pairs 3.75 / 3 = 1.25 m.
  static void SetThreeWindowZone() {
    CalcState& s = state();
    SetSofteningLine(4.0625, 0.75, 14.953125);
    SetSofteningLevels({9, 10, 11, 12, 13, 15, 16, 17});
    const Levels melting = {13.25, 14, 15, 16, 17, 18, 19.5, 19};
    for (std::size_t k = 1; k <= 8; ++k) s.melting_level[k] = melting[k - 1];
    s.layer_descent = 10.0;  // m/h
    SetCokeLayers({0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0.1, 0.2});
  }
};

// --- The ring of a depth -------------------------------------------------------------------

struct RingCase {
  double depth;
  std::size_t ring;
};

// Levels 12 to 18 m at rings 2 to 8; ring k has a coke layer of k/10 m and a layer pair of k m.
// A depth equal to a level belongs to the ring nearer the axis.
TEST_F(CokeWindowsTest, DepthSelectsTheRingBetweenTwoLevels) {
  SetSofteningLevels({100, 12, 13, 14, 15, 16, 17, 18});  // level 1 is not used
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    s.coke_layer_thickness[k] = 0.1 * static_cast<double>(k);
    s.layer_pair_thickness[k] = static_cast<double>(k);
  }
  const double inf = std::numeric_limits<double>::infinity();
  const RingCase cases[] = {{-inf, 1}, {5.0, 1},  {12.0, 1}, {12.5, 2},   {13.0, 2},  {13.01, 3},
                            {17.0, 6}, {17.5, 7}, {18.0, 7}, {18.001, 8}, {1e300, 8}, {inf, 8}};
  for (const RingCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.depth);
    EXPECT_EQ(LayerPairAtDepth(c.depth), static_cast<double>(c.ring));
    EXPECT_EQ(CokeThicknessAtDepth(c.depth), s.coke_layer_thickness[c.ring]);
  }
}

// Levels that do not increase: several conditions hold and the lowest-numbered ring wins.
// At 4.5 m: ring 8 (4.5 > s8 = 0.5), ring 6 (4 < 4.5 <= 6) and ring 2 (1 < 4.5 <= 5) all hold.
TEST_F(CokeWindowsTest, LowestNumberedRingWhoseConditionHoldsWins) {
  SetSofteningLevels({0, 1, 5, 2, 3, 4, 6, 0.5});
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.layer_pair_thickness[k] = static_cast<double>(k);
  EXPECT_EQ(LayerPairAtDepth(4.5), 2.0);
  EXPECT_EQ(LayerPairAtDepth(5.5), 6.0);   // ring 8 and ring 6 hold
  EXPECT_EQ(LayerPairAtDepth(0.75), 1.0);  // ring 8 and ring 1 hold
}

TEST_F(CokeWindowsTest, DepthThatIsNotANumberIsAnInvalidOperation) {
  SetSofteningLevels({0, 1, 2, 3, 4, 5, 6, 7});
  try {
    LayerPairAtDepth(std::numeric_limits<double>::quiet_NaN());
    ADD_FAILURE() << "no error";
  } catch (const FloatingPointError& error) {
    EXPECT_STREQ(error.what(), kInvalidOperationText);
  }
}

// --- Height, count and layer thicknesses ---------------------------------------------------

// The deepest softening level may lie anywhere, also at the axis; the active height runs from
// the lower boundary's apex on the axis, not from its highest point.
TEST_F(CokeWindowsTest, ActiveHeightFromAxisMeltingLevelToDeepestSofteningLevel) {
  SetThreeWindowZone();
  CalcState& s = state();
  SetSofteningLevels({17.5, 10, 11, 12, 13, 15, 16, 17});
  s.melting_level[1] = 14.5;
  s.melting_level[2] = 13.0;
  ComputeCokeWindows();
  EXPECT_EQ(s.softening_level_max, 17.5);
  EXPECT_EQ(s.active_height, 3.0);
  EXPECT_EQ(s.melting_level_max, 19.5);
}

struct CountCase {
  double active_height;  // m; with 1 charge/h and 1 m/h the unrounded count
  int count;
};

TEST_F(CokeWindowsTest, CountIsTheNearestIntegerTiesToEvenAndZeroBecomesMinusOne) {
  const CountCase cases[] = {{2.5, 2},   {3.5, 4},    {3.25, 3},    {-2.5, -2},
                             {-3.0, -3}, {0.375, -1}, {-0.375, -1}, {0.0, -1}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "active height " << c.active_height);
    SetUp();
    SetThreeWindowZone();
    CalcState& s = state();
    s.data_lines[197] = 1.0;
    s.layer_descent = 1.0;
    SetSofteningLevels({10, 10, 10, 10, 10, 10, 10, 10});
    s.melting_level[1] = 10.0 - c.active_height;
    ComputeCokeWindows();
    EXPECT_EQ(s.coke_window_count_real, c.active_height);
    EXPECT_EQ(s.coke_window_count, c.count);
  }
}

// No windows: the areas are cleared and the total is 0; the scan does not run.
TEST_F(CokeWindowsTest, ZeroActiveHeightGivesNoWindowsAndAZeroTotal) {
  SetThreeWindowZone();
  CalcState& s = state();
  s.melting_level[1] = 17.0;  // active height 0
  s.window_area.fill(1.0);
  s.window_area_total = 5.0;
  s.window_scan_radius = 7.0;
  s.window_radius[1] = 3.0;
  ComputeCokeWindows();
  EXPECT_EQ(s.coke_window_count, -1);
  EXPECT_EQ(s.window_area_total, 0.0);
  for (double area : s.window_area) EXPECT_EQ(area, 0.0);
  EXPECT_EQ(s.window_scan_radius, 7.0);
  EXPECT_EQ(s.window_radius[1], 3.0);
}

// A zone upside down: active height -0.75 m, 8 × -0.75 / 2 = -3 layers. The count stays -3 and
// the ore layers are shared among -3 pairs: (-0.75 + 3 × 0.1) / -3 = 0.15 m in ring 7.
TEST_F(CokeWindowsTest, NegativeCountStaysAndSharesTheOreAmongNegativePairs) {
  SetThreeWindowZone();
  CalcState& s = state();
  s.melting_level[1] = 17.75;
  s.layer_descent = 2.0;
  s.window_area_total = 5.0;
  ComputeCokeWindows();
  EXPECT_EQ(s.coke_window_count, -3);
  EXPECT_NEAR(s.coke_layer_thickness[7], 0.1, 1e-15);
  EXPECT_NEAR(s.ore_layer_thickness[7], 0.15, 1e-15);
  EXPECT_NEAR(s.layer_pair_thickness[7], 0.25, 1e-15);
  EXPECT_EQ(s.window_area_total, 0.0);
}

// Ring 7: coke 0.1 m; ore (3.75 - 3 × 0.1) / 3 = 1.15 m; ring 6: coke 0.3 m, ore 0.95 m.
TEST_F(CokeWindowsTest, LayerThicknessesFromTheMeanCokeFlowOfEachRing) {
  SetThreeWindowZone();
  ComputeCokeWindows();
  const CalcState& s = state();
  EXPECT_EQ(s.coke_window_count, 3);
  EXPECT_NEAR(s.coke_layer_thickness[7], 0.1, 1e-15);
  EXPECT_NEAR(s.ore_layer_thickness[7], 1.15, 1e-15);
  EXPECT_NEAR(s.coke_layer_thickness[6], 0.3, 1e-15);
  EXPECT_NEAR(s.ore_layer_thickness[6], 0.95, 1e-15);
  for (std::size_t k = 1; k <= 8; ++k) EXPECT_NEAR(s.layer_pair_thickness[k], 1.25, 1e-15);
}

// --- The scan and the areas ----------------------------------------------------------------

// Scanning inward from 4.0625 m the depth rises 0.75 mm per 1 mm step from 18 m.
// Window 1 (target 18 + 0.1 - 1.25 = 16.85 m in ring 7): first depth <= 16.87 after
// 1507 steps, radius 2.5555 m (depth 16.86975). Window 2 (18 + 0.3 - 2.5 = 15.8 m in ring 6):
// 2907 steps, radius 1.1555 m. Window 3 (14.55 m in ring 6, 14.45 m in ring 5) is out of reach
// (the line is 14.953 m deep at the axis): the scan ends at -0.0005 m and window 3 takes window
// 2's radius. Areas: coke of the ring at the window's depth × 2π × radius; window 3, not placed,
// has none and adds nothing to the total.
TEST_F(CokeWindowsTest, ScanPlacesWindowsInwardAndAreasUseTheRingAtTheirDepth) {
  SetThreeWindowZone();
  ComputeCokeWindows();
  const CalcState& s = state();
  EXPECT_EQ(s.window_line_slope, 0.75);
  EXPECT_EQ(s.window_line_intercept, 14.953125);
  EXPECT_NEAR(s.window_radius[1], 2.5555, 1e-9);
  EXPECT_NEAR(s.window_radius[2], 1.1555, 1e-9);
  EXPECT_EQ(s.window_radius[3], s.window_radius[2]);
  EXPECT_NEAR(s.window_scan_radius, -0.0005, 1e-9);
  EXPECT_NEAR(s.window_area[1], 0.1 * kTwoPi * 2.5555, 1e-9);
  EXPECT_NEAR(s.window_area[2], 0.3 * kTwoPi * 1.1555, 1e-9);
  EXPECT_EQ(s.window_area[3], 0.0);
  EXPECT_EQ(s.window_area[4], 0.0);
  EXPECT_NEAR(s.window_area_total, (0.1 * 2.5555 + 0.3 * 1.1555) * kTwoPi, 1e-9);
}

struct EndOfScanCase {
  const char* name;
  double ring7_coke;  // m
  double second_radius;
  double scan_end;
  bool second_placed;  // by its one test at the end of the scan
};

// Line 0.125 r + 17.4921875 (18 m at 4.0625 m); two layer pairs of 1 m. Ring 8 (depth above
// 17.625 m, coke 0.5 m) would need window 1 at 17.5 m, outside it; ring 7 (the rest) would need
// it 0.5 or 0.2 m below point 8. Window 1 is not found: the scan ends at -0.0005 m (depth 17.4921
// in ring 7) and window 1 takes that radius, without an area. Window 2 gets one test there: with
// 1.5 m of coke its target is 18 + 1.5 - 2 = 17.5 m, 0.0079 m off, a match that places it (its
// area is that of its radius, a hair below zero); with 1.2 m it is 0.29 m off, so the scan steps
// once more and window 2 takes window 1's radius, also without an area.
TEST_F(CokeWindowsTest, WindowsAfterTheScanEndedGetOneTestAtTheCurrentRadius) {
  const EndOfScanCase cases[] = {{"match", 1.5, -0.0005, -0.0005, true},
                                 {"no match", 1.2, -0.0005, -0.0015, false}};
  for (const EndOfScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    CalcState& s = state();
    SetSofteningLine(4.0625, 0.125, 17.4921875);
    SetSofteningLevels({1, 5, 6, 7, 8, 9, 10, 17.625});
    s.melting_level[1] = 15.625;
    s.layer_descent = 8.0;
    SetCokeLayers({1, 1, 1, 1, 1, 1, c.ring7_coke, 0.5});
    ComputeCokeWindows();
    EXPECT_EQ(s.coke_window_count, 2);
    EXPECT_NEAR(s.window_radius[1], -0.0005, 1e-9);
    EXPECT_NEAR(s.window_radius[2], c.second_radius, 1e-9);
    EXPECT_NEAR(s.window_scan_radius, c.scan_end, 1e-9);
    EXPECT_EQ(s.window_area[1], 0.0);
    const double second_area = c.second_placed ? c.ring7_coke * kTwoPi * -0.0005 : 0.0;
    EXPECT_NEAR(s.window_area[2], second_area, 1e-10);
    EXPECT_EQ(s.window_area_total, s.window_area[2]);
  }
}

// One window, 0.03 m of coke in a 0.1 m active height (layer pair 0.1 m, target 0.07 m above
// point 8) on a line 64 m deep per m of radius, starting 1 mm from the axis. The first step
// leaves z a hair above zero (1 mm as a double is 2e-20 m more than the exact step): the depth
// there is 0.064 m above point 8, 0.006 m off, a match. With a target 0.128 m above point 8 the
// match would lie at -1 mm, which is never tested: the window takes the z below zero.
TEST_F(CokeWindowsTest, ScanTestsDownToTheAxisAndNotBelowIt) {
  struct Case {
    double active_height;
    bool found;
  };
  for (const Case c : {Case{0.1, true}, Case{0.158, false}}) {
    SCOPED_TRACE(c.active_height);
    SetUp();
    CalcState& s = state();
    SetSofteningLine(0.001, 64.0, 10.0);
    SetSofteningLevels({10.5, 10.5, 10.5, 10.5, 10.5, 10.5, 10.5, 10.5});
    s.melting_level[1] = 10.5 - c.active_height;
    s.layer_descent = 8.0 * c.active_height;  // one layer
    SetCokeLayers({0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03});
    ComputeCokeWindows();
    ASSERT_EQ(s.coke_window_count, 1);
    if (c.found) {
      EXPECT_GE(s.window_radius[1], 0.0);
      EXPECT_LT(s.window_radius[1], 1e-15);
      EXPECT_GE(s.window_area[1], 0.0);
    } else {
      EXPECT_NEAR(s.window_radius[1], -0.001, 1e-15);
      EXPECT_EQ(s.window_area[1], 0.0);  // not placed: no area, not a negative one
    }
    EXPECT_EQ(s.window_area_total, s.window_area[1]);
    EXPECT_EQ(s.window_scan_radius, s.window_radius[1]);
  }
}

// The tolerance is inclusive: a miss of exactly 0.02 m (the extended-precision constant) is a
// match. Point 8 lies at depth 0; one window with a layer pair of hi = 0.02 as a double and a
// coke layer t = hi - 0.02 (a few units in the last place of hi, so exact); at the first test
// the miss is pair - coke = 0.02 exactly. One unit (2^-69) thinner coke misses by just more and
// the window moves one step in, to 3.999 m.
TEST_F(CokeWindowsTest, MissOfExactlyTheToleranceIsAMatch) {
  const double hi = 0.02;
  const double exact_coke = static_cast<double>(hi - 0.02L);
  const double thinner_coke = static_cast<double>(exact_coke - std::ldexp(1.0L, -69));
  ASSERT_EQ(hi - static_cast<long double>(exact_coke), 0.02L);
  ASSERT_GT(hi - static_cast<long double>(thinner_coke), 0.02L);
  struct Case {
    double coke;
    double radius;
  };
  for (const Case c : {Case{exact_coke, 4.0}, Case{thinner_coke, 3.999}}) {
    SCOPED_TRACE(c.radius);
    SetUp();
    CalcState& s = state();
    s.data_lines[197] = 1.0;
    s.layer_descent = hi;  // one layer of the active height hi
    SetSofteningLine(4.0, 1.0, -4.0);
    SetSofteningLevels({hi, hi, hi, hi, hi, hi, hi, hi});
    s.melting_level[1] = 0.0;
    for (std::size_t k = 1; k <= 8; ++k) {
      s.ring_area[k] = 1.0;
      s.ring_coke_at_softening[k] = 550.0 * c.coke;  // exact: c.coke has few significant bits
      s.ring_coke_at_melting[k] = 550.0 * c.coke;
    }
    ComputeCokeWindows();
    ASSERT_EQ(s.coke_window_count, 1);
    ASSERT_EQ(s.coke_layer_thickness[1], c.coke);
    ASSERT_EQ(s.layer_pair_thickness[1], hi);
    EXPECT_NEAR(s.window_radius[1], c.radius, 1e-12);
  }
}

// 8 × 3.65 / 0.4 = 73 layers of 0.01 m coke and 0.04 m ore: all 73 are counted and their
// thicknesses computed from 73, the first 50 windows are placed and summed, the user is told.
TEST_F(CokeWindowsTest, CountAboveFiftyPlacesTheFirstFiftyWindowsAndWarns) {
  testing::RecordingUserInterface ui;
  CalcState& s = state();
  SetSofteningLine(4.0625, 1.0, 13.9375);
  SetSofteningLevels({18.25, 18.25, 18.25, 18.25, 18.25, 18.25, 18.25, 18.25});
  s.melting_level[1] = 14.6;
  s.layer_descent = 0.4;
  SetCokeLayers({0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01});
  s.window_area_total = 123.0;  // what lies behind the area array stays out of reach
  ComputeCokeWindows();
  EXPECT_EQ(s.coke_window_count, 73);
  EXPECT_NEAR(s.ore_layer_thickness[1], 0.04, 1e-12);
  double sum = 0.0;
  for (std::size_t j = 1; j <= 50; ++j) {
    SCOPED_TRACE(j);
    EXPECT_GT(s.window_radius[j], 0.0);
    if (j > 1) {
      EXPECT_LT(s.window_radius[j], s.window_radius[j - 1]);
    }
    EXPECT_NEAR(s.window_area[j], 0.01 * kTwoPi * s.window_radius[j], 1e-12);
    sum += s.window_area[j];
  }
  EXPECT_DOUBLE_EQ(s.window_area_total, sum);
  ASSERT_EQ(ui.warnings.size(), 1u);
  EXPECT_EQ(ui.warnings[0].first, kWarningTitle);
  EXPECT_EQ(ui.warnings[0].second,
            "Liczba okien koksowych (73) przekracza 50; położenie i powierzchnię obliczono tylko "
            "dla 50 pierwszych okien.");
}

TEST_F(CokeWindowsTest, FiftyWindowsOrFewerGiveNoWarning) {
  testing::RecordingUserInterface ui;
  SetThreeWindowZone();
  ComputeCokeWindows();
  EXPECT_TRUE(ui.warnings.empty());
}

// A level upper boundary (the eight drawn softening points at one depth, as the drawing leaves
// them, 270 mm to 4.9 m from the axis) has no correlation (Cyy = 0): the line is level at that
// depth and the step goes on. The melting level at the axis lies 1.2 m deeper, so there are no
// windows.
TEST_F(CokeWindowsTest, LevelSofteningLineIsFittedWithoutFailing) {
  const double radii[8] = {0.27,
                           0.6991749846079917,
                           1.4027385151701517,
                           2.1121175322158865,
                           2.816156709650095,
                           3.5201958870716545,
                           4.225837016374844,
                           4.902109027535695};
  for (const double depth : {23.5, 24.0, 24.5}) {
    SCOPED_TRACE(depth);
    SetUp();
    CalcState& s = state();
    for (std::size_t k = 1; k <= 8; ++k) {
      s.softening_point_radius[k] = radii[k - 1];
      s.softening_point_depth[k] = depth;
      s.softening_level[k] = depth;
      s.melting_level[k] = depth + 1.2;
    }
    s.layer_descent = 6.0;
    SetCokeLayers({0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2});
    ComputeCokeWindows();
    // The fit goes on as for any line: its slope is the rounding left in Cxy (a few 1e-15).
    EXPECT_EQ(s.regression_r, 0.0);
    EXPECT_NEAR(s.window_line_slope, 0.0, 1e-13);
    EXPECT_NEAR(s.window_line_intercept, depth, 1e-12);
    EXPECT_EQ(s.coke_window_count, -2);  // 8 charges/h × -1.2 m / 6 m/h, rounded
    EXPECT_EQ(s.window_area_total, 0.0);
  }
}

// --- Failures ------------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::function<void(CalcState&)> change;
  const char* text;
};

TEST_F(CokeWindowsTest, ZeroDivisorsAndImpossibleCountsFailTheStatement) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FailureCase cases[] = {
      {"layer descent 0", [](CalcState& s) { s.layer_descent = 0.0; }, kDivisionByZeroText},
      {"no charges", [](CalcState& s) { s.data_lines[197] = 0.0; }, kDivisionByZeroText},
      {"ring area 0", [](CalcState& s) { s.ring_area[5] = 0.0; }, kDivisionByZeroText},
      {"count not a number", [nan](CalcState& s) { s.layer_descent = nan; }, kInvalidOperationText},
      {"count beyond 32 bits", [](CalcState& s) { s.layer_descent = 1e-300; },
       kInvalidOperationText},
      {"radius of point 8 not a number", [nan](CalcState& s) { s.softening_point_radius[8] = nan; },
       kInvalidOperationText},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetThreeWindowZone();
    CalcState& s = state();
    c.change(s);
    s.coke_window_count = 99;
    try {
      ComputeCokeWindows();
      ADD_FAILURE() << "no error";
    } catch (const FloatingPointError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
  }
}

TEST_F(CokeWindowsTest, FailedCountLeavesTheStoredCountAsItWas) {
  SetThreeWindowZone();
  CalcState& s = state();
  s.layer_descent = 1e-300;
  s.coke_window_count = 99;
  EXPECT_THROW(ComputeCokeWindows(), FloatingPointError);
  EXPECT_EQ(s.coke_window_count, 99);
  EXPECT_DOUBLE_EQ(s.coke_window_count_real, 8 * 3.75 / 1e-300);
}

// A drawn radius of a kilometre would take a million 1 mm steps: the scan stops at its bound
// with a message instead. The line falls outward here, so no window is ever found.
// The scan is computed plainly and done again statement by statement after a failure: a coke
// flow that is no number in one ring makes the first test at a depth of that ring compare a NaN
// miss (an invalid operation), which fails the next step of the radius; the windows placed
// before stay, the scan radius is the one tested, the later windows keep their old radius (here
// -7). Ring 6 holds depths (15, 16] m, radii 0.0625 to 1.3958 m on the line; ring 5 the rest
// inward of 0.0625 m.
TEST_F(CokeWindowsTest, FailingTestOfTheScanKeepsWhatWasPlacedBeforeIt) {
  struct Case {
    std::size_t ring;
    double scan_radius;  // m, where it failed
    int placed;          // windows placed before
  };
  const Case cases[] = {{6, 1.3955, 1}, {5, 0.0615, 2}};
  const double placed_radius[] = {2.5555, 1.1555};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ring);
    SetUp();
    SetThreeWindowZone();
    CalcState& s = state();
    s.ring_coke_at_softening[c.ring] = std::numeric_limits<double>::quiet_NaN();
    s.window_radius.fill(-7.0);
    try {
      ComputeCokeWindows();
      ADD_FAILURE() << "no FloatingPointError";
    } catch (const FloatingPointError& error) {
      EXPECT_EQ(error.kind(), FloatingPointError::Kind::kInvalidOperation);
    }
    EXPECT_NEAR(s.window_scan_radius, c.scan_radius, 1e-9);
    for (int j = 1; j <= 3; ++j) {
      if (j <= c.placed) {
        EXPECT_NEAR(s.window_radius[j], placed_radius[j - 1], 1e-9) << j;
      } else {
        EXPECT_EQ(s.window_radius[j], -7.0) << j;
      }
    }
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
  }
}

TEST_F(CokeWindowsTest, AbsurdStartRadiusEndsTheScanAtItsBound) {
  SetThreeWindowZone();
  SetSofteningLine(1000.0, -0.001, 20.0);
  EXPECT_THROW(ComputeCokeWindows(), ConvergenceError);
}

}  // namespace
}  // namespace cz
