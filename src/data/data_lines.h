#pragma once
// The lines of the furnace data file that the calculation reads, by meaning, and the one way
// to read them. Each constant keeps its line number in its name, so a formula reads as physics
// and still maps to the table of the data file. Percentages are mass per cent for solids and
// per cent by volume for gases.

#include <cstddef>

#include "data/calc_state.h"

namespace cz {

// Line k of the data file as an operand of a formula: the stored value, widened (exactly) to
// the extended precision the formulas compute in.
inline long double Line(const CalcState& s, int k) {
  return s.data_lines[static_cast<std::size_t>(k)];
}

// Line k as stored, for the input corrections that the balance stage makes in place and for
// the few products that are computed in double precision.
inline double& StoredLine(CalcState& s, int k) { return s.data_lines[static_cast<std::size_t>(k)]; }
inline double StoredLine(const CalcState& s, int k) {
  return s.data_lines[static_cast<std::size_t>(k)];
}

// The ten material blocks: each starts with the weighed mass of the material (kg/charge);
// Fe, FeO, CaO, MgO, SiO2, Al2O3 (%) follow at +1 to +6 and the moisture (%) at +8.
inline constexpr int kSinter1Mass_1 = 1;
inline constexpr int kSinter2Mass_16 = 16;
inline constexpr int kSupplement1Mass_31 = 31;
inline constexpr int kSupplement2Mass_47 = 47;
inline constexpr int kSupplement3Mass_63 = 63;
inline constexpr int kSupplement4Mass_79 = 79;
inline constexpr int kFlux1Mass_95 = 95;
inline constexpr int kFlux2Mass_111 = 111;
inline constexpr int kCokeNut1Mass_127 = 127;
inline constexpr int kCokeNut2Mass_143 = 143;
inline constexpr int kBlockFe = 1, kBlockFeO = 2, kBlockCaO = 3, kBlockMgO = 4, kBlockSiO2 = 5,
                     kBlockAl2O3 = 6, kBlockMoisture = 8;

// Lines of the blocks that formulas name one by one.
inline constexpr int kFlux1CaO_98 = 98;
inline constexpr int kFlux1MgO_99 = 99;
inline constexpr int kFlux2CaO_114 = 114;
inline constexpr int kFlux2MgO_115 = 115;
inline constexpr int kCokeNut1Fe_128 = 128;
inline constexpr int kCokeNut1FeO_129 = 129;  // computed from the Fe line
inline constexpr int kCokeNut1Moisture_135 = 135;
inline constexpr int kCokeNut2Fe_144 = 144;
inline constexpr int kCokeNut2FeO_145 = 145;  // computed from the Fe line
inline constexpr int kCokeNut2Moisture_151 = 151;

// Coke.
inline constexpr int kCokeMass_159 = 159;      // weighed, kg/charge
inline constexpr int kCokeAsh_160 = 160;       // of dry coke, %
inline constexpr int kCokeMoisture_161 = 161;  // %
inline constexpr int kCokeVolatile_162 = 162;  // %
inline constexpr int kCokeNitrogen_164 = 164;  // %
inline constexpr int kCokeOxygen_165 = 165;    // %
inline constexpr int kCokeHydrogen_166 = 166;  // %
inline constexpr int kCokeAshFe_167 = 167;     // %
inline constexpr int kCokeAshCaO_168 = 168;    // %
inline constexpr int kCokeAshMgO_169 = 169;    // %
inline constexpr int kCokeAshSiO2_170 = 170;   // %
inline constexpr int kCokeAshAl2O3_171 = 171;  // %

// Blast.
inline constexpr int kHotBlastMeasured_178 = 178;  // m3/h
inline constexpr int kBlastOxygenPct_179 = 179;    // set to 21 by the balance stage
inline constexpr int kBlastMoisture_180 = 180;     // g/m3
inline constexpr int kHotBlastTemp_181 = 181;      // degC
inline constexpr int kAirHumidity_182 = 182;       // g/m3
inline constexpr int kExtraTopGasN2_183 = 183;     // nitrogen into the top gas besides, m3/h

// Hot metal and slag, %.
inline constexpr int kHotMetalSi_184 = 184;
inline constexpr int kHotMetalMn_185 = 185;
inline constexpr int kHotMetalP_186 = 186;
inline constexpr int kHotMetalS_187 = 187;
inline constexpr int kHotMetalC_188 = 188;
inline constexpr int kSlagCaO_189 = 189;
inline constexpr int kSlagMgO_190 = 190;
inline constexpr int kSlagSiO2_191 = 191;
inline constexpr int kSlagAl2O3_192 = 192;
inline constexpr int kSlagFeO_193 = 193;

// Charging and flue dust.
inline constexpr int kChargesPerHour_197 = 197;  // 1/h
inline constexpr int kFlueDustMass_198 = 198;    // kg/charge, set to 200 by the balance stage
inline constexpr int kFlueDustFe_199 = 199;      // %
inline constexpr int kFlueDustFeO_200 = 200;     // %
inline constexpr int kFlueDustCaO_201 = 201;     // %
inline constexpr int kFlueDustMgO_202 = 202;     // %
inline constexpr int kFlueDustSiO2_203 = 203;    // %
inline constexpr int kFlueDustAl2O3_204 = 204;   // %
inline constexpr int kFlueDustCarbon_206 = 206;  // %

// Gas at the probe points 1 to 8 (point p at the first line + p - 1) and in the top gas.
inline constexpr int kProbeCo_213 = 213;       // %
inline constexpr int kTopGasCo_221 = 221;      // measured, %
inline constexpr int kProbeCo2_222 = 222;      // %
inline constexpr int kTopGasCo2_230 = 230;     // %
inline constexpr int kProbeH2_231 = 231;       // %
inline constexpr int kTopGasH2_239 = 239;      // %
inline constexpr int kProbeGasTemp_240 = 240;  // degC
inline constexpr int kTopGasTemp_248 = 248;    // degC

// Injected coal and its carrier gas.
inline constexpr int kCoalInjected_249 = 249;        // kg/h
inline constexpr int kCoalMoisture_250 = 250;        // %
inline constexpr int kCoalAsh_251 = 251;             // %
inline constexpr int kCoalVolatile_252 = 252;        // %
inline constexpr int kCoalHydrogen_253 = 253;        // %
inline constexpr int kCoalNitrogen_254 = 254;        // %
inline constexpr int kCoalOxygen_255 = 255;          // %
inline constexpr int kCoalAshFe_256 = 256;           // %
inline constexpr int kCoalAshFeO_257 = 257;          // %
inline constexpr int kCoalAshCaO_258 = 258;          // %
inline constexpr int kCoalAshMgO_259 = 259;          // %
inline constexpr int kCoalAshSiO2_260 = 260;         // %
inline constexpr int kCoalAshAl2O3_261 = 261;        // %
inline constexpr int kCarrierGasPerTonne_269 = 269;  // m3 per t of coal
inline constexpr int kCarrierGasO2_270 = 270;        // %
inline constexpr int kCarrierGasN2_271 = 271;        // %
inline constexpr int kInjectantTempK_272 = 272;      // coal and carrier before heating, K
inline constexpr int kCoalCarbon_279 = 279;          // %

// The temperature (degC) that sets the hot metal's (+20) and the slag's (+70) in the lower
// zone, and the factor of the reserve zone's level offset in the isotherm stage.
inline constexpr int kTappingTempBase_273 = 273;
inline constexpr int kReserveLevelScale_274 = 274;

// Blast additions.
inline constexpr int kAddedOxygen_275 = 275;    // m3/h
inline constexpr int kAdditionalAir_276 = 276;  // m3/h

// Analyses of the two coke nuts (ash, volatile matter, H, N, O, %): copies of the coke's.
inline constexpr int kCokeNut1Ash_280 = 280;
inline constexpr int kCokeNut2Ash_285 = 285;

// Injected gases: gas 1 (hydrocarbon gas) and gas 2 (mixed gas), m3/h, and their analyses, %.
inline constexpr int kGas1Flow_290 = 290;
inline constexpr int kGas2Flow_291 = 291;
inline constexpr int kGas1Ch4_292 = 292;
inline constexpr int kGas1O2_293 = 293;
inline constexpr int kGas1N2_294 = 294;
inline constexpr int kGas2Co_295 = 295;
inline constexpr int kGas2H2_296 = 296;
inline constexpr int kGas2N2_297 = 297;
inline constexpr int kGas2O2_298 = 298;
inline constexpr int kGas2Co2_299 = 299;
inline constexpr int kGas2Ch4_300 = 300;

}  // namespace cz
