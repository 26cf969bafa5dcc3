// The linear solver, the least-squares line and the straight line of the coke windows.
#include "balance/numerics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

class NumericsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
  }

  // Rows of the augmented matrix, right-hand side last.
  static void SetSystem(const std::vector<std::vector<double>>& rows) {
    CalcState& s = state();
    s.lin_n = static_cast<int>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) s.lin_system[r + 1][c + 1] = rows[r][c];
    }
  }
};

TEST_F(NumericsTest, IdentitySolvesToRightHandSideAndKeepsTheRestOfTheSolution) {
  SetSystem({{1, 0, 0, 0, 1}, {0, 1, 0, 0, 2}, {0, 0, 1, 0, 3}, {0, 0, 0, 1, 4}});
  CalcState& s = state();
  for (std::size_t j = 5; j <= 8; ++j) s.lin_solution[j] = 10.0 * j;
  SolveLinearSystem();
  for (std::size_t j = 1; j <= 4; ++j) EXPECT_EQ(s.lin_solution[j], static_cast<double>(j));
  for (std::size_t j = 5; j <= 8; ++j) EXPECT_EQ(s.lin_solution[j], 10.0 * j);
}

// 2x + y = 5, 4x + 3y = 11: U row 1 = (1, 0.5 | 2.5); row 2 becomes (4, 1 | 1) in place, its
// pivot column keeping the old 4; x2 = 1, x1 = 2.5 - 0.5 = 2.
TEST_F(NumericsTest, EliminatesInPlaceRightOfThePivot) {
  SetSystem({{2, 1, 5}, {4, 3, 11}});
  SolveLinearSystem();
  const CalcState& s = state();
  EXPECT_EQ(s.lin_solution[1], 2.0);
  EXPECT_EQ(s.lin_solution[2], 1.0);
  EXPECT_EQ(s.lin_system[1][1], 2.0);
  EXPECT_EQ(s.lin_system[1][2], 1.0);
  EXPECT_EQ(s.lin_system[1][3], 5.0);
  EXPECT_EQ(s.lin_system[2][1], 4.0);
  EXPECT_EQ(s.lin_system[2][2], 1.0);
  EXPECT_EQ(s.lin_system[2][3], 1.0);
}

// A full 4x4 system; solution (1, -2, 3, 0.5), right-hand sides computed by hand:
//   4 - 2 + 3 + 0.5 = 5.5;  2 - 10 + 3 + 1 = -4;  1 + 2 + 12 - 0.5 = 14.5;  3 - 4 - 3 + 2.5 = -1.5
TEST_F(NumericsTest, SolvesAFullSystem) {
  SetSystem({{4, 1, 1, 1, 5.5}, {2, 5, 1, 2, -4}, {1, -1, 4, -1, 14.5}, {3, 2, -1, 5, -1.5}});
  SolveLinearSystem();
  const CalcState& s = state();
  const double expected[] = {1.0, -2.0, 3.0, 0.5};
  for (std::size_t j = 1; j <= 4; ++j) EXPECT_NEAR(s.lin_solution[j], expected[j - 1], 1e-14);
}

struct FailingSystem {
  const char* name;
  std::vector<std::vector<double>> rows;
  FloatingPointError::Kind kind;
};

TEST_F(NumericsTest, ZeroPivotFailsAndLeavesTheSolution) {
  const FailingSystem cases[] = {
      // Not singular: a row exchange would solve it, elimination without one divides 1 by 0.
      {"first pivot 0", {{0, 1, 1}, {1, 0, 2}}, FloatingPointError::Kind::kDivisionByZero},
      // Singular and consistent: the second pivot and right-hand side become 0, so 0/0.
      {"singular", {{1, 2, 3}, {2, 4, 6}}, FloatingPointError::Kind::kInvalidOperation},
  };
  for (const FailingSystem& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    SetSystem(c.rows);
    CalcState& s = state();
    s.lin_solution[1] = 7.0;
    s.lin_solution[2] = 8.0;
    try {
      SolveLinearSystem();
      ADD_FAILURE() << "the solve did not fail";
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), c.kind);
    }
    EXPECT_EQ(s.lin_solution[1], 7.0);
    EXPECT_EQ(s.lin_solution[2], 8.0);
  }
}

TEST_F(NumericsTest, SizeOutsideTheMatrixIsRefused) {
  for (const int n : {0, 5, -1}) {
    state().lin_n = n;
    EXPECT_THROW(SolveLinearSystem(), std::out_of_range) << n;
  }
}

struct Line {
  const char* name;
  double slope;
  double intercept;
};

TEST_F(NumericsTest, FitsExactLines) {
  const Line cases[] = {{"y = 2x + 1", 2.0, 1.0}, {"y = -x", -1.0, 0.0}};
  for (const Line& c : cases) {
    SCOPED_TRACE(c.name);
    CalcState& s = state();
    for (std::size_t i = 1; i <= 8; ++i) {
      s.regression_x[i] = static_cast<double>(i);
      s.regression_y[i] = c.slope * static_cast<double>(i) + c.intercept;
    }
    FitLine();
    EXPECT_DOUBLE_EQ(s.regression_slope, c.slope);
    EXPECT_DOUBLE_EQ(s.regression_intercept, c.intercept);
    EXPECT_DOUBLE_EQ(s.regression_r, c.slope > 0 ? 1.0 : -1.0);
  }
}

// x = 1..8, y = 1, 3, 2, 5, 4, 6, 8, 7: Sx = 36, Sy = 36, Sxx = 204, Syy = 204, Sxy = 201;
// Cxx = Cyy = 42, Cxy = 39; slope 13/14, intercept (36 - 13/14 * 36) / 8 = 9/28, r = 13/14.
TEST_F(NumericsTest, FitsScatteredPoints) {
  CalcState& s = state();
  const double y[] = {1, 3, 2, 5, 4, 6, 8, 7};
  for (std::size_t i = 1; i <= 8; ++i) {
    s.regression_x[i] = static_cast<double>(i);
    s.regression_y[i] = y[i - 1];
  }
  FitLine();
  EXPECT_DOUBLE_EQ(s.regression_slope, 13.0 / 14.0);
  EXPECT_DOUBLE_EQ(s.regression_intercept, 9.0 / 28.0);
  EXPECT_DOUBLE_EQ(s.regression_r, 13.0 / 14.0);
}

TEST_F(NumericsTest, EqualValuesFailBeforeAnyResultIsWritten) {
  struct Case {
    const char* name;
    bool equal_x;
  };
  for (const Case& c : {Case{"equal x", true}, Case{"equal y", false}}) {
    SCOPED_TRACE(c.name);
    ResetState();
    CalcState& s = state();
    for (std::size_t i = 1; i <= 8; ++i) {
      s.regression_x[i] = c.equal_x ? 3.0 : static_cast<double>(i);
      s.regression_y[i] = c.equal_x ? static_cast<double>(i) : 450.0;
    }
    s.regression_r = 0.5;
    s.regression_slope = 11.0;
    s.regression_intercept = 12.0;
    try {
      FitLine();
      ADD_FAILURE() << "the fit did not fail";
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), FloatingPointError::Kind::kInvalidOperation);  // r = 0/0
    }
    EXPECT_EQ(s.regression_r, 0.5);
    EXPECT_EQ(s.regression_slope, 11.0);
    EXPECT_EQ(s.regression_intercept, 12.0);
  }
}

// A caller that takes a zero spread for no correlation gets the level line through equal y
// values; equal x values still fail, at the slope (Cxy / Cxx with Cxx = 0), after r.
TEST_F(NumericsTest, ZeroSpreadTakenForNoCorrelationGivesTheLevelLine) {
  CalcState& s = state();
  for (std::size_t i = 1; i <= 8; ++i) {
    s.regression_x[i] = 0.27 + 0.6 * static_cast<double>(i - 1);
    s.regression_y[i] = 450.0;
  }
  FitLine(ZeroSpread::kNoCorrelation);
  EXPECT_EQ(s.regression_r, 0.0);
  // Sxy and Sx are rounded apart, so Cxy keeps a trace of rounding: the slope is 0 to 1e-13.
  EXPECT_NEAR(s.regression_slope, 0.0, 1e-13);
  EXPECT_NEAR(s.regression_intercept, 450.0, 1e-12);

  for (std::size_t i = 1; i <= 8; ++i) {
    s.regression_x[i] = 3.0;
    s.regression_y[i] = static_cast<double>(i);
  }
  s.regression_slope = 11.0;
  EXPECT_THROW(FitLine(ZeroSpread::kNoCorrelation), FloatingPointError);
  EXPECT_EQ(s.regression_r, 0.0);
  EXPECT_EQ(s.regression_slope, 11.0);
}

TEST_F(NumericsTest, LineValueUsesTheWindowLine) {
  CalcState& s = state();
  s.window_line_slope = -0.25;
  s.window_line_intercept = 18.0;
  s.regression_slope = 100.0;  // the regression's own fields play no part
  EXPECT_EQ(LineValue(4.0), 17.0);
  EXPECT_EQ(LineValue(-8.0), 20.0);
}

}  // namespace
}  // namespace cz
