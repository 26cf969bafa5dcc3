// Calculation stage 3 on the constructed furnace of zone_test_state.h (the typical ring in all
// eight rings). Expected values: reference_lower_zone.py.
#include "zone/lower_zone_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/calc_state.h"
#include "platform/floating_point.h"
#include "support/recording_ui.h"
#include "zone/k2_calibration.h"
#include "zone/lower_zone_steps.h"
#include "zone/march_isotherms.h"
#include "zone/upper_zone_stage.h"
#include "zone/zone_test_state.h"

namespace cz {
namespace {

// Records the progress positions and, at each, what the marches have done so far.
class ProgressProbe : public testing::RecordingUserInterface {
 public:
  void SetProgress(int position) override {
    RecordingUserInterface::SetProgress(position);
    at_progress.push_back(state());
  }
  std::vector<CalcState> at_progress;
};

struct StageRun {
  CalcState before;  // after stage 2
  CalcState after;
  std::vector<int> progress;
  std::vector<CalcState> at_progress;
};

const StageRun& TypicalStageRun() {
  static const StageRun run = [] {
    StageRun r;
    testing::SetTypicalFurnace(state());
    RunIsothermStage();
    for (std::size_t k = 1; k <= 8; ++k) state().softening_level[k] = -1.0;
    r.before = state();
    ProgressProbe probe;
    RunZoneGeometryStage();
    r.after = state();
    r.progress = probe.progress;
    r.at_progress = probe.at_progress;
    return r;
  }();
  return run;
}

TEST(ZoneGeometryStage, HeatTermsAndK2EstimateMatchTheReference) {
  state() = TypicalStageRun().before;
  ClearFloatingPointFlags();
  PrepareLowerZone();
  ComputeLowerZoneHeat();
  EstimateK2();
  const CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(s.lower_zone_heat_surplus[k], 11211329.956848571, 1e-4);
    EXPECT_EQ(s.melt_integral_passes[k], 128002);
    EXPECT_NEAR(s.melt_heat_integral[k], 649.85380825456582, 1e-9);
    EXPECT_NEAR(s.melt_heat_coefficient[k], 17252.080105463938, 1e-7);
    EXPECT_NEAR(s.k2_coefficient[k], 179.96907444772796, 1e-10);
  }
}

TEST(ZoneGeometryStage, TypicalFurnaceMatchesTheReference) {
  const CalcState& s = TypicalStageRun().after;
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.calibration_restarts[k], 2083);
    EXPECT_NEAR(s.k2_coefficient[k], 2262.969074447728, 1e-9);
    EXPECT_NEAR(s.march_length[k], 25.6 - 13.138370236866736, 1e-9);
    EXPECT_EQ(s.march_start_gas_temp[k], s.reserve_zone_gas_temp[k]);
    EXPECT_EQ(s.softening_march_steps[k], 611);
    EXPECT_NEAR(s.softening_level[k], 19.23837023686718, 1e-9);
    EXPECT_NEAR(s.ring_coke_at_softening[k], 13878.933598063064, 1e-6);
    EXPECT_EQ(s.melting_march_steps[k], 1038);
    EXPECT_NEAR(s.melting_level[k], 23.508370236867847, 1e-9);
    EXPECT_NEAR(s.ring_coke_at_melting[k], 12887.882903859723, 1e-6);
  }
  EXPECT_EQ(s.march_step, 0.01);
  EXPECT_EQ(s.march_end_temp, 1260.0);
}

// The progress bar moves to 80 once, when the calibration of all eight rings is done and before
// the first softening march.
TEST(ZoneGeometryStage, ProgressIs80AtTheStartOfThePassToTheSofteningLevels) {
  const StageRun& run = TypicalStageRun();
  ASSERT_EQ(run.progress, std::vector<int>{80});
  const CalcState& then = run.at_progress.front();
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(then.k2_coefficient[k], run.after.k2_coefficient[k]);
    EXPECT_EQ(then.softening_level[k], -1.0);
  }
}

// Every ring marches as far as the deepest reserve zone lies above the tuyeres (25.6 m), each
// from its own reserve zone: ring 8's burden descends faster, its reserve zone lies
// 1.5 * (9 - 7.2) / 7.2 = 0.375 m deeper, and so all rings march 0.375 m less.
TEST(ZoneGeometryStage, EveryRingMarchesTheSameDistanceFromItsOwnReserveZone) {
  testing::SetTypicalFurnace(state());
  CalcState& s = state();
  s.ring_descent_rate[8] = 9.0;
  RunIsothermStage();
  PrepareLowerZone();
  ComputeLowerZoneHeat();
  EstimateK2();
  SetUpMarches(s);
  EXPECT_EQ(s.reserve_level_max, s.reserve_zone_level[8]);
  EXPECT_NEAR(s.reserve_zone_level[8] - s.reserve_zone_level[1], 0.375, 1e-12);
  for (std::size_t k = 1; k <= 8; ++k) {
    EXPECT_NEAR(s.march_length[k], 25.6 - 13.138370236866736 - 0.375, 1e-9) << k;
  }
  for (const std::size_t k : {std::size_t{1}, std::size_t{8}}) {
    SCOPED_TRACE(k);
    s.k2_coefficient[k] = 3000.0;
    CalibrateRing(s, k);
    // 12.0866 m are 1208.7 depth steps of 0.01 m: the march goes on after 1209 steps and stops
    // after the 1210th, taken 12.09 m below the reserve zone.
    EXPECT_EQ(s.march_step_count[k], 1210);
    EXPECT_NEAR(s.march_depth[k], s.reserve_zone_level[k] + s.march_length[k], 0.01);
  }
}

}  // namespace
}  // namespace cz
