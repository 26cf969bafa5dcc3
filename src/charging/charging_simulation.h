#pragma once
// One charging programme run on a furnace until the burden surface repeats itself: each charge
// (the batches of the programme's order) starts with the surface lowered until the stock rod
// reads the stockline; each rotation of the chute lays down its share of the batch as a heap at
// the falling point of its position. Charges repeat until the surface at the start of a charge
// moves by less than 1 mm (at most 30 charges). The layers of the last charge give, ring by
// ring, the coke and ore thicknesses, the ore/coke ratio and the coke's share of the layers.

#include <array>
#include <string>
#include <vector>

#include "charging/free_flight.h"
#include "charging/programme.h"

namespace cz::charging {

inline constexpr int kRings = 8;
inline constexpr int kMaxCharges = 30;
inline constexpr double kSettledChangeM = 0.001;

// What the simulation takes from the furnace and its loaded data file.
struct ChargingFurnace {
  double wall_radius_m = 0.0;
  // Each ring's share of the throat area, ring 1 (the axis) first; the shares sum to 1.
  std::array<double, kRings> ring_area_share{};
  double coke_mass_kg = 0.0;  // per charge
  double coke_density = 0.0;  // bulk, kg/m3
  double ore_mass_kg = 0.0;   // per charge
  double ore_density = 0.0;   // bulk, kg/m3
};

struct PositionResult {
  std::string batch;
  Material material = Material::kCoke;
  double angle_deg = 0.0;
  int rotations = 0;
  double exit_speed_m_s = 0.0;
  Flight flight;  // of the position's first rotation in the last charge
};

struct RingResult {
  double inner_radius_m = 0.0;  // in the simulated throat
  double outer_radius_m = 0.0;
  double coke_layer_m = 0.0;  // mean thickness over the ring's area
  double ore_layer_m = 0.0;
  double ore_coke_ratio = 0.0;  // kg ore / kg coke; infinite where no coke lands
  double coke_share = 0.0;      // coke's share of the ring's layers by thickness
};

// A surface of the last charge, as a depth per node of the radial grid, m.
struct LayerSurface {
  Material material;  // of the batch that ends on this surface
  std::vector<double> depth_m;
};

struct ChargingResult {
  std::vector<PositionResult> positions;  // of every batch in the order, in charging order
  std::array<RingResult, kRings> rings{};
  int charges = 0;
  bool settled = false;
  double last_change_m = 0.0;  // surface change over the last charge, m
  double grid_cell_m = 0.0;
  std::vector<double> start_depth_m;  // the last charge's start, after the descent
  std::vector<LayerSurface> layers;   // the surface after each batch of the last charge
  double charge_volume_m3 = 0.0;      // bulk volume of one charge
  double laid_volume_m3 = 0.0;        // volume laid down over the last charge (from the grid)
};

// Throws ChuteError when the burden stops or lifts on the chute, std::invalid_argument for a
// stock rod beyond the wall or a charge without coke or ore, std::runtime_error for a heap that
// does not fit or a path that never lands; each names what is wrong.
ChargingResult SimulateCharging(const Programme& programme, const ChargingFurnace& furnace);

// The falling radius (m) of one position on a flat surface at the stockline, as the first
// rotation of a fresh charge sees it: the quantity of the sensitivity study.
double FallingRadiusOnFlatSurface(const Programme& programme, const ChargingFurnace& furnace,
                                  Material material, double angle_deg);

}  // namespace cz::charging
