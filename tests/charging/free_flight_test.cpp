// The free flight from the chute's tip: the landing point against the closed form of a
// frictionless, non-rotating chute over a flat surface, the growth of the falling radius with
// the chute angle, and the wall impact flagged rather than clamped.
#include "charging/free_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charging/charging_simulation.h"
#include "charging/chute_flow.h"
#include "charging_fixture.h"

namespace cz::charging {
namespace {

TEST(FreeFlight, FrictionlessNonRotatingLandingMeetsItsClosedForm) {
  const double length = 3.0, tilt_depth = -3.2, entry = 2.5, stockline = 1.5;  // m, m/s
  const BurdenSurface flat(8.0, stockline);  // wide enough that no path reaches the wall
  for (const double angle : {15.0, 25.0, 35.0, 45.0}) {
    SCOPED_TRACE(angle);
    const double b = angle * std::numbers::pi / 180.0;
    const double v = std::sqrt(entry * entry + 2 * kGravity * length * std::cos(b));
    const double r0 = length * std::sin(b), z0 = tilt_depth + length * std::cos(b);
    const double uz = v * std::cos(b);
    const double t = (-uz + std::sqrt(uz * uz + 2 * kGravity * (stockline - z0))) / kGravity;
    const double expected = r0 + v * std::sin(b) * t;

    const double exit = ChuteExitSpeed({angle, length, 0.0, entry, 0.0, NormalForce::kVector});
    const Flight flight = Fly(StartAtTip(angle, length, tilt_depth, exit, 0.0), flat);
    EXPECT_FALSE(flight.wall_impact);
    EXPECT_NEAR(flight.falling_radius_m, expected, 1e-6);
    EXPECT_NEAR(flight.landing_depth_m, stockline, 1e-6);
    EXPECT_NEAR(flight.time_s, t, 1e-6);
  }
}

TEST(FreeFlight, FallingRadiusGrowsWithTheChuteAngle) {
  const Programme p = DefaultProgramme();
  const ChargingFurnace f = TestFurnace();
  for (const Material m : {Material::kCoke, Material::kOre}) {
    double previous = 0.0;
    for (double angle = 5.0; angle <= 40.0; angle += 5.0) {
      const double r = FallingRadiusOnFlatSurface(p, f, m, angle);
      EXPECT_GT(r, previous) << angle << " degrees";
      previous = r;
    }
  }
}

TEST(FreeFlight, PathThatReachesTheWallIsFlaggedWithTheImpactDepth) {
  const BurdenSurface flat(3.65, 1.5);
  const double exit = ChuteExitSpeed({50.0, 3.0, 8.0, 2.5, 0.40, NormalForce::kVector});
  const Flight flight = Fly(StartAtTip(50.0, 3.0, -3.2, exit, 8.0), flat);
  ASSERT_TRUE(flight.wall_impact);
  EXPECT_DOUBLE_EQ(flight.falling_radius_m, 3.65);
  EXPECT_LT(flight.wall_impact_depth_m, 1.5);  // above the burden: it struck the wall first
  EXPECT_NEAR(flight.path.back().radius_m, 3.65, 1e-9);
  // The same path on a wider throat lands free, beyond the narrower wall.
  const Flight wide = Fly(StartAtTip(50.0, 3.0, -3.2, exit, 8.0), BurdenSurface(8.0, 1.5));
  EXPECT_FALSE(wide.wall_impact);
  EXPECT_GT(wide.falling_radius_m, 3.65);
}

}  // namespace
}  // namespace cz::charging
