// Mass balance of one charge: the carbon of the fuels, the slag-forming oxides, the iron
// brought in, the hot metal and slag made, the oxygen bound in the iron oxides and in the
// flux carbonates, and the oxygen that reduction removes per tonne of hot metal. Masses are
// kg per charge unless a comment says otherwise; "per t" is per tonne of hot metal.
#include <cstddef>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// A charge material by the first line L of its block: mass (kg/charge) at L, then Fe, FeO,
// CaO, MgO, SiO2, Al2O3 (%) at L+1 to L+6 and the moisture (%) at L+8.
struct Material {
  int first_line;
  int mass() const { return first_line; }
  int fe() const { return first_line + 1; }
  int feo() const { return first_line + 2; }
  int cao() const { return first_line + 3; }
  int mgo() const { return first_line + 4; }
  int sio2() const { return first_line + 5; }
  int al2o3() const { return first_line + 6; }
  int moisture() const { return first_line + 8; }
};

constexpr Material kSinter1{kSinter1Mass_1}, kSinter2{kSinter2Mass_16};
constexpr Material kSupplement1{kSupplement1Mass_31}, kSupplement2{kSupplement2Mass_47},
    kSupplement3{kSupplement3Mass_63}, kSupplement4{kSupplement4Mass_79};
constexpr Material kFlux1{kFlux1Mass_95}, kFlux2{kFlux2Mass_111};
constexpr Material kCokeNut1{kCokeNut1Mass_127}, kCokeNut2{kCokeNut2Mass_143};

// The ores, the fluxes, and all ten materials, in the order of their Fe2O3 contents.
constexpr Material kOres[] = {kSinter1,     kSinter2,     kSupplement1,
                              kSupplement2, kSupplement3, kSupplement4};
constexpr Material kFluxes[] = {kFlux1, kFlux2};
constexpr Material kAllMaterials[] = {kSinter1,     kSinter2,     kSupplement1, kSupplement2,
                                      kSupplement3, kSupplement4, kFlux1,       kFlux2,
                                      kCokeNut1,    kCokeNut2};

// dry(m, X): kg of a component with content x (%) in one charge of material m, the moisture
// taken off: M * X * (100 - W) / 10000.
long double Dry(const CalcState& s, const Material& m, long double x) {
  return Line(s, m.mass()) * x * (100.0L - Line(s, m.moisture())) / 10000.0L;
}

// CaO + MgO + SiO2 + Al2O3 (%) of a material.
long double SlagFormers(const CalcState& s, const Material& m) {
  return Line(s, m.cao()) + Line(s, m.mgo()) + Line(s, m.sio2()) + Line(s, m.al2o3());
}

// Coal injected per charge, kg: line 249 (kg/h) over line 197 (charges per hour). Not
// guarded: 0 charges per hour fails the formula that first needs it.
long double CoalPerCharge(const CalcState& s) {
  return Line(s, kCoalInjected_249) / Line(s, kChargesPerHour_197);
}

// kg of a component with content x (% of the ash) in the ash of the coke of one charge, and in
// the ash of the coal injected per charge.
long double InCokeAsh(const CalcState& s, long double x) {
  return Line(s, kCokeMass_159) * x * (100.0L - Line(s, kCokeMoisture_161)) *
         Line(s, kCokeAsh_160) / 1000000.0L;
}
long double InCoalAsh(const CalcState& s, long double x) {
  return CoalPerCharge(s) * x * (100.0L - Line(s, kCoalMoisture_250)) * Line(s, kCoalAsh_251) /
         1000000.0L;
}

// Carbon (%) of a dry fuel from its moisture, ash and volatile matter (%), the ash and volatile
// matter being given of the fuel as charged: with w = 100 - W,
// C_dry = (w - w * A/100 - (w - A) * V/100) / (w/100). Moisture of 100 % fails.
double DryFuelCarbon(const CalcState& s, int moisture_line, int ash_line, int volatile_line) {
  const long double w = 100.0L - Line(s, moisture_line);  // % of dry matter
  const long double a = Line(s, ash_line);                // %
  const long double v = Line(s, volatile_line);           // %
  return Checked((w - w * a / 100.0L - (w - a) * v / 100.0L) / (w / 100.0L));
}

// Step 1: carbon of dry coke, coal and coke nuts.
void ComputeDryFuelCarbon(CalcState& s) {
  s.coke_c_dry = DryFuelCarbon(s, 161, 160, 162);
  s.coal_c_dry = DryFuelCarbon(s, 250, 251, 252);
  s.nut1_c_dry = DryFuelCarbon(s, 135, 280, 281);
  s.nut2_c_dry = DryFuelCarbon(s, 151, 285, 286);
}

// Step 2: the slag-forming oxides CaO + MgO + SiO2 + Al2O3 (kg/charge) of ores, fluxes and
// fuels, less those carried off with the flue dust.
void ComputeSlagOxides(CalcState& s) {
  long double ore = 0.0L;
  for (const Material& m : kOres) ore += Dry(s, m, SlagFormers(s, m));
  s.slag_oxides_ore = Checked(ore);

  long double flux = 0.0L;
  for (const Material& m : kFluxes) flux += Dry(s, m, SlagFormers(s, m));
  s.slag_oxides_flux = Checked(flux);

  // Coke and coal: the oxides are given in % of their ash.
  const long double coke_ash_oxides = Line(s, kCokeAshCaO_168) + Line(s, kCokeAshMgO_169) +
                                      Line(s, kCokeAshSiO2_170) + Line(s, kCokeAshAl2O3_171);
  const long double coke = Line(s, kCokeMass_159) * Line(s, kCokeAsh_160) *
                           (100.0L - Line(s, kCokeMoisture_161)) * coke_ash_oxides / 1000000.0L;
  const long double coal_ash_oxides = Line(s, kCoalAshCaO_258) + Line(s, kCoalAshMgO_259) +
                                      Line(s, kCoalAshSiO2_260) + Line(s, kCoalAshAl2O3_261);
  const long double coal = CoalPerCharge(s) * Line(s, kCoalAsh_251) *
                           (100.0L - Line(s, kCoalMoisture_250)) * coal_ash_oxides / 1000000.0L;
  // The coke nuts' oxides are given in % of the nut.
  s.slag_oxides_fuel = Checked(coke + coal + Dry(s, kCokeNut1, SlagFormers(s, kCokeNut1)) +
                               Dry(s, kCokeNut2, SlagFormers(s, kCokeNut2)));

  const long double dust_oxides = Line(s, kFlueDustCaO_201) + Line(s, kFlueDustMgO_202) +
                                  Line(s, kFlueDustSiO2_203) + Line(s, kFlueDustAl2O3_204);
  s.slag_oxides_dust = Checked(Line(s, kFlueDustMass_198) * dust_oxides / 100.0L);

  s.slag_oxides = Checked(static_cast<long double>(s.slag_oxides_ore) + s.slag_oxides_flux +
                          s.slag_oxides_fuel - s.slag_oxides_dust);
}

// Step 3: a sinter 1 iron content below 50 % is taken 10 points higher. The line keeps the
// new value, so a further run without a reload raises it again while it is below 50; its
// Fe2O3 content was derived before, from the value of the file.
void RaiseLowSinterIron(CalcState& s) {
  double& sinter1_fe = StoredLine(s, kSinter1.fe());
  if (sinter1_fe < 50.0) sinter1_fe = Checked(sinter1_fe + 10.0L);
}

// Step 4: iron (kg/charge) of the ten materials, the coke ash and the coal ash, less the iron
// of the flue dust.
void ComputeIronInput(CalcState& s) {
  long double materials = 0.0L;
  for (const Material& m : kAllMaterials) materials += Dry(s, m, Line(s, m.fe()));
  const long double coke_ash = InCokeAsh(s, Line(s, kCokeAshFe_167));
  const long double coal_ash = InCoalAsh(s, Line(s, kCoalAshFe_256));
  const long double dust = Line(s, kFlueDustMass_198) * Line(s, kFlueDustFe_199) / 100.0L;
  s.fe_input = Checked(materials + coke_ash + coal_ash - dust);
}

// Step 5: hot metal and slag per charge. The hot metal is the iron with its Si, Mn, P, S and
// C; the slag holds the slag-forming oxides with the SiO2 of the reduced silicon taken off, at
// the slag's CaO + SiO2 + Al2O3 + MgO share; the iron of the slag FeO (0.777 of FeO) is lost
// to the hot metal, its oxygen (0.222 of FeO) stays bound.
void ComputeHotMetalAndSlag(CalcState& s) {
  const long double hm_elements = Line(s, kHotMetalSi_184) + Line(s, kHotMetalMn_185) +
                                  Line(s, kHotMetalP_186) + Line(s, kHotMetalS_187) +
                                  Line(s, kHotMetalC_188);  // % of the hot metal
  s.hot_metal_gross = Checked(s.fe_input / ((100.0L - hm_elements) / 100.0L));
  // 60.09 kg SiO2 per 28.09 kg Si.
  s.si_as_sio2 = Checked(s.hot_metal_gross * Line(s, kHotMetalSi_184) / 100.0L * 60.09L / 28.09L);
  const long double slag_components = Line(s, kSlagCaO_189) + Line(s, kSlagSiO2_191) +
                                      Line(s, kSlagAl2O3_192) +
                                      Line(s, kSlagMgO_190);  // % of the slag
  s.slag_per_charge = Checked((static_cast<long double>(s.slag_oxides) - s.si_as_sio2) /
                              (slag_components / 100.0L));
  s.hot_metal_per_charge =
      Checked(s.hot_metal_gross - s.slag_per_charge * Line(s, kSlagFeO_193) / 100.0L * 0.777L);
  s.slag_feo_oxygen = Checked(s.slag_per_charge * Line(s, kSlagFeO_193) / 100.0L * 0.222L);
}

// Step 6: FeO and Fe2O3 (kg/charge) brought in less those of the flue dust, and their oxygen
// (0.222 of FeO, 0.3 of Fe2O3).
void ComputeIronOxides(CalcState& s) {
  long double feo_materials = 0.0L;
  for (const Material& m : kAllMaterials) feo_materials += Dry(s, m, Line(s, m.feo()));
  const long double feo_coke_ash = InCokeAsh(s, s.coke_ash_feo_pct);
  const long double feo_coal_ash = InCoalAsh(s, Line(s, kCoalAshFeO_257));
  const long double feo_dust = Line(s, kFlueDustMass_198) * Line(s, kFlueDustFeO_200) / 100.0L;
  s.feo_input = Checked(feo_materials + feo_coke_ash + feo_coal_ash - feo_dust);

  // Fe2O3 of sinters, supplements and fluxes (fe2o3_pct 1 to 8), the coal ash (10) and the
  // flue dust (9).
  long double fe2o3_materials = 0.0L;
  for (std::size_t i = 1; i <= 8; ++i) {
    fe2o3_materials += Dry(s, kAllMaterials[i - 1], s.fe2o3_pct[i]);
  }
  const long double fe2o3_coal_ash = InCoalAsh(s, s.fe2o3_pct[10]);
  const long double fe2o3_dust = Line(s, kFlueDustMass_198) * s.fe2o3_pct[9] / 100.0L;
  s.fe2o3_input = Checked(fe2o3_materials + fe2o3_coal_ash - fe2o3_dust);

  s.feo_oxygen = Checked(0.222L * s.feo_input);
  s.fe2o3_oxygen = Checked(0.3L * s.fe2o3_input);
  s.iron_oxide_oxygen = Checked(static_cast<long double>(s.feo_oxygen) + s.fe2o3_oxygen);
}

// Step 7: the CaO and MgO of the fluxes taken as carbonates (100 kg CaCO3 per 56 kg CaO,
// 84.31 kg MgCO3 per 40.31 kg MgO), their CO2 (44 kg per kmol) and its oxygen.
void ComputeFluxCarbonates(CalcState& s) {
  s.flux_caco3 =
      Checked((Dry(s, kFlux1, Line(s, kFlux1CaO_98)) + Dry(s, kFlux2, Line(s, kFlux2CaO_114))) *
              100.0L / 56.0L);
  s.flux_mgco3 =
      Checked((Dry(s, kFlux1, Line(s, kFlux1MgO_99)) + Dry(s, kFlux2, Line(s, kFlux2MgO_115))) *
              84.31L / 40.31L);
  s.carbonate_co2 = Checked(s.flux_caco3 * 44.0L / 100.0L + s.flux_mgco3 * 44.0L / 84.31L);
  // The factor is 32/40, as the furnace's balance has always counted it (not 32/44).
  s.carbonate_oxygen = Checked(s.carbonate_co2 * 32.0L / 40.0L);
}

// Step 8: oxygen removed from the burden, kg O per t: that of the SiO2, MnO and P2O5 reduced
// to Si, Mn and P, and that of the iron oxides and the carbonates less the slag FeO oxygen.
void ComputeOxygenRemoved(CalcState& s) {
  s.hm_si_per_t = Checked(10.0L * Line(s, kHotMetalSi_184));
  s.hm_mn_per_t = Checked(10.0L * Line(s, kHotMetalMn_185));
  s.hm_p_per_t = Checked(10.0L * Line(s, kHotMetalP_186));
  const long double sio2_oxygen = s.hm_si_per_t * 32.0L / 28.09L;  // kg/t
  const long double mno_oxygen = s.hm_mn_per_t * 16.0L / 54.94L;   // kg/t
  const long double p2o5_oxygen = s.hm_p_per_t * 80.0L / 61.95L;   // kg/t
  const long double burden_oxygen =
      (static_cast<long double>(s.iron_oxide_oxygen) + s.carbonate_oxygen - s.slag_feo_oxygen) /
      (0.001L * s.hot_metal_per_charge);  // kg/t
  s.oxygen_removed = Checked(sio2_oxygen + mno_oxygen + p2o5_oxygen + burden_oxygen);
}

// Step 9: carbon of the fuels as charged (%), the dust carbon, the hot-metal carbon (kg/t),
// the oxygen removed with Si, Mn, P and the carbon that takes it, and the oxygen of the
// wustite stage (kg/kg hot metal).
void ComputeCarbonTerms(CalcState& s) {
  s.coke_c = Checked((100.0L - Line(s, kCokeMoisture_161)) * s.coke_c_dry / 100.0L);
  s.nut1_c = Checked((100.0L - Line(s, kCokeNut1Moisture_135)) * s.nut1_c_dry / 100.0L);
  s.nut2_c = Checked((100.0L - Line(s, kCokeNut2Moisture_151)) * s.nut2_c_dry / 100.0L);
  s.coal_c = Checked((100.0L - Line(s, kCoalMoisture_250)) * s.coal_c_dry / 100.0L);
  s.dust_carbon = Checked(Line(s, kFlueDustMass_198) * Line(s, kFlueDustCarbon_206) / 100.0L);
  s.hm_carbon = Checked(10.0L * Line(s, kHotMetalC_188));
  s.simnp_oxygen = Checked((Line(s, kHotMetalSi_184) * 32.0L / 28.09L +
                            Line(s, kHotMetalMn_185) * 16.0L / 54.94L +
                            Line(s, kHotMetalP_186) * 80.0L / 61.95L) /
                           100.0L);
  s.simnp_carbon = Checked(s.simnp_oxygen * 12.0L / 16.0L);
  // FeO formed from Fe2O3: 143.7 kg FeO (2 x 71.85) per 159.7 kg Fe2O3.
  const long double feo_from_fe2o3_oxygen = 143.7L * s.fe2o3_input / 159.7L * 0.222L;
  s.wustite_oxygen =
      Checked((feo_from_fe2o3_oxygen + s.feo_oxygen - s.slag_feo_oxygen) / s.hot_metal_per_charge);
}

}  // namespace

void ComputeChargeBalance() {
  CalcState& s = state();
  ComputeDryFuelCarbon(s);
  ComputeSlagOxides(s);
  RaiseLowSinterIron(s);
  ComputeIronInput(s);
  ComputeHotMetalAndSlag(s);
  ComputeIronOxides(s);
  ComputeFluxCarbonates(s);
  ComputeOxygenRemoved(s);
  ComputeCarbonTerms(s);
}

}  // namespace cz
