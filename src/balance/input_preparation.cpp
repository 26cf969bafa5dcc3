// Input preparation of the balance stage: the forced input values, the probe arrays, the Fe2O3
// of the iron-bearing materials, the coke-nut analyses and the softening and melting
// temperatures of the ferrous burden. Several input lines are changed in place; they stay so
// until the next file is loaded.
#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// Line k of the data file.
double& Line(CalcState& s, int k) { return s.data_lines[static_cast<std::size_t>(k)]; }

// Lines that are set whatever the file holds, and the coke analysis defaults.
void ForceInputValues(CalcState& s) {
  Line(s, 198) = 200.0;  // flue dust per charge, kg/charge
  // Coke hydrogen, nitrogen, oxygen (%) when the file gives none.
  if (Line(s, 166) <= 0.0) Line(s, 166) = 0.2;
  if (Line(s, 164) <= 0.0) Line(s, 164) = 1.2;
  if (Line(s, 165) <= 0.0) Line(s, 165) = 0.5;
  if (Line(s, 197) > 9.0) Line(s, 197) = 8.0;  // charges per hour: 8, not 9
}

// CO, CO2, H2 (vol %) and temperature (degC) at probe points 1 to 8; the top gas 20 degC above
// its measured temperature.
void FillProbeArrays(CalcState& s) {
  for (int p = 1; p <= 8; ++p) {
    const auto i = static_cast<std::size_t>(p);
    s.probe_co[i] = Line(s, 212 + p);
    s.probe_co2[i] = Line(s, 221 + p);
    s.probe_h2[i] = Line(s, 230 + p);
    s.probe_temp[i] = Line(s, 239 + p);
  }
  s.top_gas_temp = Checked(Line(s, 248) + 20.0L);
  s.probe_temp[9] = s.top_gas_temp;
}

// Fe2O3 (%) of each iron-bearing material: the iron not bound in FeO (56/72 of FeO is Fe),
// as Fe2O3 (160 kg of Fe2O3 hold 112 kg of Fe).
void ComputeFe2O3(CalcState& s) {
  // (Fe, FeO) lines of sinter 1, sinter 2, supplements 1 to 4, fluxes 1 and 2, flue dust and
  // coal ash.
  constexpr int kFeLine[10] = {2, 17, 32, 48, 64, 80, 96, 112, 199, 256};
  for (std::size_t m = 1; m <= 10; ++m) {
    const long double fe = Line(s, kFeLine[m - 1]);       // %
    const long double feo = Line(s, kFeLine[m - 1] + 1);  // %
    s.fe2o3_pct[m] = Checked((fe - feo * 56.0L / 72.0L) * 160.0L / 112.0L);
  }
}

// All iron of the coke ash and of the two coke nuts counted as FeO (72 kg of FeO per 56 kg of
// Fe); the coke analysis taken for both nuts.
void PrepareCokeAnalyses(CalcState& s) {
  s.coke_ash_feo_pct = Checked(Line(s, 167) * 72.0L / 56.0L);
  Line(s, 129) = Checked(Line(s, 128) * 72.0L / 56.0L);
  Line(s, 145) = Checked(Line(s, 144) * 72.0L / 56.0L);
  // Ash, volatile matter, hydrogen, nitrogen, oxygen of the coke, in the nuts' order.
  constexpr int kCokeLine[5] = {160, 162, 166, 164, 165};
  for (int j = 0; j < 5; ++j) {
    Line(s, 280 + j) = Line(s, kCokeLine[j]);  // coke nut 1
    Line(s, 285 + j) = Line(s, kCokeLine[j]);  // coke nut 2
  }
}

// First line of a material block: CaO is at +3, SiO2 at +5, FeO at +2.
constexpr int kSinter1 = 1, kSinter2 = 16, kSupplement1 = 31, kSupplement2 = 47;

// Softening and melting temperature (degC) of the material whose block starts at `first`,
// stored as candidate n. The basicity CaO/SiO2 is not guarded: SiO2 = 0 fails the run.
void ComputeCandidate(CalcState& s, std::size_t n, int first) {
  const long double feo = Line(s, first + 2);   // %
  const long double cao = Line(s, first + 3);   // %
  const long double sio2 = Line(s, first + 5);  // %
  s.softening_temp_candidates[n] = Checked(6.45L * cao / sio2 + 1094.5L - 0.62L * feo);
  s.melting_temp_candidates[n] = Checked(84.5L * cao / sio2 + 1275.0L - 18.7L * feo);
}

// Candidates 1 to 3 from the charged ferrous materials; candidate 3 keeps its value when
// neither supplement is charged.
void ComputeCandidates(CalcState& s) {
  ComputeCandidate(s, 1, Line(s, kSinter1) == 0.0 ? kSinter2 : kSinter1);
  ComputeCandidate(s, 2, Line(s, kSinter2) == 0.0 ? kSupplement1 : kSinter2);
  if (Line(s, kSupplement1) != 0.0) {
    ComputeCandidate(s, 3, kSupplement1);
  } else if (Line(s, kSupplement2) != 0.0) {
    ComputeCandidate(s, 3, kSupplement2);
  }
}

// The burden's softening temperature is the lowest candidate, its melting temperature the
// highest: candidates 1 and 2, and candidate 3 too from 2000 kg/charge of supplement 1 on. On
// equal values the earlier candidate stands.
void ChooseBurdenTemperatures(CalcState& s) {
  const std::size_t count = Line(s, kSupplement1) < 2000.0 ? 2 : 3;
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
  Line(s, 179) = 21.0;  // oxygen content of the blast, %
  ComputeCandidates(s);
  ChooseBurdenTemperatures(s);
  ComputeProbeNitrogen(s);
}

}  // namespace cz
