#pragma once
// A furnace for the charging tests: the drawn throat's wall radius, the built-in rings' area
// shares, and a charge of 10 t of coke and 40 t of sinter-like ore.

#include "charging/charging_simulation.h"
#include "charging/programme.h"

namespace cz::charging {

inline ChargingFurnace TestFurnace() {
  ChargingFurnace f;
  f.wall_radius_m = 3.65;
  const double areas[kRings] = {0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819};
  for (int k = 0; k < kRings; ++k)
    f.ring_area_share[static_cast<std::size_t>(k)] = areas[k] / 51.503;
  f.coke_mass_kg = 10000.0;
  f.coke_density = 500.0;
  f.ore_mass_kg = 40000.0;
  f.ore_density = 1750.0;
  return f;
}

}  // namespace cz::charging
