// The expected direction of change read from the probes' gas profile, and whether a second
// programme moves the rings' ore/coke ratio that way.
#include "charging/expected_direction.h"

#include <gtest/gtest.h>

#include <memory>

#include "charging_fixture.h"

namespace cz::charging {
namespace {

using Profile = std::array<double, kRings>;

// A run's state with the built-in rings' areas and, at each point, CO + CO2 = 40 % split so
// that the point's CO utilisation is `eta` (%), at gas temperature `temp` (degC).
std::unique_ptr<CalcState> ProbeRun(const Profile& eta, const Profile& temp) {
  auto run = std::make_unique<CalcState>();
  const ChargingFurnace f = TestFurnace();
  run->throat_area = 51.503;
  for (std::size_t k = 0; k < kRings; ++k) {
    run->ring_area[k + 1] = f.ring_area_share[k] * run->throat_area;
    run->probe_co2[k + 1] = 0.4 * eta[k];
    run->probe_co[k + 1] = 40.0 - run->probe_co2[k + 1];
    run->probe_temp[k + 1] = temp[k];
  }
  return run;
}

struct DirectionCase {
  const char* name;
  Profile eta, temp;
  int axis, wall;     // wanted sign of ring 1's and ring 8's ore/coke ratio
  const char* words;  // in the findings
};

// Area weights (0.004, 0.036, 0.071, 0.107, 0.142, 0.178, 0.213, 0.249): the outer rings make
// the means. The first case has a mean CO utilisation of 47.5 %, 20.0 points above point 1 and
// 7.5 above point 8, and a mean temperature of 182 degC (point 1 at 4.4 times it); the second
// an axis 10.0 points below the mean (neither strong nor weak) and point 8 at 0.63 of the mean
// temperature.
const DirectionCase kCases[] = {
    {"hot axis and a leaking wall",
     {27.5, 38, 46, 50, 52, 53, 50, 40},
     {800, 450, 300, 200, 160, 140, 140, 170},
     +1,
     +1,
     "Strong gas flow at the wall"},
    {"quiet, cool wall",
     {40, 42, 46, 48, 49, 50, 51, 53},
     {300, 250, 200, 180, 160, 150, 130, 90},
     0,
     -1,
     "Weak gas flow at the wall"},
    {"no central stream",
     {47, 47, 48, 48, 49, 49, 48, 48},
     {200, 190, 180, 170, 160, 150, 150, 150},
     -1,
     0,
     "Weak central gas flow"},
    {"centre working, even wall",
     {38, 41, 45, 48, 50, 51, 50, 49},
     {500, 400, 300, 220, 180, 160, 150, 150},
     0,
     0,
     "keep the programme"},
};

TEST(ExpectedDirection, ProbeProfilesGiveTheWantedChangeAtTheAxisAndTheWall) {
  for (const DirectionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ExpectedDirection d = ExpectedDirectionFromProbes(*ProbeRun(c.eta, c.temp));
    ASSERT_TRUE(d.known);
    EXPECT_EQ(d.wanted[0], c.axis);
    EXPECT_EQ(d.wanted[kRings - 1], c.wall);
    for (std::size_t k = 1; k + 1 < kRings; ++k) EXPECT_EQ(d.wanted[k], 0) << "ring " << k + 1;
    EXPECT_NE(DirectionText(d).find(c.words), std::string::npos) << DirectionText(d);
  }
}

TEST(ExpectedDirection, IndicesOfAProfileAgainstAHandCalculation) {
  const DirectionCase& c = kCases[0];
  const GasIndices g = ExpectedDirectionFromProbes(*ProbeRun(c.eta, c.temp)).indices;
  const ChargingFurnace f = TestFurnace();
  double mean = 0.0, temp = 0.0;
  for (std::size_t k = 0; k < kRings; ++k) {
    mean += f.ring_area_share[k] * c.eta[k];
    temp += f.ring_area_share[k] * c.temp[k];
  }
  EXPECT_NEAR(g.mean_utilisation_pct, mean, 1e-9);
  EXPECT_NEAR(g.centre_difference, mean - 27.5, 1e-9);
  EXPECT_NEAR(g.wall_difference, mean - 40.0, 1e-9);
  EXPECT_NEAR(g.middle_peak_pct, 53.0, 1e-9);
  EXPECT_NEAR(g.axis_temp_ratio, 800.0 / temp, 1e-9);
  EXPECT_NEAR(g.wall_temp_ratio, 170.0 / temp, 1e-9);
}

TEST(ExpectedDirection, APointWithoutGasGivesNoDirection) {
  Profile eta{40, 42, 46, 48, 49, 50, 51, 53};
  const Profile temp{300, 250, 200, 180, 160, 150, 130, 90};
  auto run = ProbeRun(eta, temp);
  run->probe_co[4] = run->probe_co2[4] = 0.0;
  const ExpectedDirection d = ExpectedDirectionFromProbes(*run);
  EXPECT_FALSE(d.known);
  EXPECT_NE(DirectionText(d).find("none"), std::string::npos);
}

struct MoveCase {
  const char* name;
  double axis_change, wall_change;  // B - A, kg/kg
  const char* verdict;
};

TEST(ExpectedDirection, SecondProgrammeHeldAgainstTheWantedChange) {
  const DirectionCase& c = kCases[0];  // wanted: both rings' O/C up
  const ExpectedDirection d = ExpectedDirectionFromProbes(*ProbeRun(c.eta, c.temp));
  const MoveCase cases[] = {
      {"both up", 0.2, 0.3, ": in the expected direction."},
      {"both down", -0.2, -0.3, ": against the expected direction."},
      {"one each way", 0.2, -0.3, ": partly in the expected direction."},
      {"unchanged", 0.0, 0.001, ": no change where one is wanted."},
  };
  ChargingResult a;
  for (RingResult& ring : a.rings) ring.ore_coke_ratio = 3.0;
  for (const MoveCase& m : cases) {
    SCOPED_TRACE(m.name);
    ChargingResult b = a;
    b.rings[0].ore_coke_ratio += m.axis_change;
    b.rings[kRings - 1].ore_coke_ratio += m.wall_change;
    const std::string text = MoveAgainstDirection(d, a, b);
    EXPECT_NE(text.find(m.verdict), std::string::npos) << text;
    EXPECT_NE(text.find("ring 8"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace cz::charging
