#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/floating_point.h"
#include "support/sample_state.h"
#include "support/state_lines.h"

namespace cz {
namespace {

using testing::Line;

constexpr double kUnset = -777.0;  // a value no balance of the test charges yields

// One charge of sinter 1 and coke, with flue dust, hot metal and slag analyses; the contents
// of the hot metal are binary fractions so that their sum is exact.
void SetUpSimpleCharge() {
  ResetState();
  ClearFloatingPointFlags();
  CalcState& s = state();
  // Sinter 1: 10 t, Fe 55, FeO 8, CaO 10, MgO 2, SiO2 5, Al2O3 1 %, dry.
  Line(1) = 10000.0;
  Line(2) = 55.0;
  Line(3) = 8.0;
  Line(4) = 10.0;
  Line(5) = 2.0;
  Line(6) = 5.0;
  Line(7) = 1.0;
  s.fe2o3_pct[1] = 60.0;  // as derived before the balance
  // Coke: 4 t, ash 10 % with Fe 7 and the four oxides 82.5 %, moisture 5 %, volatiles 1 %.
  Line(159) = 4000.0;
  Line(160) = 10.0;
  Line(161) = 5.0;
  Line(162) = 1.0;
  Line(167) = 7.0;
  Line(168) = 4.0;
  Line(169) = 1.5;
  Line(170) = 50.0;
  Line(171) = 27.0;
  s.coke_ash_feo_pct = 9.0;
  Line(197) = 8.0;  // charges per hour
  // Hot metal Si, Mn, P, S, C (%); slag CaO, MgO, SiO2, Al2O3, FeO (%).
  Line(184) = 0.5;
  Line(185) = 0.25;
  Line(186) = 0.125;
  Line(187) = 0.03125;
  Line(188) = 4.5;
  Line(189) = 40.0;
  Line(190) = 10.0;
  Line(191) = 38.0;
  Line(192) = 12.0;
  Line(193) = 0.5;
  // Flue dust: 200 kg with Fe 30, FeO 5, oxides 16.5, C 30 %.
  Line(198) = 200.0;
  Line(199) = 30.0;
  Line(200) = 5.0;
  Line(201) = 6.0;
  Line(202) = 1.5;
  Line(203) = 7.0;
  Line(204) = 2.0;
  Line(206) = 30.0;
}

// Carbon of a dry fuel: moisture 5 %, ash 10 %, volatile matter 1 % give
// (95 - 9.5 - 0.85) / 0.95 = 89.105 % dry and 84.65 % as charged, whichever fuel it is; a fuel
// with neither moisture, ash nor volatiles is all carbon.
TEST(ComputeChargeBalance, CarbonOfEachFuelFromItsOwnLines) {
  struct Fuel {
    const char* name;
    int moisture_line, ash_line, volatile_line;
    double CalcState::*dry;
    double CalcState::*as_charged;
  };
  const Fuel fuels[] = {
      {"coke", 161, 160, 162, &CalcState::coke_c_dry, &CalcState::coke_c},
      {"coal", 250, 251, 252, &CalcState::coal_c_dry, &CalcState::coal_c},
      {"coke nut 1", 135, 280, 281, &CalcState::nut1_c_dry, &CalcState::nut1_c},
      {"coke nut 2", 151, 285, 286, &CalcState::nut2_c_dry, &CalcState::nut2_c},
  };
  for (const Fuel& fuel : fuels) {
    SCOPED_TRACE(fuel.name);
    SetUpSimpleCharge();
    for (const Fuel& other : fuels) {
      Line(other.moisture_line) = Line(other.ash_line) = Line(other.volatile_line) = 0.0;
    }
    Line(fuel.moisture_line) = 5.0;
    Line(fuel.ash_line) = 10.0;
    Line(fuel.volatile_line) = 1.0;
    ComputeChargeBalance();
    const CalcState& s = state();
    for (const Fuel& other : fuels) {
      if (&other == &fuel) {
        EXPECT_NEAR(s.*other.dry, 84.65 / 0.95, 1e-12) << other.name;
        EXPECT_NEAR(s.*other.as_charged, 84.65, 1e-12) << other.name;
      } else {
        EXPECT_EQ(s.*other.dry, 100.0) << other.name;
        EXPECT_EQ(s.*other.as_charged, 100.0) << other.name;
      }
    }
  }
}

// Sinter 1 with Fe below 50 % gains 10 points at each run, in the data lines themselves; the
// iron balance uses the raised value. 10 t of dry sinter 1 is the only iron here, so the iron
// input is 100 kg per % of Fe.
TEST(ComputeChargeBalance, LowSinterIronIsRaisedInPlaceAtEachRun) {
  struct Runs {
    double in_file;
    double after_run[3];
  };
  const Runs cases[] = {
      {45.0, {55.0, 55.0, 55.0}},
      {35.0, {45.0, 55.0, 55.0}},
      {49.5, {59.5, 59.5, 59.5}},
      {50.0, {50.0, 50.0, 50.0}},
  };
  for (const Runs& c : cases) {
    SCOPED_TRACE("line 2 = " + std::to_string(c.in_file));
    SetUpSimpleCharge();
    Line(2) = c.in_file;
    Line(159) = Line(198) = 0.0;  // no coke ash iron, no dust iron
    const double fe2o3_before = state().fe2o3_pct[1];
    for (int run = 0; run < 3; ++run) {
      ComputeChargeBalance();
      EXPECT_EQ(Line(2), c.after_run[run]) << "run " << run + 1;
      EXPECT_NEAR(state().fe_input, 100.0 * c.after_run[run], 1e-9) << "run " << run + 1;
    }
    EXPECT_EQ(state().fe2o3_pct[1], fe2o3_before);
  }
}

// Coal of 8000 kg/h at 8 charges per hour is 1000 kg per charge; with 10 % ash, no moisture,
// the ash holding 100 % of slag formers, 10 % Fe, 2 % FeO and 5 % Fe2O3 it brings 100 kg of
// slag formers, 10 kg Fe, 2 kg FeO and 5 kg Fe2O3. Without coal these terms vanish, while
// the carbon of dry coal still follows from its analysis.
TEST(ComputeChargeBalance, CoalTermsVanishWithoutCoal) {
  auto run = [](double coal_kg_per_h) {
    SetUpSimpleCharge();
    Line(249) = coal_kg_per_h;
    Line(250) = 0.0;   // moisture
    Line(251) = 10.0;  // ash
    Line(252) = 20.0;  // volatile matter
    Line(256) = 10.0;  // Fe of the ash
    Line(257) = 2.0;   // FeO of the ash
    Line(258) = 15.0;
    Line(259) = 5.0;
    Line(260) = 50.0;
    Line(261) = 30.0;
    state().fe2o3_pct[10] = 5.0;
    ComputeChargeBalance();
    return state();
  };
  const CalcState with_coal = run(8000.0);
  const CalcState without = run(0.0);
  EXPECT_NEAR(with_coal.slag_oxides_fuel - without.slag_oxides_fuel, 100.0, 1e-9);
  EXPECT_NEAR(with_coal.fe_input - without.fe_input, 10.0, 1e-9);
  EXPECT_NEAR(with_coal.feo_input - without.feo_input, 2.0, 1e-9);
  EXPECT_NEAR(with_coal.fe2o3_input - without.fe2o3_input, 5.0, 1e-9);
  // 100 - 10 - (100 - 10) x 0.2 = 72 % of dry coal.
  EXPECT_NEAR(without.coal_c_dry, 72.0, 1e-12);
  EXPECT_NEAR(with_coal.coal_c_dry, 72.0, 1e-12);
}

TEST(ComputeChargeBalance, NoSlagFeoLosesNoIron) {
  SetUpSimpleCharge();
  Line(193) = 0.0;
  ComputeChargeBalance();
  EXPECT_EQ(state().hot_metal_per_charge, state().hot_metal_gross);
  EXPECT_EQ(state().slag_feo_oxygen, 0.0);

  // With 0.5 % FeO in the slag, its iron (0.777) and oxygen (0.222) come out of it.
  SetUpSimpleCharge();
  ComputeChargeBalance();
  const CalcState& s = state();
  const double slag_feo = s.slag_per_charge * 0.005;
  EXPECT_NEAR(s.hot_metal_gross - s.hot_metal_per_charge, 0.777 * slag_feo, 1e-9);
  EXPECT_NEAR(s.slag_feo_oxygen, 0.222 * slag_feo, 1e-12);
}

// CaO and MgO of a flux are carbonates: their CO2 is 44/56 of the CaO and 44/40.31 of the
// MgO, and the balance counts 32/40 of the CO2 as oxygen.
TEST(ComputeChargeBalance, FluxCarbonates) {
  struct Flux {
    const char* name;
    int first_line;
    double mass, cao, mgo, moisture;
    double co2;  // kg/charge
  };
  const Flux cases[] = {
      {"no flux", 95, 0.0, 50.0, 5.0, 0.0, 0.0},
      {"flux 1", 95, 1000.0, 50.0, 5.0, 0.0, 500.0 * 44.0 / 56.0 + 50.0 * 44.0 / 40.31},
      {"flux 2, wet", 111, 2000.0, 28.0, 2.0, 50.0, 280.0 * 44.0 / 56.0 + 20.0 * 44.0 / 40.31},
  };
  for (const Flux& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpSimpleCharge();
    Line(c.first_line) = c.mass;
    Line(c.first_line + 3) = c.cao;
    Line(c.first_line + 4) = c.mgo;
    Line(c.first_line + 8) = c.moisture;
    ComputeChargeBalance();
    const CalcState& s = state();
    EXPECT_NEAR(s.carbonate_co2, c.co2, 1e-9);
    EXPECT_NEAR(s.carbonate_oxygen, c.co2 * 0.8, 1e-9);
    if (c.mass == 0.0) {
      EXPECT_EQ(s.flux_caco3, 0.0);
      EXPECT_EQ(s.flux_mgco3, 0.0);
      EXPECT_EQ(s.carbonate_co2, 0.0);
      EXPECT_EQ(s.carbonate_oxygen, 0.0);
    }
  }
}

// An unguarded division fails its statement with the platform's text; what was stored before
// it stays, the failing field and those after it keep their old values.
TEST(ComputeChargeBalance, UnguardedDivisionsFailAndKeepWhatWasStored) {
  struct Failure {
    const char* name;
    void (*modify)();
    const char* text;
    double CalcState::*stored_before;  // computed by this run
    double CalcState::*failed;         // keeps its old value
  };
  const Failure cases[] = {
      {"coke moisture 100 %", [] { Line(161) = 100.0; }, kDivisionByZeroText, nullptr,
       &CalcState::coke_c_dry},
      {"0 charges per hour with coal",
       [] {
         Line(197) = 0.0;
         Line(249) = 8000.0;
       },
       kDivisionByZeroText, &CalcState::slag_oxides_flux, &CalcState::slag_oxides_fuel},
      {"0 charges per hour, no coal (0/0)", [] { Line(197) = 0.0; }, kInvalidOperationText,
       &CalcState::slag_oxides_ore, &CalcState::slag_oxides_fuel},
      {"hot-metal Si+Mn+P+S+C = 100 %", [] { Line(188) = 100.0 - 0.90625; }, kDivisionByZeroText,
       &CalcState::fe_input, &CalcState::hot_metal_gross},
      {"slag components sum to 0", [] { Line(189) = Line(190) = Line(191) = Line(192) = 0.0; },
       kDivisionByZeroText, &CalcState::si_as_sio2, &CalcState::slag_per_charge},
      {"no hot metal, a flux",
       [] {
         Line(1) = Line(159) = Line(198) = Line(193) = 0.0;
         Line(95) = 1000.0;
         Line(98) = 50.0;
       },
       kDivisionByZeroText, &CalcState::hm_p_per_t, &CalcState::oxygen_removed},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpSimpleCharge();
    c.modify();
    CalcState& s = state();
    s.*c.failed = kUnset;
    if (c.stored_before) s.*c.stored_before = kUnset;
    s.wustite_oxygen = kUnset;  // the last field of the balance
    try {
      ComputeChargeBalance();
      ADD_FAILURE() << "no failure";
    } catch (const FloatingPointError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(s.*c.failed, kUnset);
    if (c.stored_before) {
      EXPECT_NE(s.*c.stored_before, kUnset);
    }
    EXPECT_EQ(s.wustite_oxygen, kUnset);
  }
}

// The bundled furnace data set, after reading and input preparation. Expected values from
// tests/balance/reference_furnace_balance.py (exact arithmetic, rounded to double where the
// program stores a value).
TEST(ComputeChargeBalance, SampleDataSet) {
  testing::LoadSampleAndPrepareInputs("2023-11-05.pzd");
  ComputeChargeBalance();
  struct Expected {
    const char* name;
    double CalcState::*field;
    double value;
  };
  const Expected expected[] = {
      {"coke_c_dry", &CalcState::coke_c_dry, 88.11458333333333},
      {"coal_c_dry", &CalcState::coal_c_dry, 73.61616161616162},
      {"nut1_c_dry", &CalcState::nut1_c_dry, 88.11578947368422},
      {"slag_oxides_ore", &CalcState::slag_oxides_ore, 7198.518},
      {"slag_oxides_fuel", &CalcState::slag_oxides_fuel, 1036.46},
      {"slag_oxides", &CalcState::slag_oxides, 8201.978},
      {"fe_input", &CalcState::fe_input, 22449.398},
      {"hot_metal_gross", &CalcState::hot_metal_gross, 23774.845644691555},
      {"si_as_sio2", &CalcState::si_as_sio2, 315.3260570913135},
      {"slag_per_charge", &CalcState::slag_per_charge, 8215.262440529881},
      {"hot_metal_per_charge", &CalcState::hot_metal_per_charge, 23749.312609026387},
      {"slag_feo_oxygen", &CalcState::slag_feo_oxygen, 7.295153047190535},
      {"feo_input", &CalcState::feo_input, 3578.2095714285715},
      {"fe2o3_input", &CalcState::fe2o3_input, 28094.78015873016},
      {"iron_oxide_oxygen", &CalcState::iron_oxide_oxygen, 9222.79657247619},
      {"oxygen_removed", &CalcState::oxygen_removed, 396.85651306360916},
      {"coke_c", &CalcState::coke_c, 84.58999999999999},
      {"nut1_c", &CalcState::nut1_c, 83.71000000000001},
      {"dust_carbon", &CalcState::dust_carbon, 60.0},
      {"hm_carbon", &CalcState::hm_carbon, 46.0},
      {"simnp_oxygen", &CalcState::simnp_oxygen, 0.008824169932698096},
      {"simnp_carbon", &CalcState::simnp_carbon, 0.006618127449523572},
      {"wustite_oxygen", &CalcState::wustite_oxygen, 0.26944917989075307},
  };
  const CalcState& s = state();
  for (const Expected& e : expected) {
    EXPECT_NEAR(s.*e.field, e.value, 1e-9 * std::fabs(e.value)) << e.name;
  }
  EXPECT_EQ(s.carbonate_co2, 0.0);  // no flux charged
  EXPECT_EQ(Line(2), 56.8);         // sinter 1 Fe not below 50 %
}

}  // namespace
}  // namespace cz
