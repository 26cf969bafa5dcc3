// The caps of the isotherm levels (24.6 m and 25.6 m, the tuyere level) and their copies in mm.
#include "zone/level_caps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

TEST(ClampAndScaleLevels, CapsBothLevelsAndCopiesTheThreeInMillimetres) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double softening, melting, softening_after, melting_after;
  };
  const Case cases[8] = {
      {30.0, 31.0, 24.6, 25.6},    // deeper than the caps: capped
      {24.6, 25.6, 24.6, 25.6},    // at the caps: unchanged
      {24.0, 25.0, 24.0, 25.0},    // above the caps: unchanged
      {kNaN, kNaN, 24.6, 25.6},    // not a number: the caps
      {24.61, 25.61, 24.6, 25.6},  // just deeper
      {12.0, 13.5, 12.0, 13.5},
      {25.0, 25.0, 24.6, 25.0},  // the melting cap is not the softening cap
      {-1.0, 0.0, -1.0, 0.0},
  };
  CalcState& s = state();
  s = CalcState{};
  ClearFloatingPointFlags();
  for (std::size_t k = 1; k <= 8; ++k) {
    s.softening_level[k] = cases[k - 1].softening;
    s.melting_level[k] = cases[k - 1].melting;
    s.reserve_zone_level[k] = 10.0 + 0.5 * k;
  }
  ClampAndScaleLevels();
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.softening_level[k], cases[k - 1].softening_after);
    EXPECT_EQ(s.melting_level[k], cases[k - 1].melting_after);
    EXPECT_NEAR(s.softening_level_mm[k], cases[k - 1].softening_after * 1000.0, 1e-9);
    EXPECT_NEAR(s.melting_level_mm[k], cases[k - 1].melting_after * 1000.0, 1e-9);
    EXPECT_EQ(s.reserve_zone_level_mm[k], (10.0 + 0.5 * k) * 1000.0);
  }
  EXPECT_EQ(s.softening_level_mm[1], 24600.0);
  EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);  // the NaN levels raised nothing
}

}  // namespace
}  // namespace cz
