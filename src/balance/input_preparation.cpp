// Input preparation of the balance stage: the forced input values, the probe arrays, the Fe2O3
// of the iron-bearing materials, the coke-nut analyses and the softening and melting
// temperatures of the ferrous burden. Several input lines are changed in place; they stay so
// until the next file is loaded.
#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// Lines that are set whatever the file holds, and the coke analysis defaults.
void ForceInputValues(CalcState& s) {
  StoredLine(s, kFlueDustMass_198) = 200.0;  // flue dust per charge, kg/charge
  // Coke hydrogen, nitrogen, oxygen (%) when the file gives none.
  if (StoredLine(s, kCokeHydrogen_166) <= 0.0) StoredLine(s, kCokeHydrogen_166) = 0.2;
  if (StoredLine(s, kCokeNitrogen_164) <= 0.0) StoredLine(s, kCokeNitrogen_164) = 1.2;
  if (StoredLine(s, kCokeOxygen_165) <= 0.0) StoredLine(s, kCokeOxygen_165) = 0.5;
  if (StoredLine(s, kChargesPerHour_197) > 9.0)
    StoredLine(s, kChargesPerHour_197) = 8.0;  // charges per hour: 8, not 9
}

// CO, CO2, H2 (vol %) and temperature (degC) at probe points 1 to 8; the top gas 20 degC above
// its measured temperature.
void FillProbeArrays(CalcState& s) {
  for (int p = 1; p <= 8; ++p) {
    const auto i = static_cast<std::size_t>(p);
    s.probe_co[i] = StoredLine(s, kProbeCo_213 + p - 1);
    s.probe_co2[i] = StoredLine(s, kProbeCo2_222 + p - 1);
    s.probe_h2[i] = StoredLine(s, kProbeH2_231 + p - 1);
    s.probe_temp[i] = StoredLine(s, kProbeGasTemp_240 + p - 1);
  }
  s.top_gas_temp = Checked(StoredLine(s, kTopGasTemp_248) + 20.0L);
  s.probe_temp[9] = s.top_gas_temp;
}

// Fe2O3 (%) of each iron-bearing material: the iron not bound in FeO (56/72 of FeO is Fe),
// as Fe2O3 (160 kg of Fe2O3 hold 112 kg of Fe).
void ComputeFe2O3(CalcState& s) {
  // Fe lines of sinter 1, sinter 2, supplements 1 to 4, fluxes 1 and 2, flue dust and coal
  // ash; the FeO line follows each.
  constexpr int kFeLine[10] = {kSinter1Mass_1 + kBlockFe,
                               kSinter2Mass_16 + kBlockFe,
                               kSupplement1Mass_31 + kBlockFe,
                               kSupplement2Mass_47 + kBlockFe,
                               kSupplement3Mass_63 + kBlockFe,
                               kSupplement4Mass_79 + kBlockFe,
                               kFlux1Mass_95 + kBlockFe,
                               kFlux2Mass_111 + kBlockFe,
                               kFlueDustFe_199,
                               kCoalAshFe_256};
  for (std::size_t m = 1; m <= 10; ++m) {
    const long double fe = StoredLine(s, kFeLine[m - 1]);       // %
    const long double feo = StoredLine(s, kFeLine[m - 1] + 1);  // %
    s.fe2o3_pct[m] = Checked((fe - feo * 56.0L / 72.0L) * 160.0L / 112.0L);
  }
}

// All iron of the coke ash and of the two coke nuts counted as FeO (72 kg of FeO per 56 kg of
// Fe); the coke analysis taken for both nuts.
void PrepareCokeAnalyses(CalcState& s) {
  s.coke_ash_feo_pct = Checked(StoredLine(s, kCokeAshFe_167) * 72.0L / 56.0L);
  StoredLine(s, kCokeNut1FeO_129) = Checked(StoredLine(s, kCokeNut1Fe_128) * 72.0L / 56.0L);
  StoredLine(s, kCokeNut2FeO_145) = Checked(StoredLine(s, kCokeNut2Fe_144) * 72.0L / 56.0L);
  // Ash, volatile matter, hydrogen, nitrogen, oxygen of the coke, in the nuts' order.
  constexpr int kCokeLine[5] = {kCokeAsh_160, kCokeVolatile_162, kCokeHydrogen_166,
                                kCokeNitrogen_164, kCokeOxygen_165};
  for (int j = 0; j < 5; ++j) {
    StoredLine(s, kCokeNut1Ash_280 + j) = StoredLine(s, kCokeLine[j]);  // coke nut 1
    StoredLine(s, kCokeNut2Ash_285 + j) = StoredLine(s, kCokeLine[j]);  // coke nut 2
  }
}

// Softening and melting temperature (degC) of the material whose block starts at `first`,
// stored as candidate n. The basicity CaO/SiO2 is not guarded: SiO2 = 0 fails the run.
void ComputeCandidate(CalcState& s, std::size_t n, int first) {
  const long double feo = StoredLine(s, first + kBlockFeO);    // %
  const long double cao = StoredLine(s, first + kBlockCaO);    // %
  const long double sio2 = StoredLine(s, first + kBlockSiO2);  // %
  s.softening_temp_candidates[n] = Checked(6.45L * cao / sio2 + 1094.5L - 0.62L * feo);
  s.melting_temp_candidates[n] = Checked(84.5L * cao / sio2 + 1275.0L - 18.7L * feo);
}

// Candidates 1 to 3 from the charged ferrous materials; candidate 3 keeps its value when
// neither supplement is charged.
void ComputeCandidates(CalcState& s) {
  ComputeCandidate(s, 1, StoredLine(s, kSinter1Mass_1) == 0.0 ? kSinter2Mass_16 : kSinter1Mass_1);
  ComputeCandidate(s, 2,
                   StoredLine(s, kSinter2Mass_16) == 0.0 ? kSupplement1Mass_31 : kSinter2Mass_16);
  if (StoredLine(s, kSupplement1Mass_31) != 0.0) {
    ComputeCandidate(s, 3, kSupplement1Mass_31);
  } else if (StoredLine(s, kSupplement2Mass_47) != 0.0) {
    ComputeCandidate(s, 3, kSupplement2Mass_47);
  }
}

// The burden's softening temperature is the lowest candidate, its melting temperature the
// highest: candidates 1 and 2, and candidate 3 too from 2000 kg/charge of supplement 1 on. On
// equal values the earlier candidate stands.
void ChooseBurdenTemperatures(CalcState& s) {
  const std::size_t count = StoredLine(s, kSupplement1Mass_31) < 2000.0 ? 2 : 3;
  double softening = s.softening_temp_candidates[1];
  double melting = s.melting_temp_candidates[1];
  for (std::size_t n = 2; n <= count; ++n) {
    if (s.softening_temp_candidates[n] < softening) softening = s.softening_temp_candidates[n];
    if (s.melting_temp_candidates[n] > melting) melting = s.melting_temp_candidates[n];
  }
  s.softening_temp = softening;
  s.melting_temp = melting;
}

// N2 (vol %) at each probe point: what CO, CO2 and H2 leave of 100.
void ComputeProbeNitrogen(CalcState& s) {
  for (std::size_t p = 1; p <= 8; ++p) {
    s.probe_n2[p] = Checked(
        100.0L - (static_cast<long double>(s.probe_co[p]) + s.probe_co2[p] + s.probe_h2[p]));
  }
}

}  // namespace

void PrepareInputs() {
  CalcState& s = state();
  ForceInputValues(s);
  FillProbeArrays(s);
  ComputeFe2O3(s);
  PrepareCokeAnalyses(s);
  StoredLine(s, kBlastOxygenPct_179) = 21.0;  // oxygen content of the blast, %
  ComputeCandidates(s);
  ChooseBurdenTemperatures(s);
  ComputeProbeNitrogen(s);
}

}  // namespace cz
