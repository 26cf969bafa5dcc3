// The balance iteration: the burden and carbon tests at their boundaries, and the loop on small
// constructed states whose "solve" and "distribution" are simple functions of the iterated
// values, so that every path can be followed by hand.
#include "balance/balance_iteration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

using ::testing::HasSubstr;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct BurdenCase {
  const char* name;
  double weighed, calculated;
  BurdenStep expected;
};

TEST(BurdenTestTest, DecidesAtOnePercent) {
  const BurdenCase cases[] = {
      {"0.75 % above", 20000, 20150, BurdenStep::kPassed},
      {"1.25 % above", 20000, 20250, BurdenStep::kLowerFactor},
      {"1.25 % below", 20000, 19750, BurdenStep::kRaiseFactor},
      {"exactly 1 % above", 20000, 20200, BurdenStep::kPassed},
      {"exactly 1 % below", 20000, 19800, BurdenStep::kPassed},
      {"just over 1 %", 20000, 20200.01, BurdenStep::kLowerFactor},
      {"equal", 18000, 18000, BurdenStep::kPassed},
      {"negative weighed passes at once", -100, 50000, BurdenStep::kPassed},
      {"weighed not a number", kNaN, 20000, BurdenStep::kNotANumber},
      {"calculated not a number", 20000, kNaN, BurdenStep::kNotANumber},
  };
  for (const BurdenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BurdenTest(c.weighed, c.calculated), c.expected);
  }
}

struct CarbonCase {
  const char* name;
  double furnace, calculated;
  CarbonStep expected;
};

TEST(CarbonTestTest, DecidesAtOnePercent) {
  const CarbonCase cases[] = {
      {"3 % above", 100, 103, CarbonStep::kLowerCarbon},
      {"3 % below", 100, 97, CarbonStep::kRaiseCarbon},
      {"exactly 1 % above", 100, 101, CarbonStep::kPassed},
      {"exactly 1 % below", 100, 99, CarbonStep::kPassed},
      {"just over 1 % above", 100, 101.0001, CarbonStep::kLowerCarbon},
      {"negative furnace value passes at once", -50, 10, CarbonStep::kPassed},
      {"furnace not a number", kNaN, 100, CarbonStep::kNotANumber},
  };
  for (const CarbonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CarbonTest(c.furnace, c.calculated), c.expected);
  }
}

TEST(BalanceTestsTest, ZeroReferenceFailsTheDivision) {
  ClearFloatingPointFlags();
  EXPECT_THROW(BurdenTest(0.0, 100.0), FloatingPointError);
  EXPECT_THROW(BurdenTest(0.0, 0.0), FloatingPointError);
  EXPECT_THROW(CarbonTest(0.0, 5.0), FloatingPointError);
}

TEST(ReferenceSinterTest, SinterTwoWhenSinterOneIsNotCharged) {
  ResetState();
  CalcState& s = state();
  s.data_lines[1] = 0.0;
  s.data_lines[16] = 18000.0;
  s.calc_sinter1 = 1.0;
  s.calc_sinter2 = 18100.0;
  ReferenceSinter r = ReferenceSinterOf(s);
  EXPECT_EQ(r.weighed, 18000.0);
  EXPECT_EQ(r.calculated, 18100.0);
  s.data_lines[1] = 20000.0;
  r = ReferenceSinterOf(s);
  EXPECT_EQ(r.weighed, 20000.0);
  EXPECT_EQ(r.calculated, 1.0);
}

// A constructed furnace for the loop: weighed sinter 1 20000 kg, furnace carbon 100 kg/t. The
// "solve" sets every point_carbon to 10; the "distribution" computes the calculated sinter and
// the summed carbon from the factor and the carbon with the functions the test chooses.
double (*g_sinter)(double factor, double carbon);  // kg/charge
double (*g_carbon)(double factor, double carbon);  // kg/t
int g_solves;

void FakeSolve() {
  CalcState& s = state();
  ++g_solves;
  for (std::size_t p = 1; p <= 8; ++p) s.point_carbon[p] = 10.0;
}

void FakeDistribute() {
  CalcState& s = state();
  s.calc_sinter1 = g_sinter(s.direct_reduction_factor, s.point_carbon[1]);
  s.reduction_carbon_calc = g_carbon(s.direct_reduction_factor, s.point_carbon[1]);
}

constexpr BalanceIterationPhases kFakePhases{FakeSolve, FakeDistribute};

class BalanceLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
    CalcState& s = state();
    s.data_lines[1] = 20000.0;
    s.reduction_carbon = 100.0;
    s.direct_reduction_factor = 1.0;
    g_solves = 0;
  }
  static double Carbon() { return state().point_carbon[1]; }
};

TEST_F(BalanceLoopTest, BothTestsPassAtOnce) {
  g_sinter = [](double, double) { return 20150.0; };
  g_carbon = [](double, double) { return 100.5; };
  RunBalanceIteration(kFakePhases);
  const CalcState& s = state();
  EXPECT_EQ(s.burden_test_passes, 1);
  EXPECT_EQ(s.carbon_test_passes, 1);
  EXPECT_EQ(s.direct_reduction_factor, 1.0);
}

// 20250 at factor 1.0: the factor drops to 0.99 and all points are solved again.
TEST_F(BalanceLoopTest, TooMuchSinterLowersTheFactorAndSolvesAgain) {
  g_sinter = [](double factor, double) { return factor > 0.995 ? 20250.0 : 20000.0; };
  g_carbon = [](double, double) { return 100.0; };
  RunBalanceIteration(kFakePhases);
  const CalcState& s = state();
  EXPECT_EQ(g_solves, 2);
  EXPECT_EQ(s.burden_test_passes, 2);
  EXPECT_EQ(s.carbon_test_passes, 2);
  EXPECT_DOUBLE_EQ(s.direct_reduction_factor, 0.99);
}

TEST_F(BalanceLoopTest, TooLittleSinterRaisesTheFactor) {
  g_sinter = [](double factor, double) { return factor < 1.025 ? 19000.0 : 20000.0; };
  g_carbon = [](double, double) { return 100.0; };
  RunBalanceIteration(kFakePhases);
  EXPECT_EQ(g_solves, 4);  // 1.00, 1.01, 1.02, 1.03
  EXPECT_NEAR(state().direct_reduction_factor, 1.03, 1e-12);
}

// S = 103 against R = 100: every point_carbon decreases by 1 and only the distribution is
// repeated; at carbon 9 the sum is 100.
TEST_F(BalanceLoopTest, TooMuchCarbonLowersEveryPointAndDistributesAgain) {
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double carbon) { return 100.0 + 3.0 * (carbon - 9.0); };
  RunBalanceIteration(kFakePhases);
  const CalcState& s = state();
  EXPECT_EQ(g_solves, 1);
  EXPECT_EQ(s.carbon_test_passes, 2);
  for (std::size_t p = 1; p <= 8; ++p) EXPECT_EQ(s.point_carbon[p], 9.0) << p;
}

TEST_F(BalanceLoopTest, TooLittleCarbonRaisesEveryPoint) {
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double carbon) { return 90.0 + carbon - 10.0; };  // 100 at carbon 20
  RunBalanceIteration(kFakePhases);
  EXPECT_EQ(state().carbon_test_passes, 10);
  EXPECT_EQ(Carbon(), 19.0);  // 99: within 1 %
}

TEST_F(BalanceLoopTest, NegativeFurnaceCarbonPassesAtOnce) {
  state().reduction_carbon = -20.0;
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double) { return 500.0; };
  RunBalanceIteration(kFakePhases);
  EXPECT_EQ(state().carbon_test_passes, 1);
}

TEST_F(BalanceLoopTest, ReferenceIsSinterTwoWhenLineOneIsZero) {
  CalcState& s = state();
  s.data_lines[1] = 0.0;
  s.data_lines[16] = 18000.0;
  // calc_sinter1 far off, sinter 2 within 1 %: nothing is stepped.
  g_sinter = [](double, double) { return 99999.0; };
  g_carbon = [](double, double) { return 100.0; };
  s.calc_sinter2 = 18100.0;
  RunBalanceIteration(kFakePhases);
  EXPECT_EQ(s.burden_test_passes, 1);
  EXPECT_EQ(s.direct_reduction_factor, 1.0);
}

// At (1.00, carbon 10) the sinter passes and the carbon is too high; at carbon 9 the sinter is
// 1.5 % too high, so the factor drops and the solve puts the carbon back to 10, where at 0.99
// both pass: the carbon step was discarded.
TEST_F(BalanceLoopTest, ReturnToSolveDiscardsTheCarbonSteps) {
  g_sinter = [](double factor, double carbon) {
    return 20000.0 + 300.0 * (10.0 - carbon) - 3000.0 * (1.0 - factor);
  };
  g_carbon = [](double factor, double) { return 110.0 - 1000.0 * (1.0 - factor); };
  RunBalanceIteration(kFakePhases);
  const CalcState& s = state();
  EXPECT_EQ(g_solves, 2);
  EXPECT_EQ(s.carbon_test_passes, 3);
  EXPECT_DOUBLE_EQ(s.direct_reduction_factor, 0.99);
  EXPECT_EQ(Carbon(), 10.0);
}

// One factor step moves the sinter by 2.5 %: 1.00 gives 20250, 0.99 gives 19750, and 1.00
// would be solved again. The iteration stops instead of swinging for ever.
TEST_F(BalanceLoopTest, FactorSwingIsStopped) {
  g_sinter = [](double factor, double) { return factor > 0.995 ? 20250.0 : 19750.0; };
  g_carbon = [](double, double) { return 100.0; };
  try {
    RunBalanceIteration(kFakePhases);
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Iteracja bilansu wsadu nie jest zbieżna"));
    EXPECT_THAT(e.what(), HasSubstr("między 0,99 a 1,00"));
  }
  EXPECT_EQ(g_solves, 2);
  EXPECT_EQ(state().burden_test_passes, 2);
}

// One carbon step moves the sum by 3 %: 101.5 at carbon 10, 98.5 at 9, back to 10.
TEST_F(BalanceLoopTest, CarbonSwingIsStopped) {
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double carbon) { return carbon > 9.5 ? 101.5 : 98.5; };
  try {
    RunBalanceIteration(kFakePhases);
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Iteracja bilansu węgla nie jest zbieżna"));
  }
  EXPECT_EQ(g_solves, 1);
  EXPECT_EQ(state().carbon_test_passes, 2);
  EXPECT_EQ(Carbon(), 10.0);
}

// The factor walks away without end: stopped after the limit of solves.
TEST_F(BalanceLoopTest, SolveLimit) {
  g_sinter = [](double, double) { return 30000.0; };
  g_carbon = [](double, double) { return 100.0; };
  try {
    RunBalanceIteration(kFakePhases, {5, 1000});
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("po 5 rozwiązaniach"));
  }
  EXPECT_EQ(g_solves, 5);
  EXPECT_EQ(state().burden_test_passes, 5);
  EXPECT_NEAR(state().direct_reduction_factor, 0.96, 1e-12);  // the last one solved
}

TEST_F(BalanceLoopTest, DistributionLimit) {
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double) { return 1000.0; };
  try {
    RunBalanceIteration(kFakePhases, {100, 7});
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("po 7 rozdziałach"));
  }
  EXPECT_EQ(state().carbon_test_passes, 7);
  EXPECT_EQ(Carbon(), 4.0);  // six steps down from 10, the last distribution's value
}

TEST_F(BalanceLoopTest, NotANumberStopsAtOnce) {
  struct Case {
    const char* name;
    void (*change)(CalcState&);
    const char* text;
  };
  const Case cases[] = {
      {"weighed sinter", [](CalcState& s) { s.data_lines[1] = kNaN; }, kBurdenNotANumberText},
      {"furnace carbon", [](CalcState& s) { s.reduction_carbon = kNaN; }, kCarbonNotANumberText},
  };
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double) { return 100.0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(state());
    try {
      RunBalanceIteration(kFakePhases);
      ADD_FAILURE() << "no ConvergenceError";
    } catch (const ConvergenceError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(state().carbon_test_passes, 1);
  }
}

TEST_F(BalanceLoopTest, ZeroWeighedSinterFails) {
  CalcState& s = state();
  s.data_lines[1] = 0.0;
  s.data_lines[16] = 0.0;
  g_sinter = [](double, double) { return 20000.0; };
  g_carbon = [](double, double) { return 100.0; };
  EXPECT_THROW(RunBalanceIteration(kFakePhases), FloatingPointError);
}

}  // namespace
}  // namespace cz
