#include "charging/furnace_inputs.h"

#include <cmath>
#include <limits>

#include "data/bulk_density.h"
#include "data/data_lines.h"
#include "data/throat_geometry.h"

namespace cz::charging {

ChargingFurnace FurnaceFromState(const CalcState& s) {
  ChargingFurnace f;
  f.wall_radius_m = kThroatDiameterMm / 2000.0;
  for (std::size_t k = 0; k < kRings; ++k) {
    f.ring_area_share[k] = s.ring_area[k + 1] / s.throat_area;
  }
  const double coke = StoredLine(s, kCokeMass_159);
  const double nut1 = StoredLine(s, kCokeNut1Mass_127);
  const double nut2 = StoredLine(s, kCokeNut2Mass_143);
  f.coke_mass_kg = coke + nut1 + nut2;
  const double coke_volume =
      static_cast<double>(coke / kCokeDensity + nut1 / kCokeNutDensity + nut2 / kCokeNutDensity);
  f.coke_density = coke_volume > 0.0 ? f.coke_mass_kg / coke_volume : 0.0;
  double ore_volume = 0.0;
  for (std::size_t n = 0; n < 8; ++n) {
    const double mass = StoredLine(s, kOreMassLines[n]);
    f.ore_mass_kg += mass;
    ore_volume += static_cast<double>(mass / OreDensity(s, n));
  }
  f.ore_density = ore_volume > 0.0 ? f.ore_mass_kg / ore_volume : 0.0;
  return f;
}

std::array<double, kRings> RunRingOreCokeRatio(const CalcState& s) {
  std::array<double, kRings> ratio{};
  for (std::size_t p = 1; p <= kRings; ++p) {
    const double ore = s.ring_sinter1[p] + s.ring_sinter2[p] + s.ring_supp1[p] + s.ring_supp2[p] +
                       s.ring_supp3[p] + s.ring_supp4[p] + s.ring_flux1[p] + s.ring_flux2[p];
    const double coke = s.ring_coke[p] + s.ring_nut1[p] + s.ring_nut2[p];
    ratio[p - 1] = coke > 0.0 ? ore / coke : std::numeric_limits<double>::quiet_NaN();
  }
  return ratio;
}

std::array<double, kRings> ProbeCoUtilisation(const CalcState& s) {
  std::array<double, kRings> eta{};
  for (std::size_t p = 1; p <= kRings; ++p) {
    const double gas = s.probe_co[p] + s.probe_co2[p];
    eta[p - 1] = gas > 0.0 ? s.probe_co2[p] / gas : std::numeric_limits<double>::quiet_NaN();
  }
  return eta;
}

}  // namespace cz::charging
