// The burden surface: a heap keeps its volume, stands on its falling point with its angles of
// repose, and a whole charge lays down the charge's bulk volume.
#include "charging/burden_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charging/charging_simulation.h"
#include "charging_fixture.h"

namespace cz::charging {
namespace {

struct HeapCase {
  const char* name;
  double apex_r, volume, inner, outer;
};

TEST(BurdenSurface, HeapHoldsItsVolumeAndStandsOnItsApexWithItsSlopes) {
  const HeapCase cases[] = {
      {"mid-radius", 2.0, 1.5, 34.0, 34.0},
      {"steeper inside", 2.5, 0.8, 40.0, 25.0},
      {"against the wall", 3.65, 2.0, 32.0, 32.0},
      {"on the axis", 0.0, 0.5, 30.0, 30.0},
  };
  for (const HeapCase& c : cases) {
    SCOPED_TRACE(c.name);
    BurdenSurface surface(3.65, 1.5);
    const std::vector<double> before = surface.Depths();
    const double apex = surface.AddHeap(c.apex_r, c.volume, c.inner, c.outer);
    EXPECT_NEAR(surface.VolumeAbove(before), c.volume, 1e-6 * c.volume);
    EXPECT_LT(apex, 1.5);
    EXPECT_NEAR(surface.DepthAt(c.apex_r), apex, 1e-9);
    // 10 cm inside and outside of the apex (on the heap, short of the old surface) the slopes hold.
    const double tan_in = std::tan(c.inner * std::numbers::pi / 180.0);
    const double tan_out = std::tan(c.outer * std::numbers::pi / 180.0);
    if (c.apex_r >= 0.1) {
      EXPECT_NEAR(surface.DepthAt(c.apex_r - 0.1), apex + 0.1 * tan_in, 1e-9);
    }
    if (c.apex_r + 0.1 <= 3.65) {
      EXPECT_NEAR(surface.DepthAt(c.apex_r + 0.1), apex + 0.1 * tan_out, 1e-9);
    }
  }
}

TEST(BurdenSurface, SecondHeapOnAFirstKeepsItsOwnVolume) {
  BurdenSurface surface(3.65, 1.5);
  surface.AddHeap(3.0, 2.0, 34.0, 34.0);
  const std::vector<double> before = surface.Depths();
  surface.AddHeap(2.6, 1.2, 34.0, 34.0);
  EXPECT_NEAR(surface.VolumeAbove(before), 1.2, 1.2e-6);
}

TEST(ChargeVolume, AChargeLaysDownItsBulkVolume) {
  for (const NormalForce force : {NormalForce::kVector, NormalForce::kSum}) {
    Programme p = DefaultProgramme();
    p.normal_force = force;
    const ChargingResult result = SimulateCharging(p, TestFurnace());
    EXPECT_NEAR(result.charge_volume_m3, 10000.0 / 500.0 + 40000.0 / 1750.0, 1e-12);
    EXPECT_NEAR(result.laid_volume_m3, result.charge_volume_m3, 1e-6 * result.charge_volume_m3);
    double ring_volume = 0.0;
    for (const RingResult& ring : result.rings) {
      const double area = std::numbers::pi * (ring.outer_radius_m * ring.outer_radius_m -
                                              ring.inner_radius_m * ring.inner_radius_m);
      ring_volume += (ring.coke_layer_m + ring.ore_layer_m) * area;
    }
    EXPECT_NEAR(ring_volume, result.charge_volume_m3, 1e-6 * result.charge_volume_m3);
  }
}

}  // namespace
}  // namespace cz::charging
