// Calculation stage 2 on the constructed furnace of zone_test_state.h. Expected values:
// reference_upper_zone.py, or by hand where the comment shows the arithmetic.
#include "zone/upper_zone_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/state_snapshot.h"
#include "zone/ring_parallelism.h"
#include "zone/upper_zone_search.h"
#include "zone/zone_test_state.h"

namespace cz {
namespace {

using testing::DifferingFields;
using testing::SetTypicalFurnace;
using testing::SnapshotOf;

constexpr double kRel = 1e-12;  // relative agreement with the double-precision reference

class IsothermStageTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetRingParallelism(GetParam());
    SetTypicalFurnace(state());
  }
  void TearDown() override { SetRingParallelism(true); }
};

INSTANTIATE_TEST_SUITE_P(InOrderAndSpread, IsothermStageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Spread" : "InOrder"; });

TEST_P(IsothermStageTest, TypicalRingMatchesTheReference) {
  RunIsothermStage();
  const CalcState& s = state();
  EXPECT_EQ(s.reference_temp, 20.0);
  EXPECT_EQ(s.reserve_zone_temp, 1000.0);
  for (std::size_t k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(s.ring_co_heat_cap[k], 6548.7171679999992, 6548.7 * kRel);
    EXPECT_NEAR(s.ring_probe_gas_heat[k], 8439000.0, 8439000.0 * kRel);
    EXPECT_NEAR(s.probe_burden_temp[k], 465.45454545454544, 465.5 * kRel);
    EXPECT_EQ(s.alfa_search_passes[k], 21407);
    EXPECT_NEAR(s.alfa_coefficient[k], 0.78593000000097424, 1e-15);
    EXPECT_NEAR(s.trial_k[k], 938.5658454704261, 938.6 * 1e-10);
    EXPECT_EQ(s.k1_search_passes[k], 37483);
    EXPECT_NEAR(s.alfa_k1[k], 0.62517000000170586, 1e-15);
    EXPECT_NEAR(s.k1_coefficient[k], 1941.0330215818115, 1941.0 * 1e-10);
    EXPECT_NEAR(s.ring_gas_heat_cap[k], 15181.497967999998, 15181.5 * kRel);
    EXPECT_NEAR(s.ring_burden_heat_cap[k], 11931.594698005028, 11931.6 * 1e-10);
    EXPECT_NEAR(s.reserve_level_offset[k], 1.5, 1e-15);
    EXPECT_NEAR(s.reserve_zone_gas_temp[k], 1020.2114000009547, 1e-8);
    EXPECT_NEAR(s.reserve_zone_level[k], 13.138370236866736, 1e-9);
    EXPECT_EQ(s.ring_bottom_gas_temp[k], 2300.005);
  }
}

// Stock-line gas of 40 degC: the probe level's burden is 980 * (600 - 40) / (1020 - 40) + 20 =
// 580 degC, and at a = 0.99999 the gas there is 40 + 0.99999 * 560 = 599.9944 degC, not above the
// probe's 600: both searches stop at their first pass.
TEST_P(IsothermStageTest, RingWhoseFirstTrialMatchesKeepsTheStartingAlfa) {
  state().point_fit_temp[2] = 40.0;
  RunIsothermStage();
  const CalcState& s = state();
  EXPECT_EQ(s.alfa_coefficient[2], kAlfaStart);
  EXPECT_EQ(s.alfa_search_passes[2], 1);
  EXPECT_EQ(s.alfa_coefficient[2], 0.99999);
  EXPECT_NEAR(s.probe_burden_temp[2], 580.0, 1e-12);
}

// Probe gas of 30 degC under a stock-line gas of 32 degC: the straight line gives
// 980 * (30 - 32) / (1020 - 32) + 20 = 18.02 degC, below the burden's 20 degC at the stock line,
// so the probe-level burden is taken 15 degC below the probe gas.
TEST_P(IsothermStageTest, ProbeBurdenBelowTheStockLineBurdenIsProbeGasLess15) {
  state().point_fit_temp[4] = 32.0;
  state().probe_temp[4] = 30.0;
  RunIsothermStage();
  EXPECT_EQ(state().probe_burden_temp[4], 15.0);
}

// Ring 3 with a stock-line gas of 20.001 degC, just above the burden's 20 degC: theta is
// negative at the probe level and at 1000 degC (reference_upper_zone.py, protected_failures), so
// the logarithm fails in all three protected statements. trial_k, k1_coefficient and
// reserve_zone_level keep the previous run's values, the searches stop at their first pass
// (the trial gas is 20.003 degC) and the stage goes on to the rings after it.
TEST_P(IsothermStageTest, ProtectedStatementsThatFailKeepThePreviousRunsValues) {
  struct Case {
    double previous_level, level, gas_temp;
  };
  for (const Case c : {Case{21.0, 21.6, 20.00846933969909}, Case{20.1, 21.6, 20.008149236585709},
                       Case{19.0, 20.5, 20.00775799805551}}) {
    SCOPED_TRACE(c.previous_level);
    SetTypicalFurnace(state());
    CalcState& s = state();
    s.point_fit_temp[3] = 20.001;
    s.trial_k[3] = 1000.0;
    s.k1_coefficient[3] = 900.0;
    s.reserve_zone_level[3] = c.previous_level;
    RunIsothermStage();
    EXPECT_EQ(s.trial_k[3], 1000.0);
    EXPECT_EQ(s.k1_coefficient[3], 900.0);
    EXPECT_EQ(s.alfa_coefficient[3], 0.99999);
    EXPECT_EQ(s.alfa_search_passes[3], 1);
    EXPECT_EQ(s.k1_search_passes[3], 1);
    EXPECT_EQ(s.reserve_zone_level[3], c.level);
    EXPECT_NEAR(s.reserve_zone_gas_temp[3], c.gas_temp, 1e-6);
    EXPECT_NEAR(s.reserve_zone_level[8], 13.138370236866736, 1e-9);
    EXPECT_EQ(s.ring_bottom_gas_temp[8], 2300.005);
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
  }
}

// A stock-line gas equal to the burden's 20 degC makes theta divide by zero: not a protected
// statement, so the stage ends there. Rings 1 and 2 are done, ring 3 has its start values,
// ring 4 and the bottom gas temperatures are untouched.
TEST_P(IsothermStageTest, UnprotectedFailureEndsTheStage) {
  CalcState& s = state();
  s.point_fit_temp[3] = 20.0;
  s.alfa_coefficient[4] = 0.5;
  s.ring_bottom_gas_temp[1] = -1.0;
  try {
    RunIsothermStage();
    FAIL() << "the stage went on";
  } catch (const FloatingPointError& error) {
    EXPECT_EQ(error.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_NEAR(s.reserve_zone_level[2], 13.138370236866736, 1e-9);
  EXPECT_EQ(s.alfa_coefficient[3], 0.99999);
  EXPECT_EQ(s.alfa_search_passes[3], 1);
  EXPECT_EQ(s.alfa_coefficient[4], 0.5);
  EXPECT_EQ(s.ring_bottom_gas_temp[1], -1.0);
}

// A probe temperature of 0 divides by zero in the trial burden water equivalent of the first
// search pass: not protected, so the stage ends there, before the coefficient is stored.
TEST_P(IsothermStageTest, ZeroProbeTemperatureEndsTheStageInTheSearch) {
  CalcState& s = state();
  s.probe_temp[6] = 0.0;
  s.trial_k[6] = 123.0;
  try {
    RunIsothermStage();
    FAIL() << "the stage went on";
  } catch (const FloatingPointError& error) {
    EXPECT_EQ(error.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_EQ(s.alfa_search_passes[6], 1);
  EXPECT_EQ(s.alfa_coefficient[6], 0.99999);
  EXPECT_EQ(s.trial_k[6], 123.0);
}

TEST_P(IsothermStageTest, BottomGasTemperatureIsTheFlameTemperatureInEveryRing) {
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.ring_blast[k] = 20000.0 + 2000.0 * k;
  s.flame_temp = 2187.25;
  RunIsothermStage();
  for (std::size_t k = 1; k <= 8; ++k) EXPECT_EQ(s.ring_bottom_gas_temp[k], 2187.25) << k;
}

// The offset is added after the gas temperature at the reserve zone has been taken.
TEST_P(IsothermStageTest, ReserveZoneGasTemperatureDoesNotDependOnLine274) {
  RunIsothermStage();
  const double gas_temp = state().reserve_zone_gas_temp[5];
  const double level = state().reserve_zone_level[5];
  SetTypicalFurnace(state());
  state().data_lines[274] = 0.5;
  RunIsothermStage();
  EXPECT_EQ(state().reserve_zone_gas_temp[5], gas_temp);
  EXPECT_NEAR(state().reserve_zone_level[5], level - 1.0, 1e-12);
}

// Probe gas of 250 degC under a stock-line gas of 300 degC: the trial gas at the probe level is
// 300 + a * (235 - 20) degC for every a, never within 0.1 degC of 250.
TEST_P(IsothermStageTest, AlfaSearchThatReachesZeroIsReported) {
  state().point_fit_temp[2] = 300.0;
  state().probe_temp[2] = 250.0;
  try {
    RunIsothermStage();
    FAIL() << "no error";
  } catch (const ConvergenceError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Obliczenia strefy górnej nie są zbieżne: poszukiwanie współczynnika alfa doszło do "
              "zera, a obliczona temperatura gazu na poziomie sondy nadal przekracza zmierzoną o "
              "więcej niż 0,1 °C (pierścień 2).");
  }
  EXPECT_EQ(state().alfa_search_passes[2], 100000);  // reference_upper_zone.py
  EXPECT_EQ(state().alfa_coefficient[2], 1.916246049240197e-12);
}

TEST_P(IsothermStageTest, InOrderAndSpreadLeaveTheSameState) {
  CalcState& s = state();
  s.point_fit_temp[2] = 40.0;
  s.point_fit_temp[3] = 20.001;
  s.point_fit_temp[6] = 320.0;
  s.probe_temp[6] = 700.0;
  s.ring_blast[7] = 45000.0;
  SetRingParallelism(!GetParam());
  RunIsothermStage();
  const auto other = SnapshotOf(s);
  SetTypicalFurnace(s);
  s.point_fit_temp[2] = 40.0;
  s.point_fit_temp[3] = 20.001;
  s.point_fit_temp[6] = 320.0;
  s.probe_temp[6] = 700.0;
  s.ring_blast[7] = 45000.0;
  SetRingParallelism(GetParam());
  RunIsothermStage();
  EXPECT_EQ(DifferingFields(SnapshotOf(s), other), std::vector<std::string>{});
}

TEST_P(IsothermStageTest, InOrderAndSpreadFailAlike) {
  CalcState& s = state();
  s.point_fit_temp[5] = 20.0;
  SetRingParallelism(!GetParam());
  EXPECT_THROW(RunIsothermStage(), FloatingPointError);
  const auto other = SnapshotOf(s);
  SetTypicalFurnace(s);
  s.point_fit_temp[5] = 20.0;
  SetRingParallelism(GetParam());
  EXPECT_THROW(RunIsothermStage(), FloatingPointError);
  EXPECT_EQ(DifferingFields(SnapshotOf(s), other), std::vector<std::string>{});
}

// The K1 search with a target burden temperature below the stock-line burden: lowering a raises
// the trial gas, 300 + a * (10 - 20) degC, which never comes within 0.1 degC of 250.
TEST(UpperZoneSearch, K1SearchThatReachesZeroIsReported) {
  ClearFloatingPointFlags();
  const UpperZoneRing ring{300.0, 20.0, 6.0};
  double a = kAlfaStart;
  double k = 0.0;
  std::int32_t passes = 0;
  try {
    SearchUpperZone(ring, 3.5e6, 10.0, 250.0, a, k, passes, UpperZoneSearch::kK1, 7);
    FAIL() << "no error";
  } catch (const ConvergenceError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("współczynnika K1"), std::string::npos) << text;
    EXPECT_NE(text.find("(pierścień 7)."), std::string::npos) << text;
  }
  // a = 0.99999 less 0.00001 by repeated subtraction reaches 1.9e-12 at the 100000th pass
  // (reference_upper_zone.py, alfa_steps_to_zero).
  EXPECT_EQ(passes, 100000);
}

}  // namespace
}  // namespace cz
