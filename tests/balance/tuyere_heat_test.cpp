#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "balance/balance_stage.h"
#include "balance/flame_temperature_search.h"
#include "balance/injectant_heating.h"
#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/sample_state.h"
#include "support/state_lines.h"

namespace cz {
namespace {

using testing::Line;

constexpr double kUnset = -777.0;  // a value no balance of the test furnaces yields

// A furnace blown with 224000 m3/h of air at 1100 degC carrying 15 g/m3 of moisture, making
// 25 t of hot metal (4.5 % C) per charge of 12 t of coke (84 % C as charged, 4 % moisture),
// its top gas CO 22, CO2 22, N2 56 %; the blast and top-gas balance is run on it, so that the
// heat phase finds what it reads.
void SetUpHotBlastFurnace() {
  ResetState();
  ClearFloatingPointFlags();
  CalcState& s = state();
  Line(178) = 224000.0;  // hot blast, m3/h
  Line(179) = 21.0;      // O2 of the blast, %
  Line(180) = 15.0;      // blast moisture, g/m3
  Line(181) = 1100.0;    // blast temperature, degC
  Line(164) = 1.4;       // coke N, %
  Line(166) = 0.4;       // coke H, %
  Line(165) = 0.5;       // coke O, %
  Line(159) = 12000.0;   // coke, kg/charge
  Line(161) = 4.0;       // coke moisture, %
  Line(188) = 4.5;       // hot-metal C, %
  Line(221) = 22.0;      // top-gas CO, %
  Line(230) = 22.0;      // top-gas CO2, %
  Line(248) = 150.0;     // top-gas temperature, degC
  Line(272) = 300.0;     // coal and carrier gas before heating, K
  s.coke_c_dry = 87.5;
  s.coke_c = 84.0;
  s.oxygen_removed = 400.0;
  s.hot_metal_per_charge = 25000.0;
  s.dust_carbon = 60.0;
  s.hm_carbon = 45.0;  // kg/t
  const double probe_temp[8] = {720.0, 540.0, 360.0, 235.0, 175.0, 150.0, 180.0, 270.0};
  for (std::size_t p = 1; p <= 8; ++p) s.probe_temp[p] = probe_temp[p - 1];
}

void RunHeatPhaseOnHotBlastFurnace(void (*modify_after_gas_balance)() = nullptr) {
  SetUpHotBlastFurnace();
  ComputeGasBalance();
  if (modify_after_gas_balance) modify_after_gas_balance();
  ComputeTuyereHeat();
}

// 0.7 x blast temperature + 1545 + 50 per % of O2 above 21 - 5.5 per g/m3 of blast moisture
// - 1.82 per kg of coal per 1000 m3 of blast.
TEST(ComputeTuyereHeat, EmpiricalFlameTemperature) {
  struct Case {
    const char* name;
    double blast_o2_pct;
    double coal_kg_per_h;
    double expected;
  };
  const Case cases[] = {
      {"air, 15 g/m3, no coal", 21.0, 0.0, 2232.5},  // 770 + 1545 - 82.5
      {"2 % enrichment", 23.0, 0.0, 2332.5},
      {"100 kg coal per 1000 m3", 21.0, 22400.0, 2050.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpHotBlastFurnace();
    Line(179) = c.blast_o2_pct;
    Line(249) = c.coal_kg_per_h;
    ComputeGasBalance();
    ComputeTuyereHeat();
    EXPECT_NEAR(state().flame_temp_formula, c.expected, 1e-12);
  }
}

TEST(ComputeTuyereHeat, HeatContentsVanishAtZeroDegrees) {
  SetUpHotBlastFurnace();
  state().probe_temp[3] = 0.0;
  ComputeGasBalance();
  ComputeTuyereHeat();
  const CalcState& s = state();
  for (std::size_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE("probe point " + std::to_string(p));
    const double* contents[5] = {&s.h_co[p], &s.h_co2[p], &s.h_h2[p], &s.h_n2[p], &s.h_h2o[p]};
    for (const double* h : contents) {
      if (p == 3) {
        EXPECT_EQ(*h, 0.0);
      } else {
        EXPECT_GT(*h, 0.0);
      }
    }
  }
}

// The heat terms use the blast water per minute and the hot-metal carbon per tonne; at the end
// of the phase the point balances get them per 1000 m3 of blast and per kg of hot metal.
TEST(ComputeTuyereHeat, RescalesBlastWaterAndHotMetalCarbonAtTheEnd) {
  SetUpHotBlastFurnace();
  ComputeGasBalance();
  const double water_kg_per_min = state().blast_water;
  ComputeTuyereHeat();
  const CalcState& s = state();
  EXPECT_NEAR(s.blast_water, water_kg_per_min * 60.0 / 224.0, 1e-12);
  EXPECT_EQ(s.hm_carbon, 0.045);
  // The blast water's heat at top-gas temperature, 150 degC, with the water per minute:
  // (7.3 + 0.00245 x 423) x 0.15 / 18 + 2.16 = 2.22947 Mcal per kg of water.
  EXPECT_NEAR(s.moisture_heat_cost,
              (8.33635 * 0.15 / 18.0 + 2.16) * water_kg_per_min / s.hot_metal_rate, 1e-9);
}

// 2240 kg/h of coal of 80 % dry carbon over 224 thousand m3/h of blast: 8 kg C per 1000 m3.
TEST(ComputeTuyereHeat, InjectantCarbonOnlyWithInjectants) {
  RunHeatPhaseOnHotBlastFurnace();
  EXPECT_EQ(state().injectant_carbon, 0.0);
  EXPECT_EQ(state().injectant_heating, 0.0);

  SetUpHotBlastFurnace();
  Line(249) = 2240.0;
  state().coal_c_dry = 80.0;
  ComputeGasBalance();
  ComputeTuyereHeat();
  EXPECT_NEAR(state().injectant_carbon, 8.0, 1e-12);
  EXPECT_GT(state().injectant_heating, 0.0);
}

// Blown with air alone (no injectant, no added air or oxygen) and coke without nitrogen, the
// bosh gas's nitrogen is that of the dry blast: 79 % of its volume, m3 per tonne of hot metal.
TEST(ComputeTuyereHeat, BoshNitrogenOfABlastOnlyFurnaceIsTheDryBlastNitrogenVolume) {
  SetUpHotBlastFurnace();
  Line(164) = 0.0;  // coke N, %
  Line(166) = 0.0;  // coke H, %
  ComputeGasBalance();
  const double water_kg_per_min = state().blast_water;
  ComputeTuyereHeat();
  const CalcState& s = state();
  const double blast_n2_per_t = 0.79 * s.dry_blast_min / s.hot_metal_rate;  // m3/t
  EXPECT_NEAR(s.bosh_n2, blast_n2_per_t, 1e-12 * blast_n2_per_t);
  EXPECT_NEAR(s.bosh_n2_pct, blast_n2_per_t / s.bosh_gas * 100.0, 1e-10);
  // The hydrogen is the blast water's: 22.4 m3 of H2 per 18 kg of water.
  const double water_h2_per_t = water_kg_per_min * 22.4 / 18.0 / s.hot_metal_rate;  // m3/t
  EXPECT_NEAR(s.bosh_h2, water_h2_per_t, 1e-12 * water_h2_per_t);
  EXPECT_NEAR(s.bosh_n2_pct + s.bosh_h2_pct + s.bosh_co_pct, 100.0, 1e-12);
}

// The heat to bring one kmol of each injectant component from T0 to T1 is the integral of its
// heat capacity a + b T + c / T^2: checked against Simpson's rule from 300 to 1400 K and back.
TEST(InjectantHeating, ClosedFormsAreTheIntegralsOfTheHeatCapacities) {
  struct Component {
    const char* name;
    long double (*closed_form)(const HeatingRange&);
    double a, b, c;  // kcal/(kmol K), kcal/(kmol K^2), kcal K/kmol
  };
  const Component components[] = {
      {"carbon", &CarbonHeating, 4.0, 0.00102, -200000.0},
      {"water", &WaterHeating, 7.3, 0.00245, 8000.0},
      {"hydrogen", &HydrogenHeating, 6.52, 0.00078, 12000.0},
      {"nitrogen", &NitrogenHeating, 6.83, 0.0009, -12000.0},
      {"oxygen", &OxygenHeating, 7.16, 0.001, -40000.0},
  };
  const double ranges[][2] = {{300.0, 1400.0}, {1400.0, 300.0}, {300.0, 301.0}};
  for (const Component& component : components) {
    for (const auto& range : ranges) {
      SCOPED_TRACE(std::string(component.name) + " from " + std::to_string(range[0]) + " K to " +
                   std::to_string(range[1]) + " K");
      const auto cp = [&component](double t) {
        return component.a + component.b * t + component.c / (t * t);
      };
      constexpr int kIntervals = 20000;
      const double h = (range[1] - range[0]) / kIntervals;
      double sum = cp(range[0]) + cp(range[1]);
      for (int i = 1; i < kIntervals; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * cp(range[0] + i * h);
      const double integral = sum * h / 3.0;
      const double closed =
          static_cast<double>(component.closed_form(HeatingRangeOf(range[0], range[1])));
      EXPECT_NEAR(closed, integral, 1e-9 * std::fabs(integral));
    }
  }
}

// Coal of 80 % carbon blown with 50 m3 of nitrogen per tonne, both heated from 300 K to the
// blast temperature, take the heat of their components: per kg of coal 0.8 / 12 kmol of
// carbon, per m3 of carrier gas 1 / 22.4 kmol of nitrogen; Mcal per tonne of hot metal.
TEST(ComputeTuyereHeat, InjectantHeatingIsTheHeatOfItsComponents) {
  SetUpHotBlastFurnace();
  Line(249) = 2240.0;  // coal, kg/h
  Line(269) = 50.0;    // carrier gas, m3 per t of coal
  Line(271) = 100.0;   // N2 of the carrier gas, %
  state().coal_c_dry = 80.0;
  ComputeGasBalance();
  ComputeTuyereHeat();
  const CalcState& s = state();
  ASSERT_NEAR(s.carrier_gas_flow, 112.0, 1e-12);  // m3/h
  const HeatingRange range = HeatingRangeOf(300.0, 1373.0);
  const long double kcal_per_h =
      CarbonHeating(range) * 0.8L / 12.0L * 2240.0L + NitrogenHeating(range) / 22.4L * 112.0L;
  const double expected = static_cast<double>(kcal_per_h * 0.001L / (s.hot_metal_rate * 60.0L));
  EXPECT_NEAR(s.injectant_heating, expected, 1e-9 * expected);
}

// A tuyere zone that gets no heat (no carbon burnt, no blast water) and a charge without coke
// leave a heat balance whose terms are all positive from 1000 to 25000 degC: no root, and the
// flame temperature of the previous run stays.
TEST(ComputeTuyereHeat, FlameTemperatureKeptWithoutSignChange) {
  SetUpHotBlastFurnace();
  Line(180) = 0.0;
  ComputeGasBalance();
  CalcState& s = state();
  s.tuyere_carbon = 0.0;
  Line(159) = 0.0;
  s.flame_temp = 1234.5;
  ComputeTuyereHeat();
  EXPECT_LT(s.tuyere_heat_available + s.coke_heat_term, 0.0);
  EXPECT_EQ(s.flame_temp, 1234.5);

  // The same furnace burning its coke has a flame.
  RunHeatPhaseOnHotBlastFurnace();
  EXPECT_GT(state().flame_temp, 1000.0);
  EXPECT_LT(state().flame_temp, 3000.0);
}

TEST(ComputeTuyereHeat, UnguardedDivisionsFailAndKeepWhatWasStored) {
  struct Failure {
    const char* name;
    void (*modify_after_gas_balance)();
    const char* text;
    double CalcState::*stored_before;  // computed by this run
    double CalcState::*failed;         // keeps its old value
  };
  const Failure cases[] = {
      {"blast all oxygen (0/0)", [] { Line(179) = 100.0; }, kInvalidOperationText,
       &CalcState::blast_n2_per_c, &CalcState::tuyere_heat},
      {"nothing brings oxygen to the tuyeres",
       [] {
         Line(179) = 0.0;
         state().blast_water = state().blast_water_h2 = 0.0;
       },
       kDivisionByZeroText, &CalcState::tuyere_n2_pct, &CalcState::tuyere_gas_per_c},
      {"no blast, no coal (0/0)", [] { Line(178) = 0.0; }, kInvalidOperationText,
       &CalcState::tuyere_heat, &CalcState::flame_temp_formula},
      {"no blast, with coal",
       [] {
         Line(178) = 0.0;
         Line(249) = 1000.0;
       },
       kDivisionByZeroText, &CalcState::tuyere_heat, &CalcState::flame_temp_formula},
      {"coal at 0 K", [] { Line(272) = 0.0; }, kDivisionByZeroText, &CalcState::flame_temp_formula,
       &CalcState::injectant_heating},
      {"no hot metal made, no coal (0/0)", [] { state().hot_metal_rate = 0.0; },
       kInvalidOperationText, &CalcState::flame_temp_formula, &CalcState::injectant_heating},
      {"no hot metal made, with coal",
       [] {
         state().hot_metal_rate = 0.0;
         Line(249) = 1000.0;
         state().coal_c_dry = 80.0;
       },
       kDivisionByZeroText, &CalcState::flame_temp_formula, &CalcState::injectant_heating},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpHotBlastFurnace();
    ComputeGasBalance();
    c.modify_after_gas_balance();
    CalcState& s = state();
    s.*c.failed = kUnset;
    s.*c.stored_before = kUnset;
    s.injectant_carbon = kUnset;  // the end of the phase
    const double water = s.blast_water;
    try {
      ComputeTuyereHeat();
      ADD_FAILURE() << "no failure";
    } catch (const FloatingPointError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(s.*c.failed, kUnset);
    EXPECT_NE(s.*c.stored_before, kUnset);
    EXPECT_EQ(s.injectant_carbon, kUnset);
    EXPECT_EQ(s.blast_water, water);  // not rescaled
  }
}

// The bisection on polynomials with a known root.
TEST(SearchFlameTemperature, EndsAtARootOrWithoutOne) {
  struct Case {
    const char* name;
    FlamePolynomial f;
    std::optional<float> exact;  // a root the search lands on exactly
    float root;                  // otherwise: the root, the result within 1 degC below it
  };
  // f(T) = a1 T - a0 with a root at a0 / a1.
  auto line = [](float a1, float a0) { return FlamePolynomial{0.0F, 0.0F, 0.0F, a1, a0}; };
  const Case cases[] = {
      {"root at the lower end", line(1.0F, 1000.0F), 1000.0F, 0.0F},
      {"root at the upper end", line(1.0F, 25000.0F), 25000.0F, 0.0F},
      {"root at the first midpoint", line(1.0F, 13000.0F), 13000.0F, 0.0F},
      {"root between", line(1.0F, 2316.57F), std::nullopt, 2316.57F},
      {"falling f", line(-1.0F, -1777.7F), std::nullopt, 1777.7F},
      // (T - 2000)(T + 2000)(T^2 + 1e6): a quartic with one root in the interval.
      {"quartic", FlamePolynomial{1.0F, 0.0F, -3.0e6F, 0.0F, 4.0e12F}, std::nullopt, 2000.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloatingPointFlags();
    const std::optional<float> result = SearchFlameTemperature(c.f);
    ASSERT_TRUE(result.has_value());
    if (c.exact) {
      EXPECT_EQ(*result, *c.exact);
    } else {
      EXPECT_LE(*result, c.root + 0.01F);
      EXPECT_GT(*result, c.root - 1.0F);
    }
  }
  // The same sign at both ends: no result.
  EXPECT_FALSE(SearchFlameTemperature(line(1.0F, -5.0F)).has_value());
  EXPECT_FALSE(SearchFlameTemperature(line(1.0F, 30000.0F)).has_value());
}

TEST(SearchFlameTemperature, HalvingLimitEndsWithAPolishWarning) {
  const FlamePolynomial f{0.0F, 0.0F, 0.0F, 1.0F, 2316.57F};
  EXPECT_TRUE(SearchFlameTemperature(f, 15).has_value());  // 24000 / 2^15 < 1
  try {
    SearchFlameTemperature(f, 14);
    ADD_FAILURE() << "no failure";
  } catch (const ConvergenceError& e) {
    EXPECT_STREQ(e.what(),
                 "Obliczenia nie są zbieżne: temperatura płomienia (bilans cieplny strefy dysz) "
                 "nie została znaleziona po 14 podziałach przedziału 1000–25000 °C.");
  }
}

// The bundled furnace data set through reading, input preparation and the three balances.
// Expected values from tests/balance/reference_furnace_balance.py (exact arithmetic, rounded
// to double where the program stores a value); its flame temperature is the root of the heat
// balance, which the single-precision search finds to within 1 degC.
void RunHeatPhaseOnSample(const char* name) {
  testing::LoadSampleAndPrepareInputs(name);
  ComputeChargeBalance();
  ComputeGasBalance();
  ComputeTuyereHeat();
}

TEST(ComputeTuyereHeat, SampleDataSet) {
  RunHeatPhaseOnSample("2023-11-05.pzd");
  struct Expected {
    const char* name;
    double CalcState::*field;
    double value;
  };
  const Expected expected[] = {
      {"blast_temp_k", &CalcState::blast_temp_k, 1393.0},
      {"tuyere_o2_pct", &CalcState::tuyere_o2_pct, 21.426694692590647},
      {"tuyere_n2_pct", &CalcState::tuyere_n2_pct, 77.83762480294273},
      {"tuyere_gas_per_c", &CalcState::tuyere_gas_per_c, 4.356714898835071},
      {"tuyere_n2_per_c", &CalcState::tuyere_n2_per_c, 3.391163396689148},
      {"blast_n2_per_c", &CalcState::blast_n2_per_c, 3.391163396689148},
      {"tuyere_heat", &CalcState::tuyere_heat, 4255.520437026255},
      {"flame_temp_formula", &CalcState::flame_temp_formula, 2263.0},
      {"bosh_gas", &CalcState::bosh_gas, 1428.4903958552145},
      {"coke_water_oxygen", &CalcState::coke_water_oxygen, 13.760391895410201},
      {"hot_metal_per_blast", &CalcState::hot_metal_per_blast, 0.8679558996435381},
      {"blast_o2_pct", &CalcState::blast_o2_pct, 21.0},
      {"tuyere_carbon_per_t", &CalcState::tuyere_carbon_per_t, 269.5500544340509},
      {"gasified_carbon", &CalcState::gasified_carbon, 377.9133230045498},
      {"reduction_carbon", &CalcState::reduction_carbon, 108.36326857049892},
      {"blast_water_heat", &CalcState::blast_water_heat, 17.428221878798794},
      {"moisture_heat_cost", &CalcState::moisture_heat_cost, 30.8237261950607},
      {"tuyere_heat_available", &CalcState::tuyere_heat_available, 1133.6802611293813},
      {"coke_heat_term", &CalcState::coke_heat_term, 224.40532411621732},
      {"bosh_n2", &CalcState::bosh_n2, 913.0087760372933},
      {"bosh_h2", &CalcState::bosh_h2, 30.385165215197826},
      {"bosh_co", &CalcState::bosh_co, 485.0964546027234},
      {"bosh_h2_pct", &CalcState::bosh_h2_pct, 2.1270822193387384},
      {"bosh_n2_pct", &CalcState::bosh_n2_pct, 63.91423972372523},
      {"bosh_co_pct", &CalcState::bosh_co_pct, 33.95867805693603},
      {"blast_water", &CalcState::blast_water, 11.880533333333334},  // per 1000 m3 now
      {"hm_carbon", &CalcState::hm_carbon, 0.046},                   // kg/kg now
  };
  const CalcState& s = state();
  for (const Expected& e : expected) {
    EXPECT_NEAR(s.*e.field, e.value, 1e-9 * std::fabs(e.value)) << e.name;
  }
  // No coal, no carrier gas, no injected gas.
  EXPECT_EQ(s.injectant_heating, 0.0);
  EXPECT_EQ(s.injectant_heat_cost, 0.0);
  EXPECT_EQ(s.carbonate_carbon, 0.0);
  EXPECT_EQ(s.injectant_carbon, 0.0);

  const double h_co[8] = {249.170926107048,   182.49342831539215, 118.6535456887119,
                          76.01006718599152,  56.048694694674744, 47.8330118393429,
                          57.699129481319744, 87.80825211624666};
  const double h_h2o[8] = {389.6385274829141,  279.11860326202896, 177.41631218476175,
                           111.95922303166829, 82.03085813492063,  69.84217059792805,
                           84.48834644922981,  129.8622379836798};
  for (std::size_t p = 1; p <= 8; ++p) {
    EXPECT_NEAR(s.h_co[p], h_co[p - 1], 1e-9 * h_co[p - 1]) << "h_co " << p;
    EXPECT_NEAR(s.h_h2o[p], h_h2o[p - 1], 1e-9 * h_h2o[p - 1]) << "h_h2o " << p;
  }
  EXPECT_NEAR(s.flame_temp, 2314.4557900411646, 1.0);
}

// The sample with 135 kg/t of coal: the heat to bring the coal and its carrier gas to blast
// temperature, and the heat left for the tuyere zone (reference_furnace_balance.py).
TEST(ComputeTuyereHeat, CoalInjectionSampleHeatsItsInjectants) {
  RunHeatPhaseOnSample("2024-02-14.pzd");
  const CalcState& s = state();
  EXPECT_NEAR(s.injectant_heating, 68.53525759028476, 1e-9 * 68.53525759028476);
  EXPECT_NEAR(s.tuyere_heat_available, 1125.0316051656575, 1e-9 * 1125.0316051656575);
}

// The same sample blows 10000 m3/h of oxygen into 196000 m3/h of dry blast: its blast_o2_pct
// (24.6 %) is the oxygen share of both together, so the carbon burnt at the tuyeres and the
// carbon of the top gas's nitrogen are taken of both together too, not of the dry blast alone
// (which gave 283.5 and 351.8 kg/t). Figures of reference_furnace_balance.py.
TEST(ComputeTuyereHeat, OxygenEnrichmentCountsTheAddedOxygenInBothCarbonTerms) {
  RunHeatPhaseOnSample("2024-02-14.pzd");
  const CalcState& s = state();
  EXPECT_NEAR(s.blast_o2_pct, 24.625361006412454, 1e-12 * 24.6);
  EXPECT_NEAR(s.tuyere_carbon_per_t, 296.74743672566444, 1e-9 * 296.7);
  EXPECT_NEAR(s.gasified_carbon, 368.7036803778638, 1e-9 * 368.7);
  EXPECT_NEAR(s.reduction_carbon, 71.95624365219936, 1e-9 * 72.0);
  EXPECT_NEAR(s.flame_temp, 2118.2309237196914, 1.0);
}

// Without added oxygen or air the factor is exactly 1: both carbon terms keep every bit of
// their values from before the factor was there (those below, of the reference sample).
TEST(ComputeTuyereHeat, WithoutAddedOxygenOrAirTheCarbonTermsKeepEveryBit) {
  RunHeatPhaseOnSample("2023-11-05.pzd");
  const CalcState& s = state();
  ASSERT_EQ(s.data_lines[275], 0.0);
  ASSERT_EQ(s.data_lines[276], 0.0);
  EXPECT_EQ(s.tuyere_carbon_per_t, 269.5500544340509);
  EXPECT_EQ(s.gasified_carbon, 377.9133230045498);
  EXPECT_EQ(s.reduction_carbon, 108.36326857049892);
}

// Added air has the blast's 21 % of oxygen: blast_o2_pct stays 21 and the carbon burnt by it
// grows with the whole volume blown, (dry blast + air) / dry blast.
TEST(ComputeTuyereHeat, AddedAirBurnsCarbonInProportionToItsVolume) {
  RunHeatPhaseOnHotBlastFurnace();
  const double dry_blast = state().dry_blast_min * 60.0;  // m3/h
  const double burnt_without = state().tuyere_carbon_per_t - state().coke_water_carbon;
  const double gasified_without = state().gasified_carbon + state().carbonate_carbon;
  RunHeatPhaseOnHotBlastFurnace([] { Line(276) = 20000.0; });
  const CalcState& s = state();
  const double enrichment = (dry_blast + 20000.0) / dry_blast;
  EXPECT_NEAR(s.blast_o2_pct, 21.0, 1e-12);
  EXPECT_NEAR(s.tuyere_carbon_per_t - s.coke_water_carbon, enrichment * burnt_without,
              1e-12 * burnt_without);
  EXPECT_NEAR(s.gasified_carbon + s.carbonate_carbon, enrichment * gasified_without,
              1e-12 * gasified_without);
}

}  // namespace
}  // namespace cz
