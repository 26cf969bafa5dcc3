// The burden and blast distribution over the rings. The fixture is small enough to work out by
// hand; the comments give the working.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

constexpr double kRingArea[8] = {0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819};
constexpr double kThroatArea = 51.503;

// One charge: sinter 1 16000 kg (57 % Fe, dry), coke 3500 kg, coke nut 1 500 kg (10 %
// moisture); M = 20000 kg. Hot metal 20000 kg/charge, furnace carbon gasified outside the
// tuyeres 100 kg/t (2000 kg/charge). Blast 240000 m3/h, 8 charges/h: 30 thousand m3 of blast
// per charge. Every point: hot metal 1000 kg, carbon 40 kg per 1000 m3.
//
// Per point (kg per 1000 m3):
//   nut 1    = 90 * 500 / 100 * 40 / 2000                                   = 9
//   coke     = (0.05 * 1000 + (250 - 50) + 40) / 0.8 + 200 / 20000 * 20 * 1000 / 80 - 9
//            = 362.5 + 2.5 - 9                                              = 356
//   sinter 1 = 16000 * 57 * 100 / 10000 / 20000 * 1000 / 0.57
//              + 200 / 20000 * (1 - 20 / 80) * 16000 * 1000 / 20000 = 800 + 6 = 806
//   coke carbon = 356 * 0.8 = 284.8;  Fe = 806 * 57 * 100 / 10000 = 459.42
// Bulk volume = 16000 / 1750 + 3500 / 500 + 500 / 550 = 64/7 + 7 + 10/11 = 1313/77 m3.
void SetFixture(CalcState& s) {
  for (std::size_t p = 1; p <= 8; ++p) s.ring_area[p] = kRingArea[p - 1];
  s.ring_area[9] = kThroatArea;
  s.throat_area = kThroatArea;
  s.data_lines[1] = 16000.0;
  s.data_lines[2] = 57.0;
  s.data_lines[3] = 8.0;
  s.data_lines[159] = 3500.0;
  s.data_lines[127] = 500.0;
  s.data_lines[128] = 2.0;
  s.data_lines[135] = 10.0;
  s.data_lines[178] = 240000.0;
  s.data_lines[197] = 8.0;
  s.data_lines[198] = 200.0;
  s.data_lines[206] = 20.0;
  s.hot_metal_per_charge = 20000.0;
  s.reduction_carbon = 100.0;
  s.hm_carbon = 0.045;
  s.simnp_carbon = 0.005;
  s.tuyere_carbon = 250.0;
  s.injectant_carbon = 50.0;
  s.coke_c = 80.0;
  for (std::size_t p = 1; p <= 8; ++p) {
    s.point_hot_metal[p] = 1000.0;
    s.point_carbon[p] = 40.0;
  }
}

constexpr double kBulkVolume = 1313.0 / 77.0;  // m3

class RingDistributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ClearFloatingPointFlags();
    SetFixture(state());
  }
};

TEST_F(RingDistributionTest, PointNeedsAsWorkedOut) {
  DistributeOverRings();
  const CalcState& s = state();
  EXPECT_DOUBLE_EQ(s.tuyere_coke_carbon, 200.0);
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_DOUBLE_EQ(s.point_nut1[p], 9.0);
    EXPECT_EQ(s.point_nut2[p], 0.0);
    EXPECT_DOUBLE_EQ(s.point_coke[p], 356.0);
    EXPECT_DOUBLE_EQ(s.point_sinter1[p], 806.0);
    EXPECT_EQ(s.point_sinter2[p], 0.0);
    EXPECT_EQ(s.point_flux2[p], 0.0);
    EXPECT_DOUBLE_EQ(s.point_coke_carbon[p], 284.8);
    EXPECT_DOUBLE_EQ(s.point_fe[p], 459.42);
  }
  EXPECT_DOUBLE_EQ(s.charge_bulk_volume, kBulkVolume);
  EXPECT_DOUBLE_EQ(s.layer_descent, kBulkVolume * 8.0 / kThroatArea);
}

// Equal carbon per unit of iron at every point: the blast goes by ring area and every ring
// descends at the mean rate. 30 thousand m3 of blast per charge in all.
TEST_F(RingDistributionTest, EqualPointsShareTheBlastByArea) {
  DistributeOverRings();
  const CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    const double blast = 240000.0 * kRingArea[p - 1] / kThroatArea;
    EXPECT_NEAR(s.ring_blast[p], blast, 1e-9);
    EXPECT_NEAR(s.ring_descent_rate[p], s.layer_descent, 1e-13);
    EXPECT_NEAR(s.ring_sinter1[p], 806.0 * blast * 0.001 / 8.0, 1e-9);
    EXPECT_NEAR(s.ring_coke[p], 356.0 * blast * 0.001 / 8.0, 1e-9);
    EXPECT_NEAR(s.ring_reduction_carbon[p], 40.0 * blast * 0.001 / 8.0 / 20.0, 1e-12);
  }
  EXPECT_NEAR(s.ring_blast[1], 240000.0 * 0.229 / 51.503, 1e-9);
  EXPECT_NEAR(s.blast_calculated, 240000.0, 1e-9);
  EXPECT_NEAR(s.calc_sinter1, 806.0 * 30.0, 1e-9);
  EXPECT_NEAR(s.calc_coke, 356.0 * 30.0, 1e-9);
  EXPECT_NEAR(s.calc_nut1, 9.0 * 30.0, 1e-10);
  EXPECT_EQ(s.calc_sinter2, 0.0);
  EXPECT_NEAR(s.reduction_carbon_calc, 40.0 * 30.0 / 20.0, 1e-12);
}

// Point 8 with 80 kg of carbon: nut 1 18, coke (50 + 200 + 80) / 0.8 + 2.5 - 18 = 397, coke
// carbon 317.6; iron unchanged. Weights area * 317.6 / 459.42 for ring 8 against
// area * 284.8 / 459.42 for the others (38.684 m2 together).
TEST_F(RingDistributionTest, RingsTakeBlastByCarbonPerIron) {
  CalcState& s = state();
  s.point_carbon[8] = 80.0;
  DistributeOverRings();
  EXPECT_DOUBLE_EQ(s.point_coke[8], 397.0);
  const double w8 = 12.819 * 317.6;
  const double w_rest = 38.684 * 284.8;
  const double blast8 = 240000.0 * w8 / (w8 + w_rest);
  EXPECT_NEAR(s.ring_blast[8], blast8, 1e-8);
  EXPECT_NEAR(s.ring_blast[2], 240000.0 * 1.831 * 284.8 / (w8 + w_rest), 1e-8);
  EXPECT_NEAR(s.ring_descent_rate[8],
              kBulkVolume * 8.0 / kThroatArea * (12.819 / kThroatArea) / (blast8 / 240000.0),
              1e-12);
  EXPECT_NEAR(s.blast_calculated, 240000.0, 1e-9);
  // (40 * (240000 - blast8) + 80 * blast8) * 0.001 / 8 / 20
  EXPECT_NEAR(s.reduction_carbon_calc, (40.0 * (240000.0 - blast8) + 80.0 * blast8) / 160000.0,
              1e-12);
}

struct DensityCase {
  const char* name;
  int mass_line;
  int fe_line;
  double fe;
  double density;  // kg/m3
};

// 1000 kg of the material added to the fixture (sinter 1 alone has its Fe changed).
TEST_F(RingDistributionTest, BulkDensities) {
  const DensityCase cases[] = {
      {"sinter 1 rich", 0, 2, 70.0, 1750.0},
      {"sinter 2 64 %", 16, 17, 64.0, 2500.0},
      {"sinter 2 63 %", 16, 17, 63.0, 1750.0},
      {"supplement 1 64 %", 31, 32, 64.0, 2500.0},
      {"supplement 2 64 %", 47, 48, 64.0, 2500.0},
      {"supplement 2 63 %", 47, 48, 63.0, 1900.0},
      {"supplement 3 63 %", 63, 64, 63.0, 1900.0},
      {"supplement 4 70 %", 79, 80, 70.0, 2500.0},
      {"flux 1", 95, 96, 70.0, 1600.0},
      {"flux 2", 111, 112, 1.0, 1600.0},
      {"coke nut 2", 143, 144, 1.0, 550.0},
  };
  for (const DensityCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    CalcState& s = state();
    SetFixture(s);
    s.data_lines[static_cast<std::size_t>(c.fe_line)] = c.fe;
    double expected = kBulkVolume;
    if (c.mass_line != 0) {
      s.data_lines[static_cast<std::size_t>(c.mass_line)] = 1000.0;
      expected += 1000.0 / c.density;
    }
    DistributeOverRings();
    EXPECT_DOUBLE_EQ(s.charge_bulk_volume, expected);
  }
}

TEST_F(RingDistributionTest, ZeroIronContentsBecomeOneAndStay) {
  CalcState& s = state();
  const int lines[] = {96, 97, 112, 113, 2,  3,  17,  18,  32,  33,
                       48, 49, 64,  65,  80, 81, 128, 129, 144, 145};
  DistributeOverRings();
  for (const int k : lines) {
    SCOPED_TRACE(k);
    const double kept = k == 2 ? 57.0 : k == 3 ? 8.0 : k == 128 ? 2.0 : 1.0;
    EXPECT_EQ(s.data_lines[static_cast<std::size_t>(k)], kept);
  }
  EXPECT_EQ(s.data_lines[96], 1.0);
  DistributeOverRings();
  EXPECT_EQ(s.data_lines[96], 1.0);
  EXPECT_EQ(s.data_lines[95], 0.0);  // the mass lines are not touched
  EXPECT_EQ(s.data_lines[9], 0.0);
}

// No hot metal at point 4: no ore there, the coke follows the tuyere and outside carbon only
// ((200 + 40) / 0.8 - 9 = 291). Its iron is then 0, and the blast weight divides by it.
TEST_F(RingDistributionTest, NoHotMetalAtAPoint) {
  CalcState& s = state();
  s.point_hot_metal[4] = 0.0;
  try {
    DistributeOverRings();
    ADD_FAILURE() << "the distribution did not fail";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointError::Kind::kDivisionByZero);
  }
  EXPECT_EQ(s.point_sinter1[4], 0.0);
  EXPECT_EQ(s.point_fe[4], 0.0);
  EXPECT_DOUBLE_EQ(s.point_nut1[4], 9.0);
  EXPECT_DOUBLE_EQ(s.point_coke[4], 291.0);
  EXPECT_DOUBLE_EQ(s.point_sinter1[5], 806.0);
}

// A failing division fails its own statement: what the distribution stored before it holds the
// new values, the failing statement and every one after it keep the old (here -7). The
// distribution is computed plainly and done again statement by statement after a failure, so
// each case checks that the statement named is the one the statements in order reach.
TEST_F(RingDistributionTest, UnguardedDivisionsFailTheirOwnStatement) {
  using PerRing = decltype(CalcState::ring_blast);
  struct Field {
    PerRing CalcState::*values;  // nullptr: none
    std::size_t p;
  };
  struct Case {
    const char* name;
    void (*change)(CalcState&);
    Field last_stored;
    Field first_kept;
  };
  constexpr double kOld = -7.0;
  const Case cases[] = {
      {"furnace outside carbon 0",
       [](CalcState& s) { s.reduction_carbon = 0.0; },
       {nullptr, 0},
       {&CalcState::point_nut1, 1}},
      {"coke carbon 0",
       [](CalcState& s) { s.coke_c = 0.0; },
       {&CalcState::point_nut2, 1},
       {&CalcState::point_coke, 1}},
      {"no charges per hour",
       [](CalcState& s) { s.data_lines[197] = 0.0; },
       {&CalcState::ring_descent_rate, 8},
       {&CalcState::ring_coke, 1}},
      {"no hot metal per charge",
       [](CalcState& s) { s.hot_metal_per_charge = 0.0; },
       {nullptr, 0},
       {&CalcState::point_nut1, 1}},
      {"no hot metal, so no iron, at point 3",
       [](CalcState& s) { s.point_hot_metal[3] = 0.0; },
       {&CalcState::point_fe, 8},
       {&CalcState::ring_blast, 1}},
  };
  PerRing CalcState::*const written[] = {&CalcState::point_nut1,        &CalcState::point_nut2,
                                         &CalcState::point_coke,        &CalcState::point_fe,
                                         &CalcState::point_coke_carbon, &CalcState::ring_blast,
                                         &CalcState::ring_descent_rate, &CalcState::ring_coke};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    ClearFloatingPointFlags();
    CalcState& s = state();
    SetFixture(s);
    for (const auto values : written) {
      for (std::size_t p = 1; p <= 8; ++p) (s.*values)[p] = kOld;
    }
    c.change(s);
    try {
      DistributeOverRings();
      ADD_FAILURE() << "no FloatingPointError";
    } catch (const FloatingPointError& e) {
      EXPECT_EQ(e.kind(), FloatingPointError::Kind::kDivisionByZero);
    }
    EXPECT_DOUBLE_EQ(s.tuyere_coke_carbon, 200.0);
    if (c.last_stored.values != nullptr) {
      EXPECT_NE((s.*c.last_stored.values)[c.last_stored.p], kOld);
    }
    EXPECT_EQ((s.*c.first_kept.values)[c.first_kept.p], kOld);
    EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
  }
}

// A distribution that does not fail after one that did: every value as from a fresh state.
TEST_F(RingDistributionTest, AfterAFailureTheNextDistributionIsWhole) {
  CalcState& s = state();
  s.coke_c = 0.0;
  EXPECT_THROW(DistributeOverRings(), FloatingPointError);
  s.coke_c = 80.0;
  DistributeOverRings();
  for (std::size_t p = 1; p <= 8; ++p) {
    EXPECT_DOUBLE_EQ(s.point_coke[p], 356.0) << p;
    EXPECT_DOUBLE_EQ(s.ring_descent_rate[p], s.layer_descent) << p;
  }
}

}  // namespace
}  // namespace cz
