// Blast, injectants and top-gas balance: the blast and the injected coal and gases as flows of
// oxygen, nitrogen, hydrogen and carbon; a nitrogen balance for the top-gas volume; the top-gas
// analysis corrected for the nitrogen that enters above the burden; an oxygen balance for the
// hot-metal production rate; and the nitrogen, hydrogen, oxygen and carbon brought in per
// 1000 m3 of hot blast, the basis of the probe-point balances.
//
// Gas volumes are m3 at normal conditions (22.4 m3 per kmol); 0.79 and 0.21 are the N2 and O2
// shares of air; 18, 28, 32, 2 and 12 the molar masses of H2O, N2, O2, H2 and C.
#include <cstddef>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

constexpr std::size_t kTopGas = 9;  // element of the probe arrays that holds the top gas

// Step 3: the blast (line 178, m3/h) split into its dry part and its water vapour, with the
// water of the coal, of the blast steam and of the additional air; the oxygen of the blast and
// of the added air and oxygen; the coal carrier gas.
void ComputeBlast(CalcState& s) {
  s.humid_air_o2_pct = Checked((1.0L - 22.4L * Line(s, kAirHumidity_182) / 18.0L * 0.001L) * 21.0L);
  s.blast_equivalent =
      Checked((1.0L - Line(s, kBlastOxygenPct_179) * s.humid_air_o2_pct / 2100.0L) *
              Line(s, kHotBlastMeasured_178) / (1.0L - 0.01L * s.humid_air_o2_pct));
  s.dry_blast_h =
      Checked((1.0L - 0.001L * Line(s, kAirHumidity_182) * 22.4L / 18.0L) * s.blast_equivalent);
  s.blast_vapour_h = Checked(static_cast<long double>(s.blast_equivalent) - s.dry_blast_h);
  s.blast_min = Checked(Line(s, kHotBlastMeasured_178) / 60.0L);
  s.dry_blast_min = Checked(s.blast_min - s.blast_vapour_h / 60.0L);

  // g/m3: coal moisture over the blast, the blast moisture, the humidity of the added air.
  const long double coal_water = Line(s, kCoalInjected_249) * 1000.0L * Line(s, kCoalMoisture_250) /
                                 100.0L / Line(s, kHotBlastMeasured_178);
  const long double added_air_water = Line(s, kAirHumidity_182) * Line(s, kAdditionalAir_276) /
                                      (Line(s, kHotBlastMeasured_178) + 1.0L);
  s.blast_moisture = Checked(coal_water + Line(s, kBlastMoisture_180) + added_air_water);
  s.blast_water = Checked(s.dry_blast_min * s.blast_moisture * 0.001L);  // kg/min
  s.blast_o2 =
      Checked(s.dry_blast_min * Line(s, kBlastOxygenPct_179) / 100.0L * 32.0L / 22.4L);  // kg/min
  s.added_o2_m3 =
      Checked((0.21L * Line(s, kAdditionalAir_276) + Line(s, kAddedOxygen_275)) / 60.0L);
  s.added_o2_kg = Checked(s.added_o2_m3 * 32.0L / 22.4L);
  s.carrier_gas_flow =
      Checked(Line(s, kCarrierGasPerTonne_269) * Line(s, kCoalInjected_249) / 1000.0L);  // m3/h
}

// Step 4: the coke burnt at the tuyeres. Its carbon Cb (kg/min) is what the oxygen of the
// blast and of the added air and oxygen burns to CO, less the carbon that the CH4, CO2 and CO
// of the injected gases and the coal bring; the coke's nitrogen, hydrogen and oxygen (m3/min)
// go with it.
void ComputeCokeAtTuyeres(CalcState& s) {
  const long double blast_carbon =
      (static_cast<long double>(s.blast_o2) + s.added_o2_kg) * 12.0L / 16.0L;
  const long double gas1_carbon = s.gas1_flow * Line(s, kGas1Ch4_292) / 100.0L * 12.0L / 22.4L;
  const long double gas2_ch4_carbon =
      Line(s, kGas2Flow_291) / 60.0L * Line(s, kGas2Ch4_300) / 100.0L * 12.0L / 22.4L;
  const long double gas2_co_carbon =
      Line(s, kGas2Flow_291) / 60.0L * Line(s, kGas2Co_295) / 100.0L * 12.0L / 22.4L;
  const long double coal_carbon = Line(s, kCoalInjected_249) / 60.0L * s.coal_c_dry / 100.0L;
  const long double cb =
      blast_carbon - gas1_carbon - gas2_ch4_carbon - gas2_co_carbon - coal_carbon;  // kg/min
  s.coke_n2 =
      Checked(cb * 100.0L / s.coke_c_dry * Line(s, kCokeNitrogen_164) / 100.0L * 22.4L / 28.0L);
  s.coke_h2 =
      Checked(cb * 100.0L / s.coke_c_dry * Line(s, kCokeHydrogen_166) / 100.0L * 22.4L / 2.0L);
  s.coke_o2 =
      Checked(cb * 100.0L / s.coke_c_dry * Line(s, kCokeOxygen_165) / 100.0L * 22.4L / 32.0L);
}

// Step 5: the nitrogen balance. The nitrogen entering per minute (m3/min), that of line 183
// included, leaves at the measured N2 share of the top gas; the nitrogen of line 183 enters
// above the burden and is taken off the furnace's top gas again.
void ComputeTopGasFlow(CalcState& s) {
  const long double blast_n2 = s.dry_blast_h / 60.0L * 0.79L;
  const long double added_air_n2 = 0.79L * Line(s, kAdditionalAir_276) / 60.0L;
  const long double gas1_n2 = s.gas1_flow * Line(s, kGas1N2_294) / 100.0L;
  const long double extra_n2 = Line(s, kExtraTopGasN2_183) / 60.0L;
  const long double coal_n2 =
      Line(s, kCoalInjected_249) / 60.0L * Line(s, kCoalNitrogen_254) / 100.0L * 22.4L / 28.0L;
  const long double gas2_n2 = Line(s, kGas2Flow_291) / 60.0L * Line(s, kGas2N2_297) / 100.0L;
  const long double carrier_n2 = s.carrier_gas_flow / 60.0L * Line(s, kCarrierGasN2_271) / 100.0L;
  const long double nitrogen_in =
      blast_n2 + added_air_n2 + s.coke_n2 + gas1_n2 + extra_n2 + coal_n2 + gas2_n2 + carrier_n2;
  s.top_gas_flow =
      Checked(nitrogen_in / (s.top_n2_pct / 100.0L) - Line(s, kExtraTopGasN2_183) / 60.0L);
}

// Step 6: the measured gas holds the furnace's top gas and the nitrogen of line 183; the
// furnace's CO, CO2 and H2 shares are higher by F = (extra + top gas) / top gas.
void CorrectTopGasAnalysis(CalcState& s) {
  const long double f = (Line(s, kExtraTopGasN2_183) / 60.0L + s.top_gas_flow) / s.top_gas_flow;
  s.top_co2_pct = Checked(f * Line(s, kTopGasCo2_230));
  s.top_co_pct = Checked(f * Line(s, kTopGasCo_221));
  s.top_h2_pct = Checked(f * Line(s, kTopGasH2_239));
  s.top_n2_pct = Checked(100.0L - s.top_co2_pct - s.top_co_pct - s.top_h2_pct);
  s.probe_co[kTopGas] = s.top_co_pct;
  s.probe_co2[kTopGas] = s.top_co2_pct;
  s.probe_h2[kTopGas] = s.top_h2_pct;
  s.probe_n2[kTopGas] = s.top_n2_pct;
}

// Step 7: CO, CO2 and H2 leaving with the top gas (m3/min) and the oxygen of the CO and CO2
// (kg/min: 16 and 32 kg per 22.4 m3).
void ComputeTopGasFlows(CalcState& s) {
  s.top_co_flow = Checked(s.top_gas_flow * static_cast<long double>(s.top_co_pct) / 100.0L);
  s.top_co2_flow = Checked(s.top_gas_flow * static_cast<long double>(s.top_co2_pct) / 100.0L);
  s.top_h2_flow = Checked(s.top_gas_flow * static_cast<long double>(s.top_h2_pct) / 100.0L);
  s.top_co_oxygen = Checked(s.top_co_flow * 16.0L / 22.4L);
  s.top_co2_oxygen = Checked(s.top_co2_flow * 32.0L / 22.4L);
}

// Step 8: the hydrogen brought in (kg/min) less the hydrogen leaving as H2 is water formed in
// the furnace (9 kg of water per kg of H2); with the CO and CO2 it takes oxygen out of the top.
void ComputeWaterFormed(CalcState& s) {
  s.gas1_h2 = Checked(s.gas1_flow * Line(s, kGas1Ch4_292) / 100.0L * 2.0L);
  s.blast_water_h2 = Checked(s.blast_water * 2.0L / 18.0L);
  const long double gas1_h = s.gas1_h2 * 2.0L / 22.4L;
  const long double gas2_h = (2.0L * Line(s, kGas2Ch4_300) + Line(s, kGas2H2_296)) *
                             Line(s, kGas2Flow_291) / 60.0L / 100.0L * 2.0L / 22.4L;
  const long double coal_h =
      Line(s, kCoalInjected_249) / 60.0L * Line(s, kCoalHydrogen_253) / 100.0L;
  const long double coke_h = s.coke_h2 * 2.0L / 22.4L;
  const long double top_h = s.top_h2_flow * 2.0L / 22.4L;
  s.water_formed = Checked(9.0L * (gas1_h + s.blast_water_h2 + gas2_h + coal_h + coke_h - top_h));
  s.water_oxygen = Checked(s.water_formed * 16.0L / 18.0L);
  s.top_gas_oxygen =
      Checked(static_cast<long double>(s.top_co_oxygen) + s.top_co2_oxygen + s.water_oxygen);
}

// Step 9: the oxygen brought in, kg/min: dry blast, added air and oxygen, blast water, the
// oxygen of gas 1 and gas 2 (the CO of gas 2 counts half), of the coal, of the coke and of the
// carrier gas.
void ComputeOxygenInput(CalcState& s) {
  s.blast_water_oxygen = Checked(static_cast<long double>(s.blast_water) - s.blast_water_h2);
  s.gas1_oxygen = Checked(s.gas1_flow * Line(s, kGas1O2_293) * 32.0L / 100.0L / 22.4L);
  s.gas2_oxygen =
      Checked((Line(s, kGas2Co_295) / 2.0L + Line(s, kGas2O2_298) + Line(s, kGas2Co2_299)) *
              Line(s, kGas2Flow_291) / 60.0L / 100.0L * 32.0L / 22.4L);
  s.coal_oxygen = Checked(Line(s, kCoalInjected_249) / 60.0L * Line(s, kCoalOxygen_255) / 100.0L);
  const long double coke_oxygen = s.coke_o2 * 32.0L / 22.4L;
  const long double carrier_oxygen =
      s.carrier_gas_flow / 60.0L * Line(s, kCarrierGasO2_270) / 100.0L * 32.0L / 22.4L;
  s.oxygen_input =
      Checked(static_cast<long double>(s.blast_o2) + s.added_o2_kg + s.blast_water_oxygen +
              s.gas1_oxygen + s.gas2_oxygen + s.coal_oxygen + coke_oxygen + carrier_oxygen);
}

// Step 11: nitrogen, hydrogen and oxygen (kg) brought in per 1000 m3 of hot blast, and the
// carbon that oxygen gasifies at the tuyeres (12 kg C per 16 kg O). From here on oxygen_input
// is per 1000 m3.
void ComputeInputsPerBlast(CalcState& s) {
  const long double blast_thousands =
      0.001L * Line(s, kHotBlastMeasured_178);  // thousands of m3 of hot blast per hour

  // m3/h of N2, then kg/h (28 kg per 22.4 m3), with the coal nitrogen in kg/h.
  const long double n2_volume =
      (100.0L - Line(s, kBlastOxygenPct_179)) * s.dry_blast_h / 100.0L +
      0.79L * Line(s, kAdditionalAir_276) + Line(s, kGas1Flow_290) * Line(s, kGas1N2_294) / 100.0L +
      Line(s, kGas2Flow_291) * Line(s, kGas2N2_297) / 100.0L +
      s.carrier_gas_flow * Line(s, kCarrierGasN2_271) / 100.0L + s.coke_n2 * 60.0L;
  s.n2_input = Checked((n2_volume * 28.0L / 22.4L +
                        Line(s, kCoalInjected_249) * Line(s, kCoalNitrogen_254) / 100.0L) /
                       blast_thousands);

  // m3/h of H2 (2 of each CH4), then kg/h (2 kg per 22.4 m3), with blast water and coal H2.
  const long double h2_volume =
      Line(s, kGas1Flow_290) * Line(s, kGas1Ch4_292) * 2.0L / 100.0L +
      (2.0L * Line(s, kGas2Ch4_300) + Line(s, kGas2H2_296)) * Line(s, kGas2Flow_291) / 100.0L +
      s.coke_h2 * 60.0L;
  s.h2_input = Checked((h2_volume * 2.0L / 22.4L + s.blast_water_h2 * 60.0L +
                        Line(s, kCoalInjected_249) * Line(s, kCoalHydrogen_253) / 100.0L) /
                       blast_thousands);

  s.oxygen_input = Checked(s.oxygen_input * 60.0L / blast_thousands);
  s.tuyere_carbon = Checked(s.oxygen_input * 12.0L / 16.0L);
}

}  // namespace

void ComputeGasBalance() {
  CalcState& s = state();
  s.top_n2_pct = Checked(100.0L - Line(s, kTopGasCo2_230) - Line(s, kTopGasCo_221) -
                         Line(s, kTopGasH2_239));  // measured
  s.gas1_flow = Checked(Line(s, kGas1Flow_290) / 60.0L);
  ComputeBlast(s);
  ComputeCokeAtTuyeres(s);
  ComputeTopGasFlow(s);
  CorrectTopGasAnalysis(s);
  ComputeTopGasFlows(s);
  ComputeWaterFormed(s);
  ComputeOxygenInput(s);
  // Step 10: kg of oxygen taken from the burden per minute over kg removed per tonne, t/min.
  s.hot_metal_rate =
      Checked((static_cast<long double>(s.top_gas_oxygen) - s.oxygen_input) / s.oxygen_removed);
  ComputeInputsPerBlast(s);
}

}  // namespace cz
