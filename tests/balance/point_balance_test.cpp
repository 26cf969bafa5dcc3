// The balance at each probe point: reduction index, the four balances, the solve of every
// point and the end of the program on impossible probe data.
#include "balance/point_balance.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <limits>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/recording_ui.h"

namespace cz {
namespace {

// Probe gas of one point: CO, CO2, H2 (vol %), temperature (degC).
struct ProbeGas {
  // Cases fill this by position, so the order of the fields must stay in step with every braced
  // list of gas values below.
  double co, co2, h2, temp;
};

// The fixture of reference_point_balance.py; keep the two in step.
constexpr std::array<ProbeGas, 8> kPoints = {{
    {30, 15, 4, 800},
    {28, 17, 3.5, 600},
    {26, 18, 3, 450},
    {25, 19, 3, 300},
    {24, 20, 2.5, 250},
    {22, 21, 2.5, 200},
    {21, 21, 2, 150},
    {34, 10, 2, 1145},  // reduction index 0.9
}};

// x1..x4 (gas volume, hot metal, carbon, water per 1000 m3 of blast), printed by
// reference_point_balance.py (exact rational solution).
using Solution = std::array<double, 4>;
// Entry 0 belongs to point 1. The values hold for a direct reduction factor of 1.0, which
// PreparePointBalances sets.
constexpr std::array<Solution, 8> kSolutionAtFactor1 = {{
    {1574.847921445752, 2807.3944762207716, 141.92709287847904, 63.32821312174407},
    {1558.7530071190747, 2133.427974577958, 138.5754055057827, 69.33094417413255},
    {1513.8168308941902, 1725.8047757187092, 120.2479050428298, 75.86167709918803},
    {1513.6417207205056, 1559.2179274265013, 120.2765443202845, 75.69188277006175},
    {1499.3926642263627, 1530.1783236952795, 116.84097057483521, 81.95653867252257},
    {1471.4778531403365, 1424.2323617453515, 102.63752593327966, 82.10549216380137},
    {1431.631288820284, 1324.4673486189167, 86.15693691577877, 88.20449326240079},
    {1495.4115983634647, 11314.990094461944, 105.94170374395178, 98.07084265502365},
}};
// Worked from kPoints and the top gas 22/20/170: CO x T of the top gas is 3740 and the denominator
// is 42 x 1020 - 3740 = 39100. Point 1 gives (24000 - 3740) / 39100 = 0.518. Point 7 has 21 x 150
// = 3150, less than 3740, so its index is held at 0.
constexpr std::array<double, 8> kReductionIndex = {0.5181585677749361,
                                                   0.3340153452685422,
                                                   0.20358056265984656,
                                                   0.09616368286445012,
                                                   0.05780051150895141,
                                                   0.01687979539641944,
                                                   0.0,
                                                   0.9};
// At direct_reduction_factor 1.2: points 1, 2 and the 0.9 point.
constexpr Solution kPoint1AtFactor12 = {1575.6859731809493, 3585.7484477736134, 141.24184495411515,
                                        64.10266271632369};
constexpr Solution kPoint2AtFactor12 = {1559.0085152895583, 2373.075122885047, 138.36377808429344,
                                        69.57048308396101};
// Hot metal comes out negative here because 1 - 0.9 x 1.2 is below zero.
constexpr Solution kIndex09AtFactor12 = {1470.8392059885368, -12859.114191521643,
                                         127.69235547390612, 73.58620882429207};

// Nitrogen is taken by difference, as the input preparation does, so the five gas fields of a
// point always agree: point 1 gets 100 - (30 + 15 + 4) = 51. Index 9 is the top gas.
void SetProbeGas(CalcState& s, std::size_t p, const ProbeGas& g) {
  s.probe_co[p] = g.co;
  s.probe_co2[p] = g.co2;
  s.probe_h2[p] = g.h2;
  s.probe_temp[p] = g.temp;
  s.probe_n2[p] = 100.0 - (g.co + g.co2 + g.h2);
}

// The furnace values of reference_point_balance.py.
void SetFurnace(CalcState& s) {
  // Coke nitrogen and hydrogen in percent, written straight into the state because PrepareInputs
  // is not run in these tests.
  s.data_lines[164] = 1.2;
  s.data_lines[166] = 0.2;
  s.coke_c = 85.0;
  s.hm_carbon = 0.045;
  s.simnp_carbon = 0.0045;
  s.simnp_oxygen = 0.006;
  // These three combine to 1500 + 6000 - 50 = 7450 kg of oxide oxygen per charge, the slag's share
  // being subtracted. Divided by the 25000 kg of hot metal below, that is 0.298 kg/kg.
  s.feo_oxygen = 1500.0;
  s.fe2o3_oxygen = 6000.0;
  s.slag_feo_oxygen = 50.0;
  s.hot_metal_per_charge = 25000.0;
  s.n2_input = 1000.0;
  s.h2_input = 12.0;
  s.tuyere_carbon = 230.0;
  s.oxygen_input = 320.0;
  SetProbeGas(s, 9, {22, 20, 0, 170});
}

void ExpectSolution(const CalcState& s, std::size_t p, const Solution& x) {
  SCOPED_TRACE(::testing::Message() << "point " << p);
  const double got[4] = {s.point_gas_volume[p], s.point_hot_metal[p], s.point_carbon[p],
                         s.point_water[p]};
  // The tolerance is relative, since the unknowns range from about 60 to over 11000. The absolute
  // value is needed because an expected hot metal can be negative, and a negative tolerance could
  // never be met.
  for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(got[j], x[j], 1e-10 * std::fabs(x[j])) << j;
}

class PointBalanceTest : public ::testing::Test {
 protected:
  // The state is shared by all tests and floating-point flags stay raised until cleared, so both
  // are reset first. PreparePointBalances is left to each test, which may want to change probe
  // data before the indices are computed.
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
    CalcState& s = state();
    SetFurnace(s);
    for (std::size_t p = 1; p <= 8; ++p) SetProbeGas(s, p, kPoints[p - 1]);
  }
};

TEST_F(PointBalanceTest, PreparesFactorOxideOxygenAndReductionIndex) {
  CalcState& s = state();
  // Any value but 1 would do: preparation must overwrite it. A test that wants another factor
  // therefore has to set it after PreparePointBalances.
  s.direct_reduction_factor = 1.37;
  PreparePointBalances();
  EXPECT_EQ(s.direct_reduction_factor, 1.0);
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_DOUBLE_EQ(s.iron_oxide_oxygen_per_kg[p], 7450.0 / 25000.0);
    EXPECT_NEAR(s.reduction_index[p], kReductionIndex[p - 1], 1e-15);
  }
}

struct IndexCase {
  const char* name;
  ProbeGas top;
  double co, temp;
  double expected;
};

// The last three cases, with 3400 for the top gas: 10 x 150 - 3400 is negative and becomes 0;
// (50000 - 3400) / 37400 = 1.25 becomes 1; 40 x 1020 - 3400 = 37400 gives 1 without clamping.
TEST(ReductionIndexTest, ClampsToZeroToOne) {
  const IndexCase cases[] = {
      // (30 * 800 - 20 * 170) / ((20 + 20) * 1020 - 20 * 170) = 20600 / 37400 = 0.5508
      {"between", {20, 20, 0, 170}, 30, 800, 20600.0 / 37400.0},
      {"top gas itself", {20, 20, 0, 170}, 20, 170, 0.0},
      {"below the top gas", {20, 20, 0, 170}, 10, 150, 0.0},
      {"above full direct reduction", {20, 20, 0, 170}, 50, 1000, 1.0},
      {"exactly full", {20, 20, 0, 170}, 40, 1020, 1.0},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    CalcState& s = state();
    // Divisor of the oxide oxygen per kg of hot metal, which is prepared in the same call; it has
    // to be nonzero for the index to be tested alone.
    s.hot_metal_per_charge = 1.0;
    SetProbeGas(s, 9, c.top);
    for (std::size_t p = 1; p <= 8; ++p) SetProbeGas(s, p, {c.co, 10, 2, c.temp});
    PreparePointBalances();
    EXPECT_NEAR(s.reduction_index[3], c.expected, 1e-15);
  }
}

TEST(ReductionIndexTest, NotANumberCountsAsNone) {
  ResetState();
  ClearFloatingPointFlags();
  CalcState& s = state();
  s.hot_metal_per_charge = 1.0;
  SetProbeGas(s, 9, {20, 20, 0, 170});
  for (std::size_t p = 1; p <= 8; ++p) SetProbeGas(s, p, {30, 10, 2, 800});
  // A quiet NaN passes through arithmetic without raising a flag, so no error is thrown and the
  // clamping has to turn it into 0. Point 4 shows that its neighbours keep their index, 20600 /
  // 37400 = 0.55.
  s.probe_temp[5] = std::numeric_limits<double>::quiet_NaN();
  PreparePointBalances();
  EXPECT_EQ(s.reduction_index[5], 0.0);
  EXPECT_GT(s.reduction_index[4], 0.5);
}

TEST(ReductionIndexTest, ZeroDenominatorFails) {
  ResetState();
  ClearFloatingPointFlags();
  CalcState& s = state();
  s.hot_metal_per_charge = 1.0;
  // (20 + 20) * 1020 = 40800 = CO9 x T9
  SetProbeGas(s, 9, {20, 20, 0, 2040});
  for (std::size_t p = 1; p <= 8; ++p) SetProbeGas(s, p, {30, 10, 2, 800});
  EXPECT_THROW(PreparePointBalances(), FloatingPointError);
}

// 1 - i * k with i = 0.9 and k = 1.2 is -0.08: the oxygen row's hot-metal term changes sign.
TEST_F(PointBalanceTest, ReductionFactorIsNotClamped) {
  CalcState& s = state();
  PreparePointBalances();
  s.direct_reduction_factor = 1.2;
  FillPointBalance(8);
  const double oxide_oxygen = 0.006 + 7450.0 / 25000.0;  // kg O per kg hot metal
  // Expected value is -0.304 x -0.08 = +0.02432; clamping the factor 1 - i * k at zero would give
  // 0 instead.
  EXPECT_NEAR(s.lin_system[4][2], -oxide_oxygen * -0.08, 1e-15);
  EXPECT_NEAR(s.lin_system[3][2], -0.0045 * (1.0 - 0.9 * 1.2 * 0.75), 1e-17);
}

// The rows are filled plainly and again statement by statement after a failure: a failing
// term fails its own statement, with the terms before it stored and the rest as they were
// (here -7).
TEST_F(PointBalanceTest, FailingTermFailsItsOwnStatement) {
  struct Case {
    const char* name;
    void (*change)(CalcState&);
    FloatingPointError::Kind kind;
    int row, column;  // the failing term
  };
  const Case cases[] = {
      {"coke carbon 0", [](CalcState& s) { s.coke_c = 0.0; },
       FloatingPointError::Kind::kDivisionByZero, 1, 2},
      {"oxide oxygen beyond the range of a double",
       [](CalcState& s) {
         // Each value is finite, but their sum overflows. The change is applied after preparation,
         // which would otherwise overwrite the oxide oxygen.
         s.simnp_oxygen = std::numeric_limits<double>::max();
         s.iron_oxide_oxygen_per_kg[5] = std::numeric_limits<double>::max();
       },
       FloatingPointError::Kind::kOverflow, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its damaged inputs in the state, so the fixture is built anew.
    SetUp();
    CalcState& s = state();
    PreparePointBalances();
    for (int r = 1; r <= 4; ++r) {
      for (int k = 1; k <= 5; ++k) s.lin_system[r][k] = -7.0;
    }
    c.change(s);
    try {
      FillPointBalance(5);
      ADD_FAILURE() << "no FloatingPointError";
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), c.kind);
    }
    for (int r = 1; r <= 4; ++r) {
      for (int k = 1; k <= 5; ++k) {
        // Terms are stored row by row, left to right. With coke carbon 0 just (1,1) is stored;
        // with the overflow at (4,2) it is three full rows and (4,1), 16 terms.
        const bool before = r < c.row || (r == c.row && k < c.column);
        if (before) {
          EXPECT_NE(s.lin_system[r][k], -7.0) << r << "," << k;
        } else {
          EXPECT_EQ(s.lin_system[r][k], -7.0) << r << "," << k;
        }
      }
    }
    // A flag left raised after the throw could make a later, sound calculation fail.
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
  }
}

TEST_F(PointBalanceTest, SolvesEveryPointAsTheReference) {
  CalcState& s = state();
  PreparePointBalances();
  SolvePointBalances();
  // The linear solver reads its size from the shared state, and the fixture does not set it.
  EXPECT_EQ(s.lin_n, 4);
  for (std::size_t p = 1; p <= 8; ++p) ExpectSolution(s, p, kSolutionAtFactor1[p - 1]);
}

// The 0.9 point moved to place 3: at factor 1.2 its hot metal is negative. Points 1 and 2 are
// solved, point 3's values are stored, the warning is shown and the program is asked to end
// with exit code 1; points 4 to 8 are not reached.
TEST_F(PointBalanceTest, NegativeHotMetalEndsTheProgram) {
  testing::RecordingUserInterface ui;
  CalcState& s = state();
  // Must come before preparation, which derives the index 0.9 of this point from its gas.
  SetProbeGas(s, 3, kPoints[7]);
  // A marker that no solve would produce, to show which points were never reached.
  for (std::size_t p = 4; p <= 8; ++p) s.point_hot_metal[p] = -999.0;
  PreparePointBalances();
  s.direct_reduction_factor = 1.2;
  try {
    SolvePointBalances();
    ADD_FAILURE() << "the program was not ended";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code(), 1);
  }
  ASSERT_EQ(ui.warnings.size(), 1u);
  EXPECT_EQ(ui.warnings[0].first, "Uwaga!");
  EXPECT_EQ(ui.warnings[0].second, "Dane z sondy są błędne, program zakończy pracę");
  EXPECT_EQ(ui.end_program_codes, std::vector<int>{1});
  ExpectSolution(s, 1, kPoint1AtFactor12);
  ExpectSolution(s, 2, kPoint2AtFactor12);
  ExpectSolution(s, 3, kIndex09AtFactor12);
  for (std::size_t p = 4; p <= 8; ++p) EXPECT_EQ(s.point_hot_metal[p], -999.0);
}

TEST_F(PointBalanceTest, NotANumberHotMetalEndsTheProgram) {
  testing::RecordingUserInterface ui;
  CalcState& s = state();
  PreparePointBalances();
  // Hot metal becomes NaN without a floating-point error. Since NaN < 0 is false, a plain test for
  // negative values would let it pass; the run must end here as well.
  s.n2_input = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(SolvePointBalances(), ProgramEnd);
  EXPECT_EQ(ui.end_program_codes, std::vector<int>{1});
  EXPECT_TRUE(std::isnan(s.point_hot_metal[1]));
}

TEST_F(PointBalanceTest, NoNitrogenAtAPointFailsTheSolve) {
  CalcState& s = state();
  PreparePointBalances();
  // Set directly and after preparation, so the other gases and the reduction index stay valid.
  // Elimination has no row exchange to get round a zero pivot, while point 1, solved earlier,
  // keeps its stored result.
  s.probe_n2[2] = 0.0;  // the first pivot of point 2
  EXPECT_THROW(SolvePointBalances(), FloatingPointError);
  ExpectSolution(s, 1, kSolutionAtFactor1[0]);
}

}  // namespace
}  // namespace cz
