// Stages 2 and 3 on the bundled sample after stage 1, and the level caps: they complete, and the
// levels are those of a working furnace: the reserve zone some metres below the stock line,
// the softening and melting isotherms between it and the tuyeres (25.6 m), in that order.
#include <gtest/gtest.h>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/floating_point.h"
#include "support/paths.h"
#include "support/recording_ui.h"
#include "zone/level_caps.h"
#include "zone/lower_zone_stage.h"
#include "zone/upper_zone_stage.h"

namespace cz {
namespace {

TEST(SampleZone, StagesCompleteWithLevelsOfAWorkingFurnace) {
  testing::RecordingUserInterface ui;
  ResetState();
  LoadProbeDataFile(testing::SamplePath("2023-11-05.pzd"));
  ClearFloatingPointFlags();
  RunBalanceStage();
  RunIsothermStage();
  RunZoneGeometryStage();
  ClampAndScaleLevels();
  const CalcState& s = state();
  EXPECT_EQ(ui.progress, std::vector<int>{80});
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(s.alfa_coefficient[k], 0.5);
    EXPECT_LT(s.alfa_coefficient[k], 1.0);
    EXPECT_GT(s.k1_coefficient[k], 0.0);
    EXPECT_GT(s.k2_coefficient[k], 0.0);
    EXPECT_GE(s.reserve_zone_level[k], 2.0);
    EXPECT_LE(s.reserve_zone_level[k], 21.6);
    EXPECT_GT(s.reserve_zone_gas_temp[k], 1000.0);
    EXPECT_LE(s.reserve_zone_level[k], s.softening_level[k]);
    EXPECT_LE(s.softening_level[k], s.melting_level[k]);
    EXPECT_LE(s.softening_level[k], 24.6);
    EXPECT_LE(s.melting_level[k], 25.6);
    EXPECT_EQ(s.ring_bottom_gas_temp[k], s.flame_temp);
  }
}

}  // namespace
}  // namespace cz
