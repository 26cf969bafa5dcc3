// The angles of repose fitted to a profile: a profile made by the simulation itself with known
// angles gives those angles back, and bad profile lines are refused with their line number.
#include "charging/profile_calibration.h"

#include <gtest/gtest.h>

#include "charging_fixture.h"

namespace cz::charging {
namespace {

// Every 25 cm of the end-of-charge surface with the given angles, as a profile meter reads it.
std::vector<ProfilePoint> MeasuredProfile(double coke_deg, double ore_deg) {
  Programme p = DefaultProgramme();
  p.coke.repose_inner_deg = p.coke.repose_outer_deg = coke_deg;
  p.ore.repose_inner_deg = p.ore.repose_outer_deg = ore_deg;
  const ChargingResult r = SimulateCharging(p, TestFurnace());
  std::vector<ProfilePoint> points;
  for (std::size_t i = 0; i < r.layers.back().depth_m.size(); i += 25) {
    points.push_back({r.grid_cell_m * static_cast<double>(i), r.layers.back().depth_m[i]});
  }
  return points;
}

// The end-of-charge surface answers the coke's angle only through the ore on it, with side
// minima a few millimetres deep: the angles between the scan's whole degrees are found too.
TEST(ProfileCalibration, RecoversTheAnglesThatMadeTheProfile) {
  const struct { double coke, ore; } cases[] = {{38.0, 29.0}, {37.6, 29.3}, {31.4, 34.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coke) + " / " + std::to_string(c.ore));
    const std::vector<ProfilePoint> measured = MeasuredProfile(c.coke, c.ore);
    const ProfileFit fit = FitReposeAngles(DefaultProgramme(), TestFurnace(), measured);
    EXPECT_NEAR(fit.coke_repose_deg, c.coke, 0.3);
    EXPECT_NEAR(fit.ore_repose_deg, c.ore, 0.3);
    EXPECT_GT(fit.rms_before_m, 0.01);
    EXPECT_LT(fit.rms_after_m, 0.1 * fit.rms_before_m);
    EXPECT_NEAR(fit.level_offset_m, 0.0, 1e-3);
    EXPECT_FALSE(fit.at_range_edge);
  }
}

// A profile read 0.3 m deeper (the burden descended since the charge, or the meter's zero) has
// the same shape: the same angles, and the level difference reported.
TEST(ProfileCalibration, LevelOfTheProfileIsReportedNotFittedByTheAngles) {
  std::vector<ProfilePoint> measured = MeasuredProfile(37.6, 29.3);
  for (ProfilePoint& p : measured) p.depth_m += 0.3;
  const ProfileFit fit = FitReposeAngles(DefaultProgramme(), TestFurnace(), measured);
  EXPECT_NEAR(fit.coke_repose_deg, 37.6, 0.3);
  EXPECT_NEAR(fit.ore_repose_deg, 29.3, 0.3);
  EXPECT_NEAR(fit.level_offset_m, 0.3, 1e-3);
  EXPECT_LT(fit.rms_after_m, 0.005);
}

// An angle the fit leaves at the edge of its range is said not to be fixed by the profile.
TEST(ProfileCalibration, AngleAtTheEdgeOfTheRangeIsFlagged) {
  const ProfileFit fit =
      FitReposeAngles(DefaultProgramme(), TestFurnace(), MeasuredProfile(34.0, 20.2));
  EXPECT_NEAR(fit.ore_repose_deg, 20.2, 0.3);
  EXPECT_TRUE(fit.at_range_edge);
}

TEST(ProfileCalibration, BadProfileLinesAreRefusedWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"radius_m,depth_m\n0.5,1.2\n1,2;3\n", "m.csv, line 3: depth \"2;3\" is not a number"},
      {"0.5,1.2\n1.0,1.3\n4.2,1.1\n", "m.csv, line 3: radius 4.2 m lies outside the throat"},
      {"0.5 1.2\n", "m.csv, line 1: expected \"radius,depth\""},
      {"0,5,1,2\n", "m.csv, line 1: depth \"5,1,2\" is not a number"},
      {"0.5,1.2\n1.0,1.3\n", "m.csv: a profile needs at least three points, it has 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseProfile(c.text, "m.csv", 3.65);
      ADD_FAILURE() << "accepted";
    } catch (const ProfileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_EQ(
      ParseProfile("# meter 2\nradius,depth\n0,1.2\n1.5,1.3\n3.0,1.4\n", "m.csv", 3.65).size(), 3u);
}

}  // namespace
}  // namespace cz::charging
