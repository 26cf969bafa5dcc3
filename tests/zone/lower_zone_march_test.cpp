// The lower-zone marches of one ring: the K2 calibration (pass 1), the softening and melting
// marches (passes 2 and 3), their bounds and failures. The constructed furnace of
// zone_test_state.h after stage 2 and the heat terms of stage 3; expected values from
// reference_lower_zone.py (typical ring) or by hand where the comment shows the arithmetic.
#include "zone/lower_zone_march.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/state_snapshot.h"
#include "zone/k2_calibration.h"
#include "zone/lower_zone_stage.h"
#include "zone/lower_zone_steps.h"
#include "zone/march_isotherms.h"
#include "zone/ring_parallelism.h"
#include "zone/upper_zone_stage.h"
#include "zone/zone_test_state.h"

namespace cz {
namespace {

using testing::DifferingFields;
using testing::SnapshotOf;

// K2 of the typical ring after calibration (reference_lower_zone.py: 2083 restarts from the
// estimate 179.96907444772796).
constexpr double kCalibratedK2 = 2262.969074447728;
constexpr int kCalibrationMarchSteps = 1248;  // from 13.14 m to 25.6 m

// The typical furnace ready for its marches: stage 2, the lower-zone heat terms, the K2
// estimate and the march set-up (computed once).
const CalcState& ReadyToMarch() {
  static const CalcState ready = [] {
    testing::SetTypicalFurnace(state());
    RunIsothermStage();
    PrepareLowerZone();
    ComputeLowerZoneHeat();
    EstimateK2();
    SetUpMarches(state());
    state().march_end_temp = kCalibrationEndTemp;
    return state();
  }();
  return ready;
}

class LowerZoneMarchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state() = ReadyToMarch();
    ClearFloatingPointFlags();
  }
  void TearDown() override { SetRingParallelism(true); }

  // Ring 1 without heat exchange (no area): the gas keeps its start temperature and the burden
  // its 1000 degC, so a calibration ends when the start gas temperature reaches Tb.
  void WithoutExchange(CalcState& s) {
    s.ring_area[1] = 0.0;
    s.ring_bottom_gas_temp[1] = s.reserve_zone_gas_temp[1] + 3.5;
  }

  void PassTo(CalcState& s, MarchPass pass, double end_temp) {
    s.march_end_temp = end_temp;
    MarchToIsotherm(s, 1, pass);
  }
};

TEST_F(LowerZoneMarchTest, EstimateThatAlreadyCalibratesIsKept) {
  struct Case {
    double k2;
    int restarts;
  };
  for (const Case c : {Case{kCalibratedK2, 0}, Case{kCalibratedK2 - 3.0, 3}}) {
    SCOPED_TRACE(c.restarts);
    state() = ReadyToMarch();
    CalcState& s = state();
    s.k2_coefficient[1] = c.k2;
    CalibrateRing(s, 1);
    EXPECT_EQ(s.calibration_restarts[1], c.restarts);
    EXPECT_EQ(s.k2_coefficient[1], kCalibratedK2);
    EXPECT_EQ(s.march_start_gas_temp[1], s.reserve_zone_gas_temp[1]);
    EXPECT_EQ(s.march_step_count[1], kCalibrationMarchSteps);
    EXPECT_EQ(s.calibration_march_steps[1], (c.restarts + 1) * kCalibrationMarchSteps);
    EXPECT_GE(s.march_gas_temp[1], s.ring_bottom_gas_temp[1]);
  }
}

TEST_F(LowerZoneMarchTest, TypicalRingLevelsMatchTheReference) {
  CalcState& s = state();
  s.k2_coefficient[1] = kCalibratedK2;
  CalibrateRing(s, 1);
  PassTo(s, MarchPass::kSoftening, 1100.0);
  PassTo(s, MarchPass::kMelting, 1260.0);
  EXPECT_EQ(s.softening_march_steps[1], 611);
  EXPECT_NEAR(s.softening_level[1], 19.23837023686718, 1e-9);
  EXPECT_NEAR(s.ring_coke_at_softening[1], 13878.933598063064, 1e-6);
  EXPECT_EQ(s.melting_march_steps[1], 1038);
  EXPECT_NEAR(s.melting_level[1], 23.508370236867847, 1e-9);
  EXPECT_NEAR(s.ring_coke_at_melting[1], 12887.882903859723, 1e-6);
}

// The first step heats the burden above 1000 degC: the level is where that step started, the
// reserve zone. The coke is the burden's carbon at the start, (450 * 87 % + 20 * 85 % - the dust's
// 200 * 870 / 50000 * 30 %) * 30 = 12223.68 kg/h, over 87 %.
TEST_F(LowerZoneMarchTest, LevelIsTheReserveZoneWhenTheFirstStepReachesTheTemperature) {
  CalcState& s = state();
  s.k2_coefficient[1] = kCalibratedK2;
  CalibrateRing(s, 1);
  PassTo(s, MarchPass::kSoftening, 1000.0);
  EXPECT_EQ(s.softening_march_steps[1], 1);
  EXPECT_EQ(s.softening_level[1], s.reserve_zone_level[1]);
  EXPECT_NEAR(s.ring_coke_at_softening[1], 12223.68 / 0.87, 1e-9);
  // The first step changes no mass: the FeO is the one every march of the ring starts with.
  EXPECT_EQ(s.march_feo_mass[1], MarchStartFeoMass(LoadMarchRing(s, 1)));
  EXPECT_GT(s.march_feo_mass[1], 0.0);
}

// Without heat exchange the calibration ends at the first march whose start gas temperature is
// at least Tb = Trg + 3.5. Above K2 = 10000 every march starts 1 degC hotter than the one
// before: from 10000.5 the fourth march (Trg + 4), from 9998.5 the sixth (its first two marches
// are not raised). Passes 2 and 3 raise the start once more each.
TEST_F(LowerZoneMarchTest, StartGasTemperatureRisesAboveK2Of10000) {
  struct Case {
    double k2;
    int restarts;
  };
  for (const Case c : {Case{10000.5, 3}, Case{9998.5, 5}}) {
    SCOPED_TRACE(c.k2);
    state() = ReadyToMarch();
    CalcState& s = state();
    WithoutExchange(s);
    s.k2_coefficient[1] = c.k2;
    CalibrateRing(s, 1);
    EXPECT_EQ(s.calibration_restarts[1], c.restarts);
    EXPECT_EQ(s.k2_coefficient[1], 10003.5);
    const double reserve_gas_temp = s.reserve_zone_gas_temp[1];
    EXPECT_EQ(s.march_start_gas_temp[1], reserve_gas_temp + 4.0);
    PassTo(s, MarchPass::kSoftening, 1000.0);
    EXPECT_EQ(s.march_start_gas_temp[1], reserve_gas_temp + 5.0);
    PassTo(s, MarchPass::kMelting, 1000.0);
    EXPECT_EQ(s.march_start_gas_temp[1], reserve_gas_temp + 6.0);
    EXPECT_EQ(s.melting_level[1], s.reserve_zone_level[1]);
  }
}

// A burden that no longer heats up (no exchange) never reaches the end temperature; the march
// stops after 10000 steps, 100 m below the reserve zone.
TEST_F(LowerZoneMarchTest, MarchToATemperatureNeverReachedStopsAtItsStepLimit) {
  struct Case {
    MarchPass pass;
    const char* text;
  };
  for (const Case c :
       {Case{MarchPass::kSoftening,
             "Obliczenia strefy dolnej nie są zbieżne: wsad nie osiąga temperatury mięknięcia w "
             "odległości 100 m poniżej strefy rezerwowej (pierścień 1)."},
        Case{MarchPass::kMelting,
             "Obliczenia strefy dolnej nie są zbieżne: wsad nie osiąga temperatury topnienia w "
             "odległości 100 m poniżej strefy rezerwowej (pierścień 1)."}}) {
    state() = ReadyToMarch();
    CalcState& s = state();
    WithoutExchange(s);
    try {
      PassTo(s, c.pass, 1100.0);
      FAIL() << "no error";
    } catch (const ConvergenceError& error) {
      EXPECT_EQ(std::string(error.what()), c.text);
    }
    EXPECT_EQ(s.march_step_count[1], kMaxMarchSteps);
    EXPECT_NEAR(s.march_depth[1], s.reserve_zone_level[1] + 99.99, 1e-9);
  }
}

// K2 from -30000.5 never gets above 0 in 20000 restarts: the gas never reaches Tb. (Marches of
// 0.02 m, three steps, keep the test short.)
TEST_F(LowerZoneMarchTest, CalibrationStopsAtItsRestartLimit) {
  CalcState& s = state();
  WithoutExchange(s);
  s.march_length[1] = 0.02;
  s.k2_coefficient[1] = -30000.5;
  try {
    CalibrateRing(s, 1);
    FAIL() << "no error";
  } catch (const ConvergenceError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Obliczenia strefy dolnej nie są zbieżne: po 20000 podniesieniach współczynnika K2 "
              "(do -10000,5) gaz u dołu strefy nadal nie osiąga temperatury 1023,7 °C "
              "(pierścień 1).");
  }
  EXPECT_EQ(s.calibration_restarts[1], kMaxCalibrationRestarts);
  EXPECT_EQ(s.k2_coefficient[1], -10000.5);
}

// 60 million steps in all: 20000 restarts of the typical ring's 1248 steps stay within them; of
// marches of 98.995 m (9900 steps of 0.01 m deeper, 9901 steps) 6059 marches, 6058 restarts, do.
TEST_F(LowerZoneMarchTest, LongMarchesAllowFewerRestarts) {
  CalcState& s = state();
  EXPECT_EQ(CalibrationRestartLimit(LoadMarchRing(s, 1)), 20000);
  s.march_length[1] = 98.995;
  EXPECT_EQ(CalibrationRestartLimit(LoadMarchRing(s, 1)), 6058);
}

TEST_F(LowerZoneMarchTest, CalibrationMarchLongerThanItsStepLimitIsReported) {
  CalcState& s = state();
  s.march_length[1] = 150.0;
  try {
    CalibrateRing(s, 1);
    FAIL() << "no error";
  } catch (const ConvergenceError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Obliczenia strefy dolnej nie są zbieżne: marsz kalibracji współczynnika K2 jest "
              "dłuższy niż 100 m (pierścień 1).");
  }
  EXPECT_EQ(s.march_step_count[1], kMaxMarchSteps);
}

// A ring without burden water equivalent has a negative FeO that outweighs its slag and carbon:
// its burden mass is below 0 from the first step, and every march ends there, before the
// burden's heat capacity divides by it, with a message that names the ring and the depth.
TEST_F(LowerZoneMarchTest, BurdenWithoutMassEndsTheMarchAtItsFirstStep) {
  const char* const text =
      "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 13.14 m; bilans tego pierścienia "
      "jest niespójny.";
  for (const MarchPass pass : {MarchPass::kCalibration, MarchPass::kSoftening}) {
    state() = ReadyToMarch();
    CalcState& s = state();
    s.ring_burden_heat_cap[1] = 0.0;
    const MarchRing ring = LoadMarchRing(s, 1);
    EXPECT_LT(MarchStartFeoMass(ring), 0.0);
    try {
      if (pass == MarchPass::kCalibration) {
        CalibrateRing(s, 1);
      } else {
        PassTo(s, pass, 1100.0);
      }
      ADD_FAILURE() << "no error";
    } catch (const ConvergenceError& error) {
      EXPECT_STREQ(error.what(), text);
    }
    EXPECT_EQ(s.march_step_count[1], 1);
    EXPECT_EQ(s.march_depth[1], s.reserve_zone_level[1]);
    EXPECT_LE(static_cast<long double>(s.march_slag_mass[1]) + s.march_carbon_mass[1] +
                  s.march_feo_mass[1],
              0.0L);
    EXPECT_THROW(RunMarch(ring, kCalibratedK2, s.reserve_zone_gas_temp[1], pass, 1100.0),
                 ConvergenceError);
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
  }
}

TEST(BurdenUsedUpText, NamesTheRingAndTheDepthWithTwoDecimalsAndAPoint) {
  EXPECT_EQ(BurdenUsedUpText(1, 18.154960991784982),
            "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 18.15 m; bilans tego "
            "pierścienia jest niespójny.");
  EXPECT_EQ(BurdenUsedUpText(8, 9.999),
            "Masa wsadu w pierścieniu 8 spadła do zera na głębokości 10.00 m; bilans tego "
            "pierścienia jest niespójny.");
}

// Tb = 1020 degC divides by zero in the melting sink of the first step. The march fields hold
// what the step stored before it: the step count, the start values, the carbon rate of 0 at
// 1000 degC (stored just before the sink); the gas and burden temperatures are not advanced.
TEST_F(LowerZoneMarchTest, FailingMarchKeepsWhatWasStoredBeforeTheFailure) {
  CalcState& s = state();
  s.ring_bottom_gas_temp[1] = 1020.0;
  s.march_start_gas_temp[1] = s.reserve_zone_gas_temp[1];
  s.k2_coefficient[1] = kCalibratedK2;
  try {
    RunMarchOnState(s, 1, LoadMarchRing(s, 1), MarchPass::kCalibration, kCalibrationEndTemp);
    FAIL() << "no error";
  } catch (const FloatingPointError& error) {
    EXPECT_EQ(error.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_EQ(s.march_step_count[1], 1);
  EXPECT_EQ(s.march_gas_temp[1], s.reserve_zone_gas_temp[1]);
  EXPECT_EQ(s.march_burden_temp[1], 1000.0);
  EXPECT_EQ(s.march_depth[1], s.reserve_zone_level[1]);
  EXPECT_NEAR(s.march_carbon_mass[1], 12223.68, 1e-9);
  EXPECT_EQ(s.solution_carbon_rate[1], 0.0);
  EXPECT_NEAR(s.ring_gas_heat_cap[1], 15202.223164122095, 1e-8);  // reference_lower_zone.py
  EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
}

// The calibration of the eight rings on one thread and spread over the cores: the same state,
// when every ring calibrates and when ring 5's march fails.
TEST_F(LowerZoneMarchTest, InOrderAndSpreadCalibrationsLeaveTheSameState) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    std::vector<testing::StateSnapshot> results;
    for (const bool spread : {false, true}) {
      state() = ReadyToMarch();
      CalcState& s = state();
      for (std::size_t k = 1; k <= 8; ++k) s.k2_coefficient[k] = kCalibratedK2 - 2.0 * k;
      if (failing) s.ring_bottom_gas_temp[5] = 1020.0;
      SetRingParallelism(spread);
      if (failing) {
        EXPECT_THROW(CalibrateRings(s), FloatingPointError);
      } else {
        CalibrateRings(s);
        EXPECT_EQ(s.calibration_restarts[8], 16);
      }
      results.push_back(SnapshotOf(s));
    }
    EXPECT_EQ(DifferingFields(results[0], results[1]), std::vector<std::string>{});
  }
}

// A change to the typical furnace's state.
using StateChange = void (*)(CalcState&);

void NoChange(CalcState&) {}

// Passes 2 and 3 of the eight rings after their calibration on one thread (`before` changes the
// state before it, `after` after it), each march ending where the calibration showed it to end,
// or every march run (no ends known).
testing::StateSnapshot IsothermPassesAfterCalibration(StateChange before, StateChange after,
                                                      bool use_ends, RingIsothermEnds* shown) {
  state() = ReadyToMarch();
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.k2_coefficient[k] = kCalibratedK2 - 2.0 * k;
  before(s);
  SetRingParallelism(false);
  const RingIsothermEnds ends = CalibrateRings(s);
  if (shown != nullptr) *shown = ends;
  after(s);
  s.march_end_temp = s.softening_temp;
  for (std::size_t k = 1; k <= 8; ++k) {
    MarchToIsotherm(s, k, MarchPass::kSoftening,
                    use_ends ? ends[k].softening : std::optional<MarchValues>{});
  }
  s.march_end_temp = s.melting_temp;
  for (std::size_t k = 1; k <= 8; ++k) {
    MarchToIsotherm(s, k, MarchPass::kMelting,
                    use_ends ? ends[k].melting : std::optional<MarchValues>{});
  }
  return SnapshotOf(s);
}

// The softening and melting marches take the calibration's steps up to their ends, so the ends
// the calibration showed leave the state as marching does. Where they cannot be taken, the
// marches run: a start gas temperature raised for the passes (K2 above 10000 after the
// calibration), a flag of an earlier failure up, a melting temperature beyond the calibration's
// march (nothing shown); an estimate above 10000 is calibrated in order and shows nothing.
TEST_F(LowerZoneMarchTest, IsothermMarchesEndWhereTheCalibrationShowedThem) {
  struct Case {
    const char* name;
    StateChange before;
    StateChange after;
    std::size_t ring;  // the ring whose shown ends the case is about
    bool softening_shown, melting_shown;
  };
  const Case cases[] = {
      {"typical rings", NoChange, NoChange, 1, true, true},
      {"ring 3 raised above K2 10000 after its calibration", NoChange,
       [](CalcState& s) { s.k2_coefficient[3] = 10000.5; }, 3, true, true},
      {"ring 3 estimated above K2 10000", [](CalcState& s) { s.k2_coefficient[3] = 10000.5; },
       NoChange, 3, false, false},
      {"melting beyond the calibration's march",
       [](CalcState& s) { s.melting_temp = s.ring_bottom_gas_temp[2] + 500.0; }, NoChange, 2, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RingIsothermEnds ends;
    const testing::StateSnapshot with_ends =
        IsothermPassesAfterCalibration(c.before, c.after, true, &ends);
    EXPECT_EQ(ends[c.ring].softening.has_value(), c.softening_shown);
    EXPECT_EQ(ends[c.ring].melting.has_value(), c.melting_shown);
    const testing::StateSnapshot marched =
        IsothermPassesAfterCalibration(c.before, c.after, false, nullptr);
    EXPECT_EQ(DifferingFields(with_ends, marched), std::vector<std::string>{});
  }
}

// With a failure flag up before the pass (from an earlier statement whose failure the state has
// not raised yet), the march on the state decides, with the shown end as without it.
TEST_F(LowerZoneMarchTest, AFlagUpBeforeTheIsothermMarchLeavesItToTheMarch) {
  SetRingParallelism(false);
  const RingIsothermEnds ends = CalibrateRings(state());
  ASSERT_TRUE(ends[1].softening.has_value());
  const CalcState calibrated = state();
  std::vector<testing::StateSnapshot> results;
  for (const bool use_end : {true, false}) {
    state() = calibrated;
    CalcState& s = state();
    s.march_end_temp = s.softening_temp;
    std::feraiseexcept(FE_INVALID);
    try {
      MarchToIsotherm(s, 1, MarchPass::kSoftening,
                      use_end ? ends[1].softening : std::optional<MarchValues>{});
    } catch (const FloatingPointError&) {
    }
    results.push_back(SnapshotOf(s));
    ClearFloatingPointFlags();
  }
  EXPECT_EQ(DifferingFields(results[0], results[1]), std::vector<std::string>{});
}

// Two calibration marches side by side probe as each alone: a regular pair of different
// lengths, a pair where one divides by zero (Tb = 1020 degC), and one whose burden is used up.
TEST_F(LowerZoneMarchTest, MarchesSideBySideProbeAsEachAlone) {
  struct PairCase {
    const char* name;
    void (*change)(CalcState&);
  };
  const PairCase cases[] = {
      {"regular, ring 2 shorter", [](CalcState& s) { s.march_length[2] = 6.0; }},
      {"ring 2 fails", [](CalcState& s) { s.ring_bottom_gas_temp[2] = 1020.0; }},
      {"ring 1 fails", [](CalcState& s) { s.ring_bottom_gas_temp[1] = 1020.0; }},
      {"ring 1 used up", [](CalcState& s) { s.ring_burden_heat_cap[1] = 0.0; }},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    state() = ReadyToMarch();
    CalcState& s = state();
    c.change(s);
    const MarchRing a = LoadMarchRing(s, 1);
    const MarchRing b = LoadMarchRing(s, 2);
    const double tg_a = s.reserve_zone_gas_temp[1];
    const double tg_b = s.reserve_zone_gas_temp[2];
    const CalibrationProbe alone_a = ProbeCalibrationMarch(a, kCalibratedK2, tg_a);
    const CalibrationProbe alone_b = ProbeCalibrationMarch(b, kCalibratedK2 - 7.0, tg_b);
    const std::array<CalibrationProbe, 2> pair =
        ProbeCalibrationMarchPair(a, kCalibratedK2, tg_a, b, kCalibratedK2 - 7.0, tg_b);
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
    for (const auto& [alone, side_by_side] : {std::pair{alone_a, pair[0]}, {alone_b, pair[1]}}) {
      EXPECT_EQ(side_by_side.outcome, alone.outcome);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(side_by_side.end_gas_temp),
                std::bit_cast<std::uint64_t>(alone.end_gas_temp));
      EXPECT_EQ(side_by_side.end.step_count, alone.end.step_count);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(side_by_side.end.burden_temp),
                std::bit_cast<std::uint64_t>(alone.end.burden_temp));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(side_by_side.end.carbon_mass),
                std::bit_cast<std::uint64_t>(alone.end.carbon_mass));
    }
  }
  // The cases do what they say.
  state() = ReadyToMarch();
  CalcState& s = state();
  s.ring_bottom_gas_temp[2] = 1020.0;
  EXPECT_EQ(
      ProbeCalibrationMarch(LoadMarchRing(s, 2), kCalibratedK2, s.reserve_zone_gas_temp[2]).outcome,
      CalibrationProbe::Outcome::kFailed);
}

}  // namespace
}  // namespace cz
