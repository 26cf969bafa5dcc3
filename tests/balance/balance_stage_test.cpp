// Stage 1 as a whole on the bundled sample: it completes, the iteration matches the weighed
// sinter and the furnace's carbon gasified outside the tuyeres within 1 %, the blast goes to
// every ring in plausible shares, and the temperature fit meets the top-gas temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "balance/balance_iteration.h"
#include "balance/balance_stage.h"
#include "balance/temperature_fit.h"
#include "data/calc_state.h"
#include "platform/floating_point.h"
#include "support/recording_ui.h"
#include "support/sample_state.h"

namespace cz {
namespace {

// From `reference_point_balance.py sample`, an independent computation of the whole stage.
constexpr double kRingBlast[8] = {989.5799814498486,  8084.588567591726,  16075.855705032798,
                                  23511.10894242934,  30918.448931075476, 38307.66011347805,
                                  46693.639278000985, 56419.11848094175};  // m3/h
constexpr double kCalculatedSinter1 = 31297.833480319823;                  // kg/charge
constexpr double kReductionCarbonCalc = 108.0925705416345;                 // kg/t
constexpr double kPointFitTemp[8] = {
    351.059995428667,  319.84873828582585, 288.6374811429847, 215.0, 155.0, 130.0, 160.0,
    132.58119542877898};

class BalanceStageSampleTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::LoadSample("2023-11-05.pzd"); }
  testing::RecordingUserInterface ui_;
};

TEST_F(BalanceStageSampleTest, CompletesWithinItsBounds) {
  ASSERT_NO_THROW(RunBalanceStage());
  const CalcState& s = state();
  EXPECT_TRUE(ui_.warnings.empty());
  EXPECT_GE(s.burden_test_passes, 1);
  EXPECT_LT(s.burden_test_passes, kBalanceIterationLimits.max_solves);
  EXPECT_LT(s.carbon_test_passes, kBalanceIterationLimits.max_distributions);
  EXPECT_GE(s.carbon_test_passes, s.burden_test_passes);
  EXPECT_LT(s.shift_search_passes, kMaxShiftSearchPasses);
  EXPECT_LT(s.slope_search_passes, kMaxSlopeSearchPasses);
  for (std::size_t p = 1; p <= 8; ++p) EXPECT_GE(s.point_hot_metal[p], 0.0) << p;
}

TEST_F(BalanceStageSampleTest, CalculatedChargeMatchesTheWeighedOne) {
  RunBalanceStage();
  const CalcState& s = state();
  ASSERT_NE(s.data_lines[1], 0.0);  // sinter 1 is the reference
  EXPECT_LE(std::fabs(s.calc_sinter1 - s.data_lines[1]) / s.data_lines[1], 0.01);
  EXPECT_LE(std::fabs(s.reduction_carbon_calc - s.reduction_carbon) / s.reduction_carbon, 0.01);
}

// The factor walks down from 1.00 in 67 steps to 0.33; the carbon then needs seven steps.
TEST_F(BalanceStageSampleTest, MatchesTheIndependentComputation) {
  RunBalanceStage();
  const CalcState& s = state();
  EXPECT_NEAR(s.direct_reduction_factor, 0.33, 1e-12);
  EXPECT_EQ(s.burden_test_passes, 68);
  EXPECT_EQ(s.carbon_test_passes, 75);
  EXPECT_NEAR(s.calc_sinter1, kCalculatedSinter1, 1e-9 * kCalculatedSinter1);
  EXPECT_NEAR(s.reduction_carbon_calc, kReductionCarbonCalc, 1e-9 * kReductionCarbonCalc);
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(s.ring_blast[p], kRingBlast[p - 1], 1e-9 * kRingBlast[p - 1]);
    EXPECT_NEAR(s.point_fit_temp[p], kPointFitTemp[p - 1], 1e-8);
  }
  EXPECT_EQ(s.radius_shift, 2.9556);
  EXPECT_EQ(s.shift_search_passes, 1);
  EXPECT_EQ(s.slope_search_passes, 6655);
  EXPECT_NEAR(s.regression_slope, -57.79862433859473, 1e-9);
}

// The walk of the factor ends at the first value inside the band: solved one step back, the
// sinter is off by more than 1 %.
TEST_F(BalanceStageSampleTest, IterationStopsAtTheFirstFactorInside) {
  RunBalanceStage();
  CalcState& s = state();
  const double weighed = s.data_lines[1];
  const double factor = s.direct_reduction_factor;
  const double step_back = factor < 1.0 ? 0.01 : -0.01;
  if (factor == 1.0) GTEST_SKIP() << "the first factor passed";
  s.direct_reduction_factor = factor + step_back;
  SolvePointBalances();
  DistributeOverRings();
  EXPECT_GT(std::fabs(s.calc_sinter1 - weighed) / weighed, 0.01);
}

// Every ring takes blast; its share lies within a factor of two of its share of the throat
// area, and the shares add up to the measured blast.
TEST_F(BalanceStageSampleTest, BlastGoesToEveryRingInPlausibleShares) {
  RunBalanceStage();
  const CalcState& s = state();
  const double blast = s.data_lines[178];
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    const double blast_share = s.ring_blast[p] / blast;
    const double area_share = s.ring_area[p] / s.throat_area;
    EXPECT_GT(blast_share, 0.5 * area_share);
    EXPECT_LT(blast_share, 2.0 * area_share);
    EXPECT_GT(s.ring_descent_rate[p], 0.0);
  }
  EXPECT_NEAR(s.blast_calculated, blast, 1e-9 * blast);
}

TEST_F(BalanceStageSampleTest, FittedTemperaturesMeetTheTopGas) {
  RunBalanceStage();
  const CalcState& s = state();
  if (s.regression_slope <= 5000.0) {
    EXPECT_LE(std::fabs(s.blast_mean_fit_temp - s.top_gas_temp), 1.0);
  }
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_LE(s.point_fit_temp[p], s.probe_temp[p] - 20.0);
    EXPECT_GE(s.point_fit_temp[p], s.reference_temp);
  }
  EXPECT_LE(std::fabs(s.blast_mean_probe_temp - s.fit_temp_at_shift) / s.blast_mean_probe_temp,
            0.03);
}

}  // namespace
}  // namespace cz
