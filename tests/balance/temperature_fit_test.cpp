// The radial temperature fit: the line through the probe temperatures, the shift search, the
// slope search with its limits, and the bounds of both searches.
#include "balance/temperature_fit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

using ::testing::HasSubstr;

constexpr double kOuterRadius[8] = {0.27, 0.81, 1.35, 1.89, 2.43, 2.97, 3.51, 4.05};

// Probe temperatures 100, 200, ..., 800 degC from the axis to the wall, equal ring blasts,
// the constants after a load. The radii are 0.27 + 0.54 (k - 1), so the line is
// 50 + 100 / 0.54 r = 50 + 185.185 r, and the mean temperature is 450 degC.
void SetExample(CalcState& s) {
  for (std::size_t p = 1; p <= 8; ++p) {
    s.ring_outer_radius[p] = kOuterRadius[p - 1];
    s.probe_temp[p] = 100.0 * static_cast<double>(p);
    s.ring_blast[p] = 30000.0;
  }
  s.reference_temp = 10.0;
  s.radius_shift = 2.9556;
  s.top_gas_temp = 450.0;
  s.probe_temp[9] = s.top_gas_temp;
}

// A slope search on a line given directly: the fitted temperature before the limits is
// raw(r) = (r + shift) * slope + intercept - (fit_at_shift - top).
void SetLine(CalcState& s, double slope, double intercept, double shift, double fit_at_shift) {
  s.regression_slope = slope;
  s.regression_intercept = intercept;
  s.radius_shift = shift;
  s.fit_temp_at_shift = fit_at_shift;
}

class TemperatureFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
    SetExample(state());
  }
};

TEST_F(TemperatureFitTest, LineThroughTheProbeTemperatures) {
  FitProbeTemperatureLine();
  const CalcState& s = state();
  EXPECT_NEAR(s.regression_slope, 100.0 / 0.54, 1e-9);
  EXPECT_NEAR(s.regression_intercept, 50.0, 1e-9);
  EXPECT_NEAR(s.regression_r, 1.0, 1e-12);
  for (std::size_t p = 1; p <= 8; ++p) {
    EXPECT_EQ(s.regression_x[p], kOuterRadius[p - 1]);
    EXPECT_EQ(s.regression_y[p], 100.0 * static_cast<double>(p));
  }
}

// The line at 2.9556 m is at 597 degC; the shift moves down in steps of 0.00001 m until the
// line is within 3 % of 450, i.e. at most 463.5 degC: 413.5 / 185.185 = 2.2329 m, some 72270
// steps. The search stops at the first shift inside.
TEST_F(TemperatureFitTest, ShiftSearchMovesTheShiftDownToTheMean) {
  FitProbeTemperatureLine();
  SearchRadiusShift();
  const CalcState& s = state();
  EXPECT_DOUBLE_EQ(s.blast_mean_probe_temp, 450.0);
  EXPECT_NEAR(s.radius_shift, 2.2329, 1.5e-5);
  EXPECT_LE(s.fit_temp_at_shift, 463.5 + 1e-9);
  EXPECT_GT(s.fit_temp_at_shift, 463.5 - 185.19e-5);
  EXPECT_NEAR(s.shift_search_passes, 72271, 1);
  EXPECT_NEAR(s.fit_temp_at_shift, s.regression_slope * s.radius_shift + 50.0, 1e-9);
}

// On the first slope pass the fitted values are 450 + 185.185 r = 400 + 100 p, each above its
// probe temperature 100 p, so all are probe - 20 with a mean of 430 < 450. Rising slopes only
// raise them further: the search ends once the slope is above 5000.
TEST_F(TemperatureFitTest, SlopeRisingPastFiveThousandStops) {
  FitRadialTemperatures();
  const CalcState& s = state();
  EXPECT_GT(s.regression_slope, 5000.0);
  EXPECT_LE(s.regression_slope, 5000.01);
  EXPECT_NEAR(s.regression_intercept, 50.0, 1e-9);
  EXPECT_NEAR(s.regression_r, 1.0, 1e-12);
  for (std::size_t p = 1; p <= 8; ++p) {
    EXPECT_EQ(s.point_fit_temp[p], 100.0 * static_cast<double>(p) - 20.0) << p;
  }
  EXPECT_DOUBLE_EQ(s.blast_mean_fit_temp, 430.0);
  // (5000 - 185.185) / 0.01 steps, the last pass included.
  EXPECT_NEAR(s.slope_search_passes, 481483, 2);
  EXPECT_EQ(s.regression_x[8], 4.05);  // the regression input stays
}

struct LimitCase {
  const char* name;
  double raw, reference, probe;
  double expected;
};

// Every point at the same raw value, the top-gas temperature at the expected result, so that
// the search ends on its first pass.
TEST_F(TemperatureFitTest, FittedValuesStayBetweenTheLimits) {
  const LimitCase cases[] = {
      {"inside", 500, 10, 800, 500},
      {"below the stock-line temperature", 5, 10, 800, 12},
      {"after stage 2 the lower limit is 22", 15, 20, 800, 22},
      {"exactly the stock-line temperature", 10, 10, 800, 10},
      {"above the probe temperature", 900, 10, 850, 830},
      {"exactly the probe temperature", 850, 10, 850, 830},
      {"between the probe temperature - 20 and the probe temperature", 849.99, 10, 850, 830},
      {"just above the probe temperature - 20", 830.5, 10, 850, 830},
      {"exactly the probe temperature - 20", 830, 10, 850, 830},
      {"below the probe temperature - 20", 829.5, 10, 850, 829.5},
      {"the second test sees the first", 0, 10, 5, -15},
      {"the stock-line limit above the probe temperature - 20", 0, 10, 25, 5},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    CalcState& s = state();
    SetExample(s);
    s.reference_temp = c.reference;
    for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = c.probe;
    s.top_gas_temp = c.expected;
    SetLine(s, 0.0, c.raw, 0.0, c.expected);  // raw = intercept - (fit - top) = raw
    SearchFitSlope();
    EXPECT_EQ(s.slope_search_passes, 1);
    for (std::size_t p = 1; p <= 8; ++p) EXPECT_EQ(s.point_fit_temp[p], c.expected) << p;
  }
}

// A fitted 900 degC at point 1, whose probe shows 850: it becomes 830. Point 1 carries little
// blast, so the mean (830 + 7000 * 900) / 7001 is within 1 degC of 900.
TEST_F(TemperatureFitTest, OnePointAboveItsProbeTemperature) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    s.probe_temp[p] = 1000.0;
    s.ring_blast[p] = 1000.0;
  }
  s.probe_temp[1] = 850.0;
  s.ring_blast[1] = 1.0;
  s.top_gas_temp = 900.0;
  SetLine(s, 0.0, 0.0, 0.0, 0.0);
  SearchFitSlope();
  EXPECT_EQ(s.point_fit_temp[1], 830.0);
  for (std::size_t p = 2; p <= 8; ++p) EXPECT_EQ(s.point_fit_temp[p], 900.0) << p;
  EXPECT_DOUBLE_EQ(s.blast_mean_fit_temp, (830.0 + 7000.0 * 900.0) / 7001.0);
}

// raw = 10 r + 450 with equal blasts: mean 450 + 10 * 2.16 = 471.6, too high. Each step of
// -0.01 lowers the mean by 0.0216; within 1 degC once 2.16 * slope <= 1, first at 0.46.
TEST_F(TemperatureFitTest, FallingSlopeReachesTheTopGasTemperature) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = 2000.0;
  SetLine(s, 10.0, 0.0, 0.0, 0.0);
  SearchFitSlope();
  EXPECT_NEAR(s.regression_slope, 0.46, 1e-10);
  EXPECT_EQ(s.slope_search_passes, 955);
  EXPECT_NEAR(s.blast_mean_fit_temp, 450.0 + 0.46 * 2.16, 1e-9);
}

TEST_F(TemperatureFitTest, FlatLineStopsTheShiftSearch) {
  CalcState& s = state();
  SetLine(s, 0.0, 100.0, 2.9556, 0.0);
  try {
    SearchRadiusShift();
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Dopasowanie temperatur na promieniu gardzieli"));
    EXPECT_THAT(e.what(), HasSubstr("pozioma"));
  }
  EXPECT_EQ(s.shift_search_passes, 1);
  EXPECT_EQ(s.radius_shift, 2.9556);
  EXPECT_EQ(s.fit_temp_at_shift, 100.0);
}

TEST_F(TemperatureFitTest, ShiftSearchLimit) {
  FitProbeTemperatureLine();
  CalcState& s = state();
  try {
    SearchRadiusShift(10);
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("po 10 krokach przesunięcia promienia"));
  }
  EXPECT_EQ(s.shift_search_passes, 10);
  EXPECT_NEAR(s.radius_shift, 2.9556 - 9 * 0.00001, 1e-12);
}

// A slope of 10^7 degC/m: one step of the shift moves the line by 100 degC, across the whole
// 3 % band (450 +- 13.5): 500, 400, 500, ...
TEST_F(TemperatureFitTest, ShiftSwingIsStopped) {
  CalcState& s = state();
  SetLine(s, 1e7, 500.0 - 1e7 * 2.9556, 2.9556, 0.0);
  try {
    SearchRadiusShift();
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("przesunięcie promienia waha się"));
  }
  EXPECT_EQ(s.shift_search_passes, 2);
}

TEST_F(TemperatureFitTest, NotANumberStopsTheShiftSearch) {
  CalcState& s = state();
  FitProbeTemperatureLine();
  s.probe_temp[4] = std::numeric_limits<double>::quiet_NaN();
  try {
    SearchRadiusShift();
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("nie jest liczbą"));
  }
  EXPECT_EQ(s.shift_search_passes, 1);
}

TEST_F(TemperatureFitTest, NoBlastFailsTheMean) {
  CalcState& s = state();
  FitProbeTemperatureLine();
  for (std::size_t p = 1; p <= 8; ++p) s.ring_blast[p] = 0.0;
  EXPECT_THROW(SearchRadiusShift(), FloatingPointError);
}

// Every fitted value below the stock-line temperature (raw = 5 - 100 r), so every point is
// held at 12 degC, above the top gas at 5 degC: falling slopes cannot change anything.
TEST_F(TemperatureFitTest, FallingSlopeWithEveryPointHeldIsStopped) {
  CalcState& s = state();
  s.top_gas_temp = 5.0;
  SetLine(s, -100.0, 0.0, 0.0, 0.0);
  try {
    SearchFitSlope();
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("ograniczone do temperatury wsadu"));
  }
  EXPECT_EQ(s.slope_search_passes, 1);
  for (std::size_t p = 1; p <= 8; ++p) EXPECT_EQ(s.point_fit_temp[p], 12.0) << p;
}

// A shift of 1000 m: one slope step moves every fitted value by some 10 degC, across the
// +-1 degC band: the slope swings between 0 and 0.01.
TEST_F(TemperatureFitTest, SlopeSwingIsStopped) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = 2000.0;
  SetLine(s, 0.0, 0.0, 1000.0, 5.0);  // raw = slope (r + 1000) + 445
  try {
    SearchFitSlope();
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("nachylenie prostej waha się"));
  }
  EXPECT_LE(s.slope_search_passes, 4);
}

TEST_F(TemperatureFitTest, SlopeSearchLimit) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = 2000.0;
  SetLine(s, 10.0, 0.0, 0.0, 0.0);  // the falling case above, 955 passes
  try {
    SearchFitSlope(100);
    ADD_FAILURE() << "no ConvergenceError";
  } catch (const ConvergenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("po 100 krokach nachylenia prostej"));
  }
  EXPECT_EQ(s.slope_search_passes, 100);
  EXPECT_NEAR(s.regression_slope, 10.0 - 99 * 0.01, 1e-10);  // the last slope tried
}

// A fitted value beyond the range of a double at point 5 (its probe temperature does not
// limit it): the pass fails at that point's statement, with the points before it stored and
// the rest, and the mean, as they were.
TEST_F(TemperatureFitTest, FailingPointOfASlopePassKeepsTheValuesBeforeIt) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    s.probe_temp[p] = 2000.0;
    s.point_fit_temp[p] = -1.0;
  }
  s.blast_mean_fit_temp = -1.0;
  s.ring_outer_radius[5] = 1e308;
  s.probe_temp[5] = std::numeric_limits<double>::infinity();
  SetLine(s, 10.0, 0.0, 0.0, 0.0);  // raw = 10 r + 450
  try {
    SearchFitSlope();
    ADD_FAILURE() << "no FloatingPointError";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointError::Kind::kOverflow);
  }
  EXPECT_EQ(s.slope_search_passes, 1);
  for (std::size_t p = 1; p <= 4; ++p) {
    EXPECT_DOUBLE_EQ(s.point_fit_temp[p], 10.0 * kOuterRadius[p - 1] + 450.0) << p;
  }
  for (std::size_t p = 5; p <= 8; ++p) EXPECT_EQ(s.point_fit_temp[p], -1.0) << p;
  EXPECT_EQ(s.blast_mean_fit_temp, -1.0);
  EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
}

// A failure flagged before the search fails its first statement: nothing of the pass stored.
TEST_F(TemperatureFitTest, FailureFlaggedBeforeTheSlopeSearchFailsItsFirstStatement) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    s.probe_temp[p] = 2000.0;
    s.point_fit_temp[p] = -1.0;
  }
  SetLine(s, 10.0, 0.0, 0.0, 0.0);
  std::feraiseexcept(FE_DIVBYZERO);
  try {
    SearchFitSlope();
    ADD_FAILURE() << "no FloatingPointError";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_EQ(s.slope_search_passes, 1);
  for (std::size_t p = 1; p <= 8; ++p) EXPECT_EQ(s.point_fit_temp[p], -1.0) << p;
}

// A pass far into the search fails (the slope search tests the flags once per block of passes
// and does a failed block again statement by statement): the error comes at that pass's
// statement, with the points before it from this pass and the rest, the mean and the slope
// from the pass before. Point 5 (no blast, no upper limit, at 1e308 m) overflows once the
// slope passes about 1.8 degC/m; the other points, raw = 4000 + r * slope below the top gas's
// 5000 degC less their weighted radius times the slope, keep the slope rising.
TEST_F(TemperatureFitTest, FailingPassFarIntoTheSearchKeepsTheValuesBeforeIt) {
  CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = std::numeric_limits<double>::infinity();
  s.ring_outer_radius[5] = 1e308;
  s.ring_blast[5] = 0.0;
  s.top_gas_temp = 5000.0;
  SetLine(s, 0.0, -1000.0, 0.0, 0.0);
  // The slopes the search walks through, and the pass at which point 5 overflows.
  auto raw = [](double r, double slope) {
    return static_cast<long double>(r) * slope - 1000.0L - (0.0L - 5000.0L);
  };
  double slope = 0.0;
  double slope_before = 0.0;
  int failing_pass = 1;
  while (raw(1e308, slope) <= std::numeric_limits<double>::max()) {
    slope_before = slope;
    slope = static_cast<double>(slope + 0.01L);
    ++failing_pass;
  }
  ASSERT_GT(failing_pass, 100);
  try {
    SearchFitSlope();
    ADD_FAILURE() << "no FloatingPointError";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointError::Kind::kOverflow);
  }
  EXPECT_EQ(s.slope_search_passes, failing_pass);
  EXPECT_EQ(s.regression_slope, slope);
  for (std::size_t p = 1; p <= 4; ++p) {
    EXPECT_DOUBLE_EQ(s.point_fit_temp[p], static_cast<double>(raw(kOuterRadius[p - 1], slope)))
        << p;
  }
  EXPECT_DOUBLE_EQ(s.point_fit_temp[5], static_cast<double>(raw(1e308, slope_before)));
  for (std::size_t p = 6; p <= 8; ++p) {
    EXPECT_DOUBLE_EQ(s.point_fit_temp[p],
                     static_cast<double>(raw(kOuterRadius[p - 1], slope_before)))
        << p;
  }
  EXPECT_NE(s.point_fit_temp[4], static_cast<double>(raw(kOuterRadius[3], slope_before)));
  EXPECT_GT(s.blast_mean_fit_temp, 4000.0);
  EXPECT_LT(s.blast_mean_fit_temp, 5000.0);
  EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
}

}  // namespace
}  // namespace cz
