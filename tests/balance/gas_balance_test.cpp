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

constexpr double kUnset = -777.0;  // a value no balance of the test furnaces yields

// A furnace blown with 224000 m3/h of dry air (3733.33 m3/min, 784 m3/min of O2 = 1120 kg/min)
// and nothing else; its coke (84 % C dry, 1.4 % N) burns 840 kg C/min, that is 1000 kg/min
// of dry coke with 14 kg/min = 11.2 m3/min of N2. The top gas holds CO 22, CO2 22, no H2, so
// N2 56 %. The burden gives up 400 kg of oxygen per tonne of hot metal.
void SetUpBlastOnlyFurnace() {
  ResetState();
  ClearFloatingPointFlags();
  CalcState& s = state();
  Line(178) = 224000.0;  // hot blast, m3/h
  Line(179) = 21.0;      // O2 of the blast, %
  Line(164) = 1.4;       // coke N, %
  Line(221) = 22.0;      // top-gas CO, %
  Line(230) = 22.0;      // top-gas CO2, %
  s.coke_c_dry = 84.0;
  s.oxygen_removed = 400.0;
}

// Every flow by hand:
//   N2 in: 3733.33 x 0.79 + 11.2 = 2960.53 m3/min, top gas = 2960.53 / 0.56 = 15860/3 m3/min;
//   O in the top gas: 15860/3 x 0.22 x (16 + 32) / 22.4 = 17446/7 kg/min; O blown in: 1120;
//   hot metal: (17446/7 - 1120) / 400 = 9606/2800 t/min;
//   per 1000 m3 of blast: N2 (0.79 x 224000 + 11.2 x 60) x 28/22.4 / 224 = 991.25 kg,
//   O 1120 x 60 / 224 = 300 kg, burning 225 kg of C.
TEST(ComputeGasBalance, BlastOnlyFurnaceByHand) {
  SetUpBlastOnlyFurnace();
  ComputeGasBalance();
  const CalcState& s = state();
  EXPECT_EQ(s.humid_air_o2_pct, 21.0);
  EXPECT_EQ(s.blast_equivalent, 224000.0);
  EXPECT_EQ(s.blast_vapour_h, 0.0);
  EXPECT_DOUBLE_EQ(s.dry_blast_min, 11200.0 / 3.0);
  EXPECT_DOUBLE_EQ(s.blast_o2, 1120.0);
  EXPECT_DOUBLE_EQ(s.coke_n2, 11.2);
  // Blast only: top gas = (dry_blast_h/60 x 0.79 + coke_n2) / (top_n2_pct/100), F = 1.
  EXPECT_DOUBLE_EQ(s.top_gas_flow, 15860.0 / 3.0);
  EXPECT_EQ(s.top_co_pct, 22.0);
  EXPECT_EQ(s.top_co2_pct, 22.0);
  EXPECT_EQ(s.top_h2_pct, 0.0);
  EXPECT_EQ(s.top_n2_pct, 56.0);
  EXPECT_DOUBLE_EQ(s.top_gas_oxygen, 17446.0 / 7.0);
  EXPECT_EQ(s.water_formed, 0.0);
  EXPECT_DOUBLE_EQ(s.hot_metal_rate, 9606.0 / 2800.0);
  EXPECT_DOUBLE_EQ(s.n2_input, 991.25);
  EXPECT_EQ(s.h2_input, 0.0);
  EXPECT_DOUBLE_EQ(s.oxygen_input, 300.0);  // now per 1000 m3 of blast
  EXPECT_DOUBLE_EQ(s.tuyere_carbon, 225.0);
}

// With 600 m3/h (10 m3/min) of nitrogen entering above the burden and 4000 m3/min of top gas,
// F = 4010/4000 = 1.0025: the measured CO 22.0 % becomes 22.055 %. The blast is chosen so that
// the nitrogen balance gives 4000 m3/min: 0.79 x line 178 / 60 + 10 = 4010 x 0.56.
TEST(ComputeGasBalance, ExtraNitrogenCorrectsTheTopGasAnalysis) {
  SetUpBlastOnlyFurnace();
  Line(164) = 0.0;  // no coke nitrogen
  Line(178) = (4010.0 * 0.56 - 10.0) * 60.0 / 0.79;
  Line(183) = 600.0;
  Line(221) = 22.0;
  Line(230) = 20.0;
  Line(239) = 2.0;
  ComputeGasBalance();
  const CalcState& s = state();
  EXPECT_NEAR(s.top_gas_flow, 4000.0, 4000.0 * 1e-12);
  EXPECT_NEAR(s.top_co_pct, 22.055, 1e-11);
  EXPECT_NEAR(s.top_co2_pct, 20.05, 1e-11);
  EXPECT_NEAR(s.top_h2_pct, 2.005, 1e-11);
  EXPECT_NEAR(s.top_n2_pct, 100.0 - 44.11, 1e-11);
  // The corrected top gas is the ninth element of the probe arrays.
  EXPECT_EQ(s.probe_co[9], s.top_co_pct);
  EXPECT_EQ(s.probe_co2[9], s.top_co2_pct);
  EXPECT_EQ(s.probe_h2[9], s.top_h2_pct);
  EXPECT_EQ(s.probe_n2[9], s.top_n2_pct);
}

// Air humidity h (g/m3) is h/18 kmol of water vapour per 1000 m3: 22.4 h / 18 litres per m3.
// With the blast oxygen at 21 % the blast referred to air is the measured blast for any h.
TEST(ComputeGasBalance, AirHumiditySplitsTheBlast) {
  struct Humidity {
    double h;                 // g/m3
    double humid_air_o2_pct;  // %
  };
  const Humidity cases[] = {{0.0, 21.0},
                            {8.0, 21.0 * (1.0 - 8.0 * 22.4 / 18000.0)},
                            {15.0, 21.0 * (1.0 - 15.0 * 22.4 / 18000.0)}};
  for (const Humidity& c : cases) {
    SCOPED_TRACE("humidity " + std::to_string(c.h));
    SetUpBlastOnlyFurnace();
    Line(182) = c.h;
    ComputeGasBalance();
    const CalcState& s = state();
    EXPECT_DOUBLE_EQ(s.humid_air_o2_pct, c.humid_air_o2_pct);
    EXPECT_DOUBLE_EQ(s.blast_equivalent, 224000.0);
    EXPECT_NEAR(s.blast_vapour_h, 224000.0 * c.h * 22.4 / 18000.0, 1e-9);
    EXPECT_NEAR(s.dry_blast_min, (224000.0 - s.blast_vapour_h) / 60.0, 1e-9);
  }
}

TEST(ComputeGasBalance, UnguardedDivisionsFailAndKeepWhatWasStored) {
  struct Failure {
    const char* name;
    void (*modify)();
    const char* text;
    double CalcState::*stored_before;  // computed by this run
    double stored_value;
    double CalcState::*failed;  // keeps its old value
  };
  const Failure cases[] = {
      {"measured top gas without N2",
       [] {
         Line(221) = 50.0;
         Line(230) = 40.0;
         Line(239) = 10.0;
       },
       kDivisionByZeroText, &CalcState::top_n2_pct, 0.0, &CalcState::top_gas_flow},
      {"no blast, with coal",
       [] {
         Line(178) = 0.0;
         Line(249) = 1000.0;
         Line(250) = 8.0;
       },
       kDivisionByZeroText, &CalcState::dry_blast_min, 0.0, &CalcState::blast_moisture},
      {"no blast, no coal (0/0)", [] { Line(178) = 0.0; }, kInvalidOperationText,
       &CalcState::dry_blast_min, 0.0, &CalcState::blast_moisture},
      {"dry coke without carbon", [] { state().coke_c_dry = 0.0; }, kDivisionByZeroText,
       &CalcState::carrier_gas_flow, 0.0, &CalcState::coke_n2},
      // Pure oxygen blast (no blast nitrogen) and a top gas that is all the 1 m3/min of line
      // 183: the nitrogen balance leaves no top gas of the furnace.
      {"no top gas",
       [] {
         Line(179) = 100.0;
         Line(183) = 60.0;
         Line(164) = Line(221) = Line(230) = 0.0;
       },
       kDivisionByZeroText, &CalcState::top_gas_flow, 0.0, &CalcState::top_co2_pct},
      {"burden gives up no oxygen", [] { state().oxygen_removed = 0.0; }, kDivisionByZeroText,
       &CalcState::oxygen_input, 1120.0, &CalcState::hot_metal_rate},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpBlastOnlyFurnace();
    c.modify();
    CalcState& s = state();
    s.*c.failed = kUnset;
    s.*c.stored_before = kUnset;
    s.tuyere_carbon = kUnset;  // the last field of the balance
    try {
      ComputeGasBalance();
      ADD_FAILURE() << "no failure";
    } catch (const FloatingPointError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(s.*c.failed, kUnset);
    EXPECT_DOUBLE_EQ(s.*c.stored_before, c.stored_value);
    EXPECT_EQ(s.tuyere_carbon, kUnset);
  }
}

// The bundled furnace data set through reading, input preparation and the charge balance.
// Expected values from tests/balance/reference_furnace_balance.py (exact arithmetic, rounded
// to double where the program stores a value).
TEST(ComputeGasBalance, SampleDataSet) {
  testing::LoadSampleAndPrepareInputs("2023-11-05.pzd");
  ComputeChargeBalance();
  ComputeGasBalance();
  struct Expected {
    const char* name;
    double CalcState::*field;
    double value;
  };
  const Expected expected[] = {
      {"humid_air_o2_pct", &CalcState::humid_air_o2_pct, 20.790933333333335},
      {"dry_blast_h", &CalcState::dry_blast_h, 218799.82222222222},
      {"blast_vapour_h", &CalcState::blast_vapour_h, 2200.177777777775},
      {"dry_blast_min", &CalcState::dry_blast_min, 3646.663703703704},
      {"blast_moisture", &CalcState::blast_moisture, 12.0},
      {"blast_o2", &CalcState::blast_o2, 1093.9991111111112},
      {"coke_n2", &CalcState::coke_n2, 8.939262153918904},
      {"coke_h2", &CalcState::coke_h2, 41.716556718288224},
      {"coke_o2", &CalcState::coke_o2, 3.2591059936162674},
      {"top_gas_flow", &CalcState::top_gas_flow, 5208.040553105646},
      {"top_co2_pct", &CalcState::top_co2_pct, 21.000325639685816},
      {"top_co_pct", &CalcState::top_co_pct, 22.00512590952724},
      {"top_h2_pct", &CalcState::top_h2_pct, 1.50720040476214},
      {"top_n2_pct", &CalcState::top_n2_pct, 55.487348046024806},
      {"top_co_oxygen", &CalcState::top_co_oxygen, 818.5970579500973},
      {"top_co2_oxygen", &CalcState::top_co2_oxygen, 1562.4363937129713},
      {"blast_water_h2", &CalcState::blast_water_h2, 4.862218271604939},
      {"water_formed", &CalcState::water_formed, 14.205369426170515},
      {"top_gas_oxygen", &CalcState::top_gas_oxygen, 2393.6604467085535},
      {"blast_water_oxygen", &CalcState::blast_water_oxygen, 38.89774617283951},
      {"hot_metal_rate", &CalcState::hot_metal_rate, 3.165143275645585},
      {"n2_input", &CalcState::n2_input, 980.7025751402189},
      {"h2_input", &CalcState::h2_input, 2.3312880097025745},
      {"oxygen_input", &CalcState::oxygen_input, 308.8378433454616},
      {"tuyere_carbon", &CalcState::tuyere_carbon, 231.62838250909618},
      // Still kg/min here; the heat phase rescales it.
      {"blast_water", &CalcState::blast_water, 43.75996444444445},
  };
  const CalcState& s = state();
  for (const Expected& e : expected) {
    EXPECT_NEAR(s.*e.field, e.value, 1e-9 * std::fabs(e.value)) << e.name;
  }
  EXPECT_EQ(s.probe_co[9], s.top_co_pct);
  EXPECT_EQ(s.probe_n2[9], s.top_n2_pct);
}

}  // namespace
}  // namespace cz
