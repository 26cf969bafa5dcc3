// The charges to a steady surface and what the last one gives per ring.
#include "charging/charging_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "charging_fixture.h"

namespace cz::charging {
namespace {

TEST(ChargingSimulation, SettlesAndGivesEveryRingALayerOfBoth) {
  const ChargingResult result = SimulateCharging(DefaultProgramme(), TestFurnace());
  EXPECT_TRUE(result.settled);
  EXPECT_LT(result.last_change_m, kSettledChangeM);
  EXPECT_LE(result.charges, kMaxCharges);
  EXPECT_NEAR(result.rings.back().outer_radius_m, 3.65, 1e-12);
  for (const RingResult& ring : result.rings) {
    EXPECT_GE(ring.coke_layer_m, 0.0);
    EXPECT_GE(ring.ore_layer_m, 0.0);
    EXPECT_NEAR(ring.coke_share, ring.coke_layer_m / (ring.coke_layer_m + ring.ore_layer_m), 1e-12);
  }
  // The stock rod reads the stockline at the start of the reported charge.
  const double rod_index = 3.0 / result.grid_cell_m;
  const auto i = static_cast<std::size_t>(std::floor(rod_index));
  const double f = rod_index - i;
  EXPECT_NEAR(result.start_depth_m[i] * (1 - f) + result.start_depth_m[i + 1] * f, 1.5, 1e-9);
}

TEST(ChargingSimulation, RingAreasKeepTheirShareOfTheThroat) {
  const ChargingFurnace f = TestFurnace();
  const ChargingResult result = SimulateCharging(DefaultProgramme(), f);
  for (std::size_t k = 0; k < kRings; ++k) {
    const RingResult& ring = result.rings[k];
    const double share =
        (ring.outer_radius_m * ring.outer_radius_m - ring.inner_radius_m * ring.inner_radius_m) /
        (3.65 * 3.65);
    EXPECT_NEAR(share, f.ring_area_share[k], 1e-12) << "ring " << k + 1;
  }
}

TEST(ChargingSimulation, OreChargedFurtherOutRaisesTheOuterRingsOreCokeRatio) {
  Programme inner = DefaultProgramme();
  Programme outer = inner;
  for (ChutePosition& position : outer.batches[1].positions) position.angle_deg += 4.0;
  const ChargingResult a = SimulateCharging(inner, TestFurnace());
  const ChargingResult b = SimulateCharging(outer, TestFurnace());
  EXPECT_GT(b.rings[7].ore_coke_ratio, a.rings[7].ore_coke_ratio);
  EXPECT_LT(b.rings[2].ore_coke_ratio, a.rings[2].ore_coke_ratio);
}

TEST(ChargingSimulation, WallImpactOfAPositionIsReported) {
  Programme p = DefaultProgramme();
  p.batches[1].positions.front().angle_deg = 50.0;
  const ChargingResult result = SimulateCharging(p, TestFurnace());
  int impacts = 0;
  for (const PositionResult& position : result.positions) {
    if (position.flight.wall_impact) {
      ++impacts;
      EXPECT_EQ(position.angle_deg, 50.0);
    }
  }
  EXPECT_EQ(impacts, 1);
}

TEST(ChargingSimulation, StockRodBeyondTheWallIsRefused) {
  Programme p = DefaultProgramme();
  p.stock_rod_radius_m = 4.0;
  EXPECT_THROW(SimulateCharging(p, TestFurnace()), std::invalid_argument);
}

}  // namespace
}  // namespace cz::charging
