#include <gtest/gtest.h>

#include <string>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/floating_point.h"
#include "support/state_lines.h"

namespace cz {
namespace {

using testing::Line;

// A charge of the four ferrous materials with basicities that make round temperatures
// (softening = 6.45 CaO/SiO2 + 1094.5 - 0.62 FeO, melting = 84.5 CaO/SiO2 + 1275 - 18.7 FeO,
// worked out by hand):
//   sinter 1      CaO 10.2 SiO2 5.1 FeO 10  ->  1101.2    1257
//   sinter 2      CaO 9    SiO2 6   FeO 8   ->  1099.215  1252.15
//   supplement 1  CaO 1    SiO2 4   FeO 2   ->  1094.8725 1258.725
//   supplement 2  CaO 0.5  SiO2 5   FeO 0   ->  1095.145  1283.45
struct Material {
  int first_line;
  double feo, cao, sio2;
};
constexpr Material kSinter1{1, 10.0, 10.2, 5.1};
constexpr Material kSinter2{16, 8.0, 9.0, 6.0};
constexpr Material kSupplement1{31, 2.0, 1.0, 4.0};
constexpr Material kSupplement2{47, 0.0, 0.5, 5.0};

void SetMaterial(const Material& m, double mass) {
  Line(m.first_line) = mass;        // kg/charge
  Line(m.first_line + 2) = m.feo;   // %
  Line(m.first_line + 3) = m.cao;   // %
  Line(m.first_line + 5) = m.sio2;  // %
}

// A fresh state with sinter 1, sinter 2 and a little supplement 1 charged.
void SetUpCharge() {
  ResetState();
  ClearFloatingPointFlags();
  SetMaterial(kSinter1, 30000.0);
  SetMaterial(kSinter2, 20000.0);
  SetMaterial(kSupplement1, 1000.0);
  SetMaterial(kSupplement2, 0.0);
}

struct InPlaceCase {
  int line;
  double in_file;
  double after_run;
};

TEST(PrepareInputs, ForcesAndDefaultsInputLinesInPlace) {
  const InPlaceCase cases[] = {
      {198, 350.0, 200.0},  // flue dust per charge
      {179, 24.0, 21.0},    // oxygen of the blast
      {197, 10.0, 8.0},     // charges per hour above 9 become 8
      {197, 9.5, 8.0},     {197, 9.0, 9.0},   {197, 7.0, 7.0}, {166, 0.0, 0.2},  // coke hydrogen
      {166, -1.0, 0.2},    {166, 0.35, 0.35}, {164, 0.0, 1.2},                   // coke nitrogen
      {164, -0.1, 1.2},    {164, 1.1, 1.1},   {165, 0.0, 0.5},                   // coke oxygen
      {165, 0.4, 0.4},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " = " + std::to_string(c.in_file));
    SetUpCharge();
    Line(c.line) = c.in_file;
    PrepareInputs();
    EXPECT_EQ(Line(c.line), c.after_run);
  }
}

TEST(PrepareInputs, CokeAnalysisWithItsDefaultsBecomesBothNutAnalyses) {
  SetUpCharge();
  Line(160) = 11.5;  // ash
  Line(162) = 0.6;   // volatile matter
  Line(166) = -1.0;  // hydrogen: defaults to 0.2
  Line(164) = 0.0;   // nitrogen: defaults to 1.2
  Line(165) = 0.45;  // oxygen
  for (int k = 280; k <= 289; ++k) Line(k) = 99.0;
  PrepareInputs();
  const double nut[5] = {11.5, 0.6, 0.2, 1.2, 0.45};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(Line(280 + j), nut[j]) << "coke nut 1, line " << 280 + j;
    EXPECT_EQ(Line(285 + j), nut[j]) << "coke nut 2, line " << 285 + j;
  }
}

TEST(PrepareInputs, IronOfCokeAshAndNutsCountsAsFeO) {
  SetUpCharge();
  Line(167) = 7.0;   // Fe of the coke ash: 7 x 72/56 = 9
  Line(128) = 14.0;  // Fe of coke nut 1: 18
  Line(144) = 2.8;   // Fe of coke nut 2: 3.6
  PrepareInputs();
  EXPECT_DOUBLE_EQ(state().coke_ash_feo_pct, 9.0);
  EXPECT_DOUBLE_EQ(Line(129), 18.0);
  EXPECT_DOUBLE_EQ(Line(145), 3.6);
}

TEST(PrepareInputs, Fe2O3OfEachIronBearingMaterial) {
  // Fe and FeO lines of sinter 1, sinter 2, supplements 1-4, fluxes 1-2, flue dust, coal ash.
  const int fe_lines[10] = {2, 17, 32, 48, 64, 80, 96, 112, 199, 256};
  for (std::size_t m = 1; m <= 10; ++m) {
    SCOPED_TRACE("material " + std::to_string(m));
    SetUpCharge();
    for (const int fe_line : fe_lines) Line(fe_line) = Line(fe_line + 1) = 0.0;
    // Fe 57, FeO 9: (57 - 7) x 160/112 = 500/7 = 71.43 %.
    Line(fe_lines[m - 1]) = 57.0;
    Line(fe_lines[m - 1] + 1) = 9.0;
    PrepareInputs();
    for (std::size_t n = 1; n <= 10; ++n) {
      if (n == m) {
        EXPECT_NEAR(state().fe2o3_pct[n], 500.0 / 7.0, 1e-12);
      } else {
        EXPECT_EQ(state().fe2o3_pct[n], 0.0) << "material " << n;
      }
    }
  }
}

TEST(PrepareInputs, ProbeArraysFromTheirLines) {
  SetUpCharge();
  for (int k = 213; k <= 248; ++k) Line(k) = k;  // each line holds its own number
  PrepareInputs();
  const CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE("probe point " + std::to_string(p));
    EXPECT_EQ(s.probe_co[p], 212.0 + p);
    EXPECT_EQ(s.probe_co2[p], 221.0 + p);
    EXPECT_EQ(s.probe_h2[p], 230.0 + p);
    EXPECT_EQ(s.probe_temp[p], 239.0 + p);
    EXPECT_EQ(s.probe_n2[p], 100.0 - (663.0 + 3.0 * p));
  }
  EXPECT_EQ(s.top_gas_temp, 268.0);
  EXPECT_EQ(s.probe_temp[9], 268.0);
  // The top-gas analysis is the gas balance's to write.
  EXPECT_EQ(s.probe_co[9], 0.0);
  EXPECT_EQ(s.probe_n2[9], 0.0);
}

TEST(PrepareInputs, NitrogenByDifferenceAndTopGasTemperature) {
  SetUpCharge();
  Line(215) = 20.0;  // CO at point 3
  Line(224) = 18.0;  // CO2
  Line(233) = 3.0;   // H2
  Line(248) = 150.0;
  PrepareInputs();
  EXPECT_EQ(state().probe_n2[3], 59.0);
  EXPECT_EQ(state().top_gas_temp, 170.0);
}

struct ChoiceCase {
  const char* name;
  double sinter1, sinter2, supplement1, supplement2;  // kg/charge
  double softening_candidates[3], melting_candidates[3];
  double softening, melting;
};

constexpr double kOld = 1111.0;  // candidate 3 from an earlier run

TEST(PrepareInputs, SofteningAndMeltingTemperatureOfTheBurden) {
  const ChoiceCase cases[] = {
      {"TwoSintersAndLittleSupplement",
       30000,
       20000,
       1000,
       0,
       {1101.2, 1099.215, 1094.8725},
       {1257, 1252.15, 1258.725},
       1099.215,
       1257},
      {"SupplementJustBelow2000DoesNotCount",
       30000,
       20000,
       1999.9,
       0,
       {1101.2, 1099.215, 1094.8725},
       {1257, 1252.15, 1258.725},
       1099.215,
       1257},
      {"Supplement2000Counts",
       30000,
       20000,
       2000,
       0,
       {1101.2, 1099.215, 1094.8725},
       {1257, 1252.15, 1258.725},
       1094.8725,
       1258.725},
      {"NoSinter1BothFromSinter2",
       0,
       20000,
       1000,
       0,
       {1099.215, 1099.215, 1094.8725},
       {1252.15, 1252.15, 1258.725},
       1099.215,
       1252.15},
      {"NoSinter2SecondFromSupplement1",
       30000,
       0,
       1000,
       0,
       {1101.2, 1094.8725, 1094.8725},
       {1257, 1258.725, 1258.725},
       1094.8725,
       1258.725},
      {"NoSupplement1ThirdFromSupplement2",
       30000,
       20000,
       0,
       800,
       {1101.2, 1099.215, 1095.145},
       {1257, 1252.15, 1283.45},
       1099.215,
       1257},
      {"NoSupplementThirdKeepsItsValue",
       30000,
       20000,
       0,
       0,
       {1101.2, 1099.215, kOld},
       {1257, 1252.15, kOld},
       1099.215,
       1257},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpCharge();
    Line(1) = c.sinter1;
    Line(16) = c.sinter2;
    Line(31) = c.supplement1;
    Line(47) = c.supplement2;
    state().softening_temp_candidates[3] = kOld;
    state().melting_temp_candidates[3] = kOld;
    PrepareInputs();
    const CalcState& s = state();
    for (std::size_t n = 1; n <= 3; ++n) {
      EXPECT_NEAR(s.softening_temp_candidates[n], c.softening_candidates[n - 1], 1e-9) << n;
      EXPECT_NEAR(s.melting_temp_candidates[n], c.melting_candidates[n - 1], 1e-9) << n;
    }
    EXPECT_NEAR(s.softening_temp, c.softening, 1e-9);
    EXPECT_NEAR(s.melting_temp, c.melting, 1e-9);
  }
}

TEST(PrepareInputs, HeavySupplementChargeTakesTheHighestOfThreeMeltingTemperatures) {
  SetUpCharge();
  // FeO 0, SiO2 84.5: melting = CaO + 1275, so CaO 145, 105, 75 give 1420, 1380, 1350.
  SetMaterial({1, 0.0, 145.0, 84.5}, 30000.0);
  SetMaterial({16, 0.0, 105.0, 84.5}, 20000.0);
  SetMaterial({31, 0.0, 75.0, 84.5}, 2500.0);
  PrepareInputs();
  EXPECT_DOUBLE_EQ(state().melting_temp_candidates[1], 1420.0);
  EXPECT_DOUBLE_EQ(state().melting_temp_candidates[2], 1380.0);
  EXPECT_DOUBLE_EQ(state().melting_temp_candidates[3], 1350.0);
  EXPECT_DOUBLE_EQ(state().melting_temp, 1420.0);
  // Softening 6.45 x 75/84.5 + 1094.5 = 1100.2249 is the lowest of the three.
  EXPECT_NEAR(state().softening_temp, 1100.224852071006, 1e-9);
}

struct ZeroSilicaCase {
  const char* name;
  int sio2_line;
  double cao;
  const char* error;  // nullptr: the material is not used and nothing fails
};

TEST(PrepareInputs, ZeroSilicaOfAUsedMaterialFailsTheRun) {
  const ZeroSilicaCase cases[] = {
      {"Sinter2", 21, 9.0, kDivisionByZeroText},
      {"Sinter2WithoutLime", 21, 0.0, kInvalidOperationText},
      {"UnchargedSupplement2", 52, 0.5, nullptr},
  };
  for (const ZeroSilicaCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpCharge();
    Line(c.sio2_line) = 0.0;
    Line(c.sio2_line - 2) = c.cao;
    Line(198) = 350.0;
    Line(215) = 20.0;
    CalcState& s = state();
    s.softening_temp_candidates[2] = kOld;
    s.melting_temp_candidates[2] = kOld;
    s.softening_temp = kOld;
    s.probe_n2[3] = kOld;
    if (c.error == nullptr) {
      EXPECT_NO_THROW(PrepareInputs());
      continue;
    }
    try {
      PrepareInputs();
      FAIL() << "no error raised";
    } catch (const FloatingPointError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    // The steps before the failing quotient have had their effect, the ones after it not.
    EXPECT_EQ(Line(198), 200.0);
    EXPECT_EQ(s.probe_co[3], 20.0);
    EXPECT_NEAR(s.softening_temp_candidates[1], 1101.2, 1e-9);
    EXPECT_NEAR(s.melting_temp_candidates[1], 1257.0, 1e-9);
    EXPECT_EQ(s.softening_temp_candidates[2], kOld);
    EXPECT_EQ(s.melting_temp_candidates[2], kOld);
    EXPECT_EQ(s.softening_temp, kOld);
    EXPECT_EQ(s.probe_n2[3], kOld);
  }
}

TEST(PrepareInputs, SecondRunStartsFromTheChangedLines) {
  SetUpCharge();
  Line(166) = 0.0;
  Line(128) = 14.0;
  PrepareInputs();
  Line(128) = 0.0;  // a changed line stays changed: the nut's FeO follows its Fe again
  PrepareInputs();
  EXPECT_EQ(Line(166), 0.2);
  EXPECT_EQ(Line(282), 0.2);
  EXPECT_EQ(Line(129), 0.0);
}

}  // namespace
}  // namespace cz
