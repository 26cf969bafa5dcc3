// Tuyere gas, carbon and heat terms, flame temperatures: the gas blown in through the tuyeres
// and the heat one kilogram of carbon burnt there brings, the heat contents of the gas
// components at each probe point's temperature, the carbon gasified per tonne of hot metal at
// the tuyeres and outside them, the heat terms of the tuyere zone, an empirical flame
// temperature and the flame temperature that closes the tuyere heat balance.
//
// Molar heat capacities are those of balance/heat_capacity.h; the tuyere heat and the
// moisture terms take that of water vapour without its last term.
// Gas volumes are m3 at normal conditions, 22.4 m3 per kmol.
#include <cstddef>
#include <optional>

#include "balance/balance_stage.h"
#include "balance/flame_temperature_search.h"
#include "balance/heat_capacity.h"
#include "balance/injectant_heating.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// Step 1: the gas blown in through the tuyeres (m3/h): dry blast, blast water as vapour,
// gas 1, carrier gas, gas 2 and the nitrogen and oxygen of the coal; its O2 and N2 shares with
// the added air and oxygen; the gas and its nitrogen per kg of carbon burnt to CO (93.35 m3 of
// O2 per 100 kg C = 11.2 / 12 x 100); the nitrogen of the dry blast alone.
void ComputeTuyereGas(CalcState& s) {
  const long double dry_blast = s.dry_blast_min * 60.0L;             // m3/h
  const long double vapour = s.blast_water * 60.0L * 22.4L / 18.0L;  // m3/h
  const long double gas1 =
      (Line(s, kGas1N2_294) + Line(s, kGas1O2_293)) * Line(s, kGas1Flow_290) / 100.0L;
  const long double carrier =
      (Line(s, kCarrierGasN2_271) + Line(s, kCarrierGasO2_270)) * s.carrier_gas_flow / 100.0L;
  const long double gas2 =
      (Line(s, kGas2N2_297) + Line(s, kGas2O2_298) + Line(s, kGas2Co_295) + Line(s, kGas2Co2_299)) *
      Line(s, kGas2Flow_291) / 100.0L;
  const long double coal =
      (22.4L * Line(s, kCoalNitrogen_254) / 28.0L + 22.4L * Line(s, kCoalOxygen_255) / 32.0L) *
      Line(s, kCoalInjected_249) / 100.0L;
  const long double g = dry_blast + vapour + gas1 + carrier + gas2 + coal;  // m3/h
  const long double g_all =
      g + Line(s, kAdditionalAir_276) + Line(s, kAddedOxygen_275);  // with added air and oxygen

  // O2 (m3/h) of the dry blast, the added air and oxygen, the blast water, gas 1, the carrier
  // gas, gas 2 (its CO counts half) and the coal.
  const long double o2 =
      s.dry_blast_min * 60.0L * Line(s, kBlastOxygenPct_179) / 100.0L + s.added_o2_m3 * 60.0L +
      (static_cast<long double>(s.blast_water) - s.blast_water_h2) * 22.4L / 32.0L * 60.0L +
      Line(s, kGas1Flow_290) * Line(s, kGas1O2_293) / 100.0L +
      s.carrier_gas_flow * Line(s, kCarrierGasO2_270) / 100.0L +
      (Line(s, kGas2Co_295) / 2.0L + Line(s, kGas2O2_298)) * Line(s, kGas2Flow_291) / 100.0L +
      Line(s, kCoalInjected_249) * Line(s, kCoalOxygen_255) / 100.0L * 22.4L / 32.0L;
  s.tuyere_o2_pct = Checked(o2 * 100.0L / g_all);

  // N2 (m3/h) of the dry blast, the added air, gas 1, the carrier gas, gas 2 and the coal.
  const long double n2 =
      (100.0L - Line(s, kBlastOxygenPct_179)) * s.dry_blast_min * 60.0L / 100.0L +
      0.79L * Line(s, kAdditionalAir_276) + Line(s, kGas1Flow_290) * Line(s, kGas1N2_294) / 100.0L +
      s.carrier_gas_flow * Line(s, kCarrierGasN2_271) / 100.0L +
      Line(s, kGas2Flow_291) * Line(s, kGas2N2_297) / 100.0L +
      Line(s, kCoalInjected_249) * Line(s, kCoalNitrogen_254) / 100.0L * 22.4L / 28.0L;
  s.tuyere_n2_pct = Checked(n2 * 100.0L / g_all);

  s.tuyere_gas_per_c = Checked(93.35L / s.tuyere_o2_pct);
  s.tuyere_n2_per_c =
      Checked(s.tuyere_gas_per_c * static_cast<long double>(s.tuyere_n2_pct) / 100.0L);
  s.blast_n2_pct = Checked((100.0L - Line(s, kBlastOxygenPct_179)) * s.dry_blast_min * 60.0L / g);
  s.blast_n2_per_c =
      Checked(s.tuyere_gas_per_c * static_cast<long double>(s.blast_n2_pct) / 100.0L);
}

// Step 2: heat of burning 1 kg of carbon to CO (2467 kcal) and the sensible heat at blast
// temperature of the tuyere gas that goes with it (kcal/kg C): its nitrogen, the blast oxygen
// X that goes with the blast nitrogen, and the rest counted as water vapour.
void ComputeTuyereHeatPerCarbon(CalcState& s) {
  const long double tb = s.blast_temp_k;
  const long double x = s.blast_n2_per_c * Line(s, kBlastOxygenPct_179) /
                        (100.0L - Line(s, kBlastOxygenPct_179));  // m3/kg C
  const long double cp_n2 = MolarHeatCapacityN2(tb);              // kcal/(kmol K)
  const long double cp_o2 = MolarHeatCapacityO2(tb);              // kcal/(kmol K)
  const long double cp_h2o = 7.3L + 0.00245L * tb;                // kcal/(kmol K)
  const long double rest = static_cast<long double>(s.tuyere_gas_per_c) - s.tuyere_n2_per_c - x;
  s.tuyere_heat = Checked(2467.0L + Line(s, kHotBlastTemp_181) / 22.4L *
                                        (cp_n2 * s.tuyere_n2_per_c + cp_o2 * x + cp_h2o * rest));
}

// Step 3: heat contents of CO, CO2, H2, N2 (kcal/m3) and H2O (kcal/kg) at each probe point's
// temperature t: the heat capacity at T = t + 273 K times t.
void ComputePointHeatContents(CalcState& s) {
  for (std::size_t p = 1; p <= 8; ++p) {
    const long double t = s.probe_temp[p];  // degC
    const long double k = t + 273.0L;       // K
    s.h_co[p] = Checked(MolarHeatCapacityCo(k) * t / 22.4L);
    s.h_co2[p] = Checked(MolarHeatCapacityCo2(k) * t / 22.4L);
    s.h_h2[p] = Checked(MolarHeatCapacityH2(k) * t / 22.4L);
    s.h_h2o[p] = Checked(MolarHeatCapacityH2O(k) * t / 18.0L);
    s.h_n2[p] = Checked(MolarHeatCapacityN2(k) * t / 22.4L);
  }
}

// Step 4: the empirical flame temperature (degC): blast temperature, oxygen enrichment, blast
// moisture (g/m3) and coal rate (kg per 1000 m3 of blast).
void ComputeFlameTempFormula(CalcState& s) {
  s.flame_temp_formula =
      Checked(0.7L * Line(s, kHotBlastTemp_181) + 1545.0L +
              (Line(s, kBlastOxygenPct_179) - 21.0L) * 50.0L - 5.5L * s.blast_moisture -
              1.82L * Line(s, kCoalInjected_249) * 1000.0L / Line(s, kHotBlastMeasured_178));
}

// Step 5: heat (Mcal/t) to bring the coal and its carrier gas from line 272 (K) to the blast
// temperature, per kmol of each component the integral of its heat capacity.
void ComputeInjectantHeating(CalcState& s) {
  const HeatingRange range = HeatingRangeOf(Line(s, kInjectantTempK_272), s.blast_temp_k);
  // kcal/kmol
  const long double carbon = CarbonHeating(range);
  const long double water = WaterHeating(range);
  const long double hydrogen = HydrogenHeating(range);
  const long double nitrogen = NitrogenHeating(range);
  const long double oxygen = OxygenHeating(range);

  const long double blast_thousands =
      0.001L * Line(s, kHotBlastMeasured_178);  // 1000 m3/h of hot blast
  // kcal per 1000 m3 of blast: kmol per kg of coal of each component times the coal (kg/h).
  const long double coal_part = (carbon * s.coal_c_dry / 100.0L / 12.0L +
                                 water * Line(s, kCoalMoisture_250) / 100.0L / 18.0L +
                                 hydrogen * Line(s, kCoalHydrogen_253) / 100.0L / 2.0L +
                                 nitrogen * Line(s, kCoalNitrogen_254) / 100.0L / 28.0L +
                                 oxygen * Line(s, kCoalOxygen_255) / 100.0L / 32.0L) *
                                Line(s, kCoalInjected_249) / blast_thousands;
  // kcal per 1000 m3 of blast: kmol per m3 of carrier gas times the carrier gas (m3/h).
  const long double carrier_part = (nitrogen * Line(s, kCarrierGasN2_271) / 100.0L / 22.4L +
                                    oxygen * Line(s, kCarrierGasO2_270) / 100.0L / 22.4L) *
                                   s.carrier_gas_flow / blast_thousands;
  s.injectant_heating = Checked((coal_part + carrier_part) * Line(s, kHotBlastMeasured_178) *
                                0.001L * 0.001L / (s.hot_metal_rate * 60.0L));
}

// Step 6, bosh gas (m3/t): the gas formed at the tuyeres per tonne of hot metal. Each m3 of
// blast O2 gives 2 m3 of CO (121 m3 of gas per 100 m3 of air, 1.21 per m3 of added air), each
// m3 of added oxygen 2 m3 of CO, each kg of blast water 2 x 22.4/18 m3 of H2 and CO
// (4 x 0.6222222222222222, 0.6222... = 11.2/18); the injected gases, the coal and the carrier
// gas bring their H2, N2 and CO.
void ComputeBoshGas(CalcState& s) {
  const long double r = s.hot_metal_rate;   // t/min
  const long double dbm = s.dry_blast_min;  // m3/min
  const long double blast = dbm / r * (100.0L + Line(s, kBlastOxygenPct_179)) / 100.0L;
  const long double added_air = Line(s, kAdditionalAir_276) / r / 60.0L * 1.21L;
  const long double added_o2 = Line(s, kAddedOxygen_275) / 60.0L / r * 2.0L;
  const long double water = 4.0L * s.blast_moisture * 0.001L * 0.6222222222222222L * dbm / r;
  const long double gas1_h2 = s.gas1_flow / r * Line(s, kGas1Ch4_292) / 100.0L * 2.0L;
  const long double gas1_rest =
      s.gas1_flow / r * (2.0L * Line(s, kGas1O2_293) + Line(s, kGas1N2_294)) / 100.0L;
  const long double gas2 =
      Line(s, kGas2Flow_291) / 60.0L / 100.0L / r *
      (2.0L * Line(s, kGas2Co2_299) + Line(s, kGas2Co_295) + Line(s, kGas2H2_296) +
       Line(s, kGas2N2_297) + 2.0L * Line(s, kGas2Ch4_300) + 2.0L * Line(s, kGas2O2_298));
  const long double coal =
      Line(s, kCoalInjected_249) / 60.0L / 100.0L / r *
      (22.4L * Line(s, kCoalHydrogen_253) / 2.0L + 22.4L * Line(s, kCoalNitrogen_254) / 28.0L +
       2.0L * 22.4L * Line(s, kCoalOxygen_255) / 32.0L);
  const long double carrier = s.carrier_gas_flow / 60.0L / r *
                              (2.0L * Line(s, kCarrierGasO2_270) + Line(s, kCarrierGasN2_271)) /
                              100.0L;
  s.bosh_gas =
      Checked(blast + added_air + added_o2 + water + gas1_h2 + gas1_rest + gas2 + coal + carrier);
}

// Step 6, carbon per tonne of hot metal (kg/t): burnt at the tuyeres by the blast oxygen and by
// the oxygen of the coke and the blast water; of the flux carbonates; leaving with the top gas
// (from the blast nitrogen and the top gas's (CO + CO2) / N2); and gasified outside the
// tuyeres.
void ComputeCarbonPerTonne(CalcState& s) {
  const long double r = s.hot_metal_rate;  // t/min
  s.coke_water_oxygen = Checked((s.coke_o2 * 32.0L / 22.4L + s.blast_water_oxygen) / r);
  s.coke_water_carbon = Checked(s.coke_water_oxygen * 12.0L / 16.0L);
  s.hot_metal_per_blast = Checked(r / (0.001L * s.dry_blast_min));
  s.blast_o2_pct = Checked(
      (0.21L * s.dry_blast_min * 60.0L + Line(s, kAddedOxygen_275) +
       0.21L * Line(s, kAdditionalAir_276)) *
      100.0L / (s.dry_blast_min * 60.0L + Line(s, kAddedOxygen_275) + Line(s, kAdditionalAir_276)));
  // blast_o2_pct is a share of the dry blast together with the added oxygen and air, so both
  // carbon terms below take it of that whole volume: E m3 per m3 of dry blast, exactly 1 when
  // nothing is added (and then every bit of both terms is as without it).
  const long double enrichment =
      (s.dry_blast_min * 60.0L + Line(s, kAddedOxygen_275) + Line(s, kAdditionalAir_276)) /
      (s.dry_blast_min * 60.0L);
  // 12 kg C per 11.2 m3 of O2 (burnt to CO).
  s.tuyere_carbon_per_t = Checked(1000.0L * enrichment * s.blast_o2_pct / 100.0L * 12.0L / 11.2L /
                                      s.hot_metal_per_blast +
                                  s.coke_water_carbon);
  s.carbonate_carbon = Checked(s.carbonate_co2 / (0.001L * s.hot_metal_per_charge) * 12.0L / 44.0L);
  // Carbon of the top gas from its nitrogen: the blast N2 per tonne times (CO + CO2) / N2.
  const long double top_co_co2 = static_cast<long double>(s.top_co_pct) + s.top_co2_pct;  // %
  s.gasified_carbon = Checked(enrichment * (100.0L - s.blast_o2_pct) * 1000.0L / 100.0L * 12.0L /
                                  22.4L / s.hot_metal_per_blast * top_co_co2 / s.top_n2_pct -
                              s.carbonate_carbon);
  s.reduction_carbon = Checked(static_cast<long double>(s.gasified_carbon) - s.tuyere_carbon_per_t);
}

// Step 7: heat terms of the tuyere zone (Mcal/t), the blast water still in kg/min and the
// hot-metal carbon in kg/t. 594 kcal/kg is the heat of vaporisation of water and 2.16 Mcal
// per kg of blast water the decomposition term; 0.8 Mcal per m3 of CH4 is its cracking heat.
void ComputeHeatTerms(CalcState& s) {
  const long double r = s.hot_metal_rate;  // t/min
  const long double tb = s.blast_temp_k;   // K

  // Blast water less the coal moisture and the humidity of the added air, kg/min.
  const long double steam =
      s.blast_water - Line(s, kCoalInjected_249) * Line(s, kCoalMoisture_250) / 100.0L / 60.0L -
      0.001L * Line(s, kAirHumidity_182) * Line(s, kAdditionalAir_276) / 60.0L;
  s.blast_water_heat = Checked(
      ((7.3L + 0.00245L * tb) * Line(s, kHotBlastTemp_181) / 18.0L + 594.0L) * steam * 0.001L / r);

  const long double top_k = Line(s, kTopGasTemp_248) + 273.0L;  // measured top-gas temperature, K
  s.moisture_heat_cost =
      Checked(((7.3L + 0.00245L * top_k) * 0.001L * Line(s, kTopGasTemp_248) / 18.0L + 2.16L) *
              s.blast_water / r);
  s.injectant_heat_cost = Checked((Line(s, kGas1Flow_290) * Line(s, kGas1Ch4_292) +
                                   Line(s, kGas2Flow_291) * Line(s, kGas2Ch4_300)) *
                                  0.8L / 100.0L / r / 60.0L);

  // Heat of the carbon burnt at the tuyeres: kg C per minute over t per minute, times kcal/kg C.
  const long double tuyere_zone = 0.001L * Line(s, kHotBlastMeasured_178) * s.tuyere_carbon /
                                  60.0L / r * s.tuyere_heat * 0.001L;
  s.tuyere_heat_available = Checked(tuyere_zone - s.injectant_heat_cost - s.moisture_heat_cost -
                                    s.injectant_heating + s.blast_water_heat);

  // Coke rate (kg/t) less the coke of the dust carbon and of the carbon that the hot metal
  // takes and that is gasified outside the tuyeres, times the coke's heat term.
  const long double hmpc = s.hot_metal_per_charge;  // kg/charge
  const long double coke_c = s.coke_c;              // %
  const long double coke_rate =
      (Line(s, kCokeMass_159) + Line(s, kCokeNut1Mass_127) + Line(s, kCokeNut2Mass_143)) / hmpc /
      0.001L;
  const long double dust_coke = s.dust_carbon / (0.001L * hmpc * coke_c / 100.0L);
  const long double carbon_coke =
      (static_cast<long double>(s.hm_carbon) + s.reduction_carbon) * 100.0L / coke_c;
  s.coke_heat_term = Checked((coke_rate - dust_coke - carbon_coke) *
                             (0.585L * coke_c + 5.405L * Line(s, kCokeMoisture_161)) / 100.0L);
}

// Step 8: nitrogen and hydrogen of the bosh gas (m3/t) from the inputs in kg per 1000 m3 of
// blast, turned into volumes (22.4 m3 per kmol: 28 kg of N2, 2 kg of H2), the remainder CO, and
// their shares (%). The flame temperature's heat capacities are per m3 and need volume shares.
void ComputeBoshShares(CalcState& s) {
  const long double r = s.hot_metal_rate;  // t/min
  s.bosh_n2 =
      Checked(0.001L * Line(s, kHotBlastMeasured_178) * s.n2_input / 60.0L / r * 22.4L / 28.0L);
  s.bosh_h2 =
      Checked(0.001L * Line(s, kHotBlastMeasured_178) * s.h2_input / 60.0L / r * 22.4L / 2.0L);
  s.bosh_co = Checked(static_cast<long double>(s.bosh_gas) - s.bosh_n2 - s.bosh_h2);
  s.bosh_h2_pct = Checked(static_cast<long double>(s.bosh_h2) / s.bosh_gas * 100.0L);
  s.bosh_n2_pct = Checked(static_cast<long double>(s.bosh_n2) / s.bosh_gas * 100.0L);
  s.bosh_co_pct = Checked(static_cast<long double>(s.bosh_co) / s.bosh_gas * 100.0L);
}

// Step 9: the flame temperature that closes the tuyere heat balance. The heat content of the
// bosh gas V at T (its N2, H2, CO shares n, h, c) equals the heat Q of the tuyere zone; both
// sides are multiplied by (T + 273)^2, so Q enters as 1000 Q (T^2 + 546 T + 74529). When the
// balance has no root between 1000 and 25000 degC, flame_temp keeps the value it had.
void ComputeFlameTemp(CalcState& s) {
  const long double n = s.bosh_n2_pct / 100.0L;
  const long double h = s.bosh_h2_pct / 100.0L;
  const long double c = s.bosh_co_pct / 100.0L;
  const long double v = s.bosh_gas;  // m3/t
  const long double q =
      static_cast<long double>(s.tuyere_heat_available) + s.coke_heat_term;  // Mcal/t
  FlamePolynomial f;
  f.a4 = static_cast<float>((4.01785L * n + 3.48214L * h + 4.375L * c) * 0.00001L * v);
  f.a3 = static_cast<float>((3378.16461L * n + 3195.90184L * h + 3385.1875L * c) * 0.0001L * v);
  f.a2 = static_cast<float>((17546.43974L * n + 16671.06283L * h + 17528.81813L * c) * 0.01L * v -
                            1000.0L * q);
  f.a1 = static_cast<float>((24077.86028L * n + 22973.46969L * h + 23973.47315L * c) * v -
                            546.0L * 1000.0L * q);
  f.a0 = static_cast<float>(74529.0L * 1000.0L * q);
  CheckFloatingPoint();  // a coefficient beyond single precision fails here
  const std::optional<float> root = SearchFlameTemperature(f);
  if (root) s.flame_temp = Checked(*root);
}

// Step 10: the values the probe-point balances take per 1000 m3 of blast and per kg of hot
// metal: the carbon of the injected gases and coal, the blast water, the hot-metal carbon.
void RescaleForPointBalances(CalcState& s) {
  const long double blast_thousands =
      0.001L * Line(s, kHotBlastMeasured_178);  // 1000 m3/h of hot blast
  // kg C per hour: CH4 of gas 1; coal; CO2, CO and CH4 of gas 2 (12 kg per 22.4 m3).
  const long double gas1 = Line(s, kGas1Flow_290) * Line(s, kGas1Ch4_292) * 12.0L / 22.4L;
  const long double coal = Line(s, kCoalInjected_249) * s.coal_c_dry;
  const long double gas2 = (Line(s, kGas2Co2_299) + Line(s, kGas2Co_295) + Line(s, kGas2Ch4_300)) *
                           Line(s, kGas2Flow_291) * 12.0L / 22.4L;
  s.injectant_carbon = Checked((gas1 + coal + gas2) / 100.0L / blast_thousands);
  s.blast_water = Checked(s.blast_water * 60.0L / blast_thousands);  // kg per 1000 m3
  s.hm_carbon = Checked(Line(s, kHotMetalC_188) / 100.0L);           // kg/kg hot metal
}

}  // namespace

void ComputeTuyereHeat() {
  CalcState& s = state();
  s.blast_temp_k = Checked(Line(s, kHotBlastTemp_181) + 273.0L);
  ComputeTuyereGas(s);
  ComputeTuyereHeatPerCarbon(s);
  ComputePointHeatContents(s);
  ComputeFlameTempFormula(s);
  ComputeInjectantHeating(s);
  ComputeBoshGas(s);
  ComputeCarbonPerTonne(s);
  ComputeHeatTerms(s);
  ComputeBoshShares(s);
  ComputeFlameTemp(s);
  RescaleForPointBalances(s);
}

}  // namespace cz
