// Spearman's rank correlation of the simulated ore/coke ratio with the probes' CO utilisation.
#include "charging/rank_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cz::charging {
namespace {

using Series = std::array<double, kRings>;

struct RhoCase {
  const char* name;
  Series x, y;
  double rho;
};

TEST(SpearmanRho, RanksAgainstHandWorkedValues) {
  const RhoCase cases[] = {
      {"same order", {1, 2, 3, 4, 5, 6, 7, 8}, {10, 20, 25, 26, 40, 41, 50, 90}, 1.0},
      {"reversed", {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}, -1.0},
      // d = (0,0,0,0,0,0,1,-1): rho = 1 - 6 * 2 / (8 * 63) = 0.976190...
      {"one swap", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 8, 7}, 1.0 - 12.0 / 504.0},
      // ties share rank 1.5: Pearson on ranks (1.5,1.5,3..8) against (1..8)
      {"a tie", {1, 1, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 0.994030},
  };
  for (const RhoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> rho = SpearmanRho(c.x, c.y);
    ASSERT_TRUE(rho.has_value());
    EXPECT_NEAR(*rho, c.rho, 1e-5);
  }
}

TEST(SpearmanRho, NoFigureWithoutSpreadOrWithAMissingValue) {
  const Series flat{2, 2, 2, 2, 2, 2, 2, 2};
  const Series rising{1, 2, 3, 4, 5, 6, 7, 8};
  Series missing = rising;
  missing[3] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(SpearmanRho(flat, rising).has_value());
  EXPECT_FALSE(SpearmanRho(rising, missing).has_value());
  Series no_coke = rising;
  no_coke[0] = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(SpearmanRho(no_coke, rising).has_value());
}

TEST(AgreementSentence, SaysAgreeDisagreeOrNoClearRelation) {
  EXPECT_EQ(AgreementSentence(0.81),
            "The simulation agrees with the probes: more ore lies where the gas is used more "
            "(Spearman rho = 0.81).");
  EXPECT_NE(AgreementSentence(-0.6).find("disagrees"), std::string::npos);
  EXPECT_NE(AgreementSentence(0.2).find("No clear relation"), std::string::npos);
  EXPECT_NE(AgreementSentence(std::nullopt).find("No rank correlation"), std::string::npos);
}

}  // namespace
}  // namespace cz::charging
