// The melting-heat integration of a ring. Expected values: reference_lower_zone.py, which
// accumulates the slices' gas temperature exactly as a double with the extended 0.01 added.
#include "zone/lower_zone_heat.h"

#include <gtest/gtest.h>

#include <string>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

class MeltHeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = CalcState{};
    ClearFloatingPointFlags();
  }
  // Ring 2 with bottom gas temperature `tb` and heat surplus `surplus`.
  void Integrate(double tb, double surplus) {
    s_.ring_bottom_gas_temp[2] = tb;
    s_.lower_zone_heat_surplus[2] = surplus;
    IntegrateMeltHeat(s_, 2);
  }
  CalcState s_;
};

// The slices run from 1020 degC up to the first T not below Tb; the first one is the slice from
// 1019.99 to 1020 degC, so a Tb of at most 1020 degC (even below 1000) makes one pass.
TEST_F(MeltHeatTest, SlicesUpToTheFirstTemperatureNotBelowTheBottomGas) {
  struct Case {
    double tb;
    int slices;
    double integral;
  };
  // One slice at Tb = 1020: (20 / 20 + 19.99 / 20) * 0.01 * 0.5 = 0.0099975.
  for (const Case c : {Case{1020.0, 1, 0.0099975}, Case{1020.025, 4, 0.039970037453183539},
                       Case{1500.005, 48002, 249.60790392075123}}) {
    SCOPED_TRACE(c.tb);
    Integrate(c.tb, 1000.0);
    EXPECT_EQ(s_.melt_integral_passes[2], c.slices);
    EXPECT_NEAR(s_.melt_heat_integral[2], c.integral, c.integral * 1e-12);
    EXPECT_NEAR(s_.melt_heat_coefficient[2], 1000.0 / c.integral, 1000.0 / c.integral * 1e-12);
  }
  // Below 1000 degC: (20 / -100 + 19.99 / -100) * 0.005 = -0.0019995.
  Integrate(900.0, -1.0);
  EXPECT_EQ(s_.melt_integral_passes[2], 1);
  EXPECT_NEAR(s_.melt_heat_integral[2], -0.0019995, 1e-18);
}

TEST_F(MeltHeatTest, CoefficientIsZeroWhenTheSurplusIsNegative) {
  Integrate(1500.005, -5.0e6);
  EXPECT_EQ(s_.melt_heat_coefficient[2], 0.0);
  EXPECT_NEAR(s_.melt_heat_integral[2], 249.60790392075123, 1e-9);
}

// Tb = 1000 degC divides by zero in the first slice: the integral keeps its start value 0.
TEST_F(MeltHeatTest, BottomGasAt1000DividesByZero) {
  s_.melt_heat_coefficient[2] = 7.0;
  try {
    Integrate(1000.0, 1000.0);
    FAIL() << "no error";
  } catch (const FloatingPointError& error) {
    EXPECT_EQ(error.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_EQ(s_.melt_heat_integral[2], 0.0);
  EXPECT_EQ(s_.melt_heat_coefficient[2], 7.0);
}

// 1 000 000 slices reach 11 020 degC; a bottom gas temperature above that is reported.
TEST_F(MeltHeatTest, BottomGasBeyondTheSliceLimitIsReported) {
  try {
    Integrate(20000.0, 1000.0);
    FAIL() << "no error";
  } catch (const ConvergenceError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("Obliczenia strefy dolnej nie są zbieżne: całkowanie ciepła topnienia"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(pierścień 2)."), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace cz
