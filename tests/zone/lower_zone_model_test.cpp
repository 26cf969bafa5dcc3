// Temperature functions of the lower zone. Expected values: by hand where shown, else
// reference_lower_zone.py (main, first two lines).
#include "zone/lower_zone_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "zone/loop_arithmetic.h"

namespace cz {
namespace {

TEST(LowerZoneModel, HeatCapacitiesAt1200) {
  EXPECT_NEAR(static_cast<double>(MolarHeatCo(1200.0L)), 8.2284702424404141, 1e-14);
  EXPECT_NEAR(static_cast<double>(MolarHeatN2(1200.0L)), 8.1501693553895436, 1e-14);
  // The H2 formula adds its last term: 6.52 + 0.00078 * 1473 + 12000 / 1473^2.
  EXPECT_NEAR(static_cast<double>(MolarHeatH2(1200.0L)), 7.6744706446104551, 1e-14);
  EXPECT_NEAR(static_cast<double>(MolarHeatFeO(1200.0L)), 14.57512056759162, 1e-14);
  // 0.226 + 0.0001 * 200 and 0.3795 + 0.00055 * 200.
  EXPECT_NEAR(static_cast<double>(SlagSpecificHeat(1200.0L)), 0.246, 1e-16);
  EXPECT_NEAR(static_cast<double>(CokeSpecificHeat(1200.0L)), 0.4895, 1e-16);
}

TEST(LowerZoneModel, SolutionLossHeat) {
  EXPECT_NEAR(static_cast<double>(SolutionHeatPerCarbon(1200.0L)), 2967.7568193140269, 1e-10);
  // At 25 degC (298 K) the shift is 0: 36800 / 12 kcal per kg of carbon.
  EXPECT_NEAR(static_cast<double>(SolutionHeatPerCarbon(25.0L)), 36800.0 / 12.0, 1e-12);
}

// The solution-loss rate: 0 below 1000 degC, rising to the peak at 1400 degC, falling back to 0
// at 1450 degC, 0 above.
TEST(LowerZoneModel, CarbonRateTriangle) {
  constexpr double kPeak = 12.0;
  struct Case {
    double t, rate;
  };
  for (const Case c :
       {Case{999.5, 0.0}, Case{1000.0, 0.0}, Case{1200.0, 6.0}, Case{1400.0, 12.0},
        Case{1425.0, 6.0}, Case{1450.0, 0.0}, Case{1450.5, 0.0}, Case{2000.0, 0.0}}) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(static_cast<double>(SolutionCarbonRate(c.t, kPeak)), c.rate);
  }
  // Both branches meet at the peak: just below 1400 the rising one is within a hair of it.
  EXPECT_NEAR(static_cast<double>(SolutionCarbonRate(std::nextafter(1400.0, 0.0), kPeak)), kPeak,
              1e-12);
}

// The inline logarithm gives the library's logl bit for bit, on both sides of the 1.29 where it
// hands over, and hands 0 and negative arguments to the library.
TEST(FastLog, IsTheLibrarysLogarithm) {
  int compared = 0;
  for (long double x = 0.05L; x < 12.0L; x += 0.0013L) {
    const long double fast = FastLog(x);
    const long double library = std::log(x);
    ASSERT_EQ(std::memcmp(&fast, &library, 10), 0) << static_cast<double>(x);
    ++compared;
  }
  EXPECT_GT(compared, 9000);
  EXPECT_TRUE(std::isinf(FastLog(0.0L)));
  EXPECT_TRUE(std::isnan(FastLog(-1.0L)));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace cz
