#pragma once
// Bulk densities of the charge materials, kg/m3, as the burden is shared over the rings and as
// the charging simulation turns a batch's mass into the volume it lays down.

#include <cstddef>

#include "data/calc_state.h"
#include "data/data_lines.h"

namespace cz {

inline constexpr long double kSinterDensity = 1750.0L;
inline constexpr long double kRichOreDensity = 2500.0L;  // sinter 2 or a supplement above 63 % Fe
inline constexpr long double kSupplementDensity = 1900.0L;
inline constexpr long double kFluxDensity = 1600.0L;
inline constexpr long double kCokeDensity = 500.0L;
inline constexpr long double kCokeNutDensity = 550.0L;
inline constexpr double kRichOreFe = 63.0;  // % Fe above which sinter 2 and a supplement are denser

// The eight ore materials of the data file, by the first line of their block (the weighed mass,
// kg/charge): sinter 1, sinter 2, supplements 1 to 4, fluxes 1 and 2.
inline constexpr int kOreMassLines[8] = {
    kSinter1Mass_1,      kSinter2Mass_16,     kSupplement1Mass_31, kSupplement2Mass_47,
    kSupplement3Mass_63, kSupplement4Mass_79, kFlux1Mass_95,       kFlux2Mass_111};

// Bulk density (kg/m3) of ore material n (0 = sinter 1, 1 = sinter 2, 2..5 = supplements,
// 6..7 = fluxes), from the material's Fe content in the loaded data file.
long double OreDensity(const CalcState& s, std::size_t n);

}  // namespace cz
