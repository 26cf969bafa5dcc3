#include "charging/charging_simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "charging/burden_surface.h"
#include "charging/chute_flow.h"
#include "charging/number_text.h"

namespace cz::charging {
namespace {

// A position ready to charge: its batch, the speed leaving the chute and the tip's state.
struct PreparedPosition {
  const Batch* batch;
  ChutePosition position;
  double exit_speed;
  FlightStart start;
};

const Batch& FindBatch(const Programme& p, const std::string& name) {
  for (const Batch& batch : p.batches) {
    if (batch.name == name) return batch;
  }
  throw std::invalid_argument("the charging order names batch \"" + name +
                              "\", which the programme does not hold");
}

double ExitSpeed(const Programme& p, Material material, double angle_deg) {
  ChuteInput in;
  in.angle_deg = angle_deg;
  in.length_m = p.chute_length_m;
  in.rotation_rpm = p.rotation_rpm;
  in.entry_speed_m_s = p.entry_speed_m_s;
  in.friction = p.Properties(material).friction;
  in.normal_force = p.normal_force;
  return ChuteExitSpeed(in);
}

FlightStart TipStart(const Programme& p, double angle_deg, double exit_speed) {
  return StartAtTip(angle_deg, p.chute_length_m, -p.tilt_height_m, exit_speed, p.rotation_rpm);
}

std::vector<std::vector<PreparedPosition>> Prepare(const Programme& p) {
  std::vector<std::vector<PreparedPosition>> batches;
  for (const std::string& name : p.sequence) {
    const Batch& batch = FindBatch(p, name);
    std::vector<PreparedPosition> positions;
    for (const ChutePosition& position : batch.positions) {
      const double v = ExitSpeed(p, batch.material, position.angle_deg);
      positions.push_back({&batch, position, v, TipStart(p, position.angle_deg, v)});
    }
    batches.push_back(std::move(positions));
  }
  return batches;
}

// Bulk volume laid down by one rotation of each material, m3: the charge's volume of the
// material shared equally over all its rotations in the order.
std::array<double, 2> RotationVolumes(const Programme& p, const ChargingFurnace& f) {
  std::array<int, 2> rotations{0, 0};
  for (const std::string& name : p.sequence) {
    const Batch& batch = FindBatch(p, name);
    for (const ChutePosition& position : batch.positions) {
      rotations[batch.material == Material::kCoke ? 0 : 1] += position.rotations;
    }
  }
  return {f.coke_mass_kg / f.coke_density / rotations[0],
          f.ore_mass_kg / f.ore_density / rotations[1]};
}

void CheckFurnace(const Programme& p, const ChargingFurnace& f) {
  if (!(f.wall_radius_m > 0.0)) throw std::invalid_argument("the throat has no wall radius");
  if (!(f.coke_mass_kg > 0.0 && f.coke_density > 0.0 && f.ore_mass_kg > 0.0 &&
        f.ore_density > 0.0)) {
    throw std::invalid_argument(
        "the data file gives no coke or no ore to charge (a mass or a bulk density of zero)");
  }
  if (p.stock_rod_radius_m > f.wall_radius_m) {
    throw std::invalid_argument("the stock rod at " + MetresText(p.stock_rod_radius_m) +
                                " stands beyond the throat wall at " + MetresText(f.wall_radius_m));
  }
}

// Lowers the surface until the stock rod reads the stockline (never raises it).
void DescendToStockline(BurdenSurface& surface, const Programme& p) {
  const double gap = p.stockline_m - surface.DepthAt(p.stock_rod_radius_m);
  if (gap > 0.0) surface.Descend(gap);
}

double LargestChange(const std::vector<double>& a, const std::vector<double>& b) {
  double change = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) change = std::max(change, std::abs(a[i] - b[i]));
  return change;
}

// The rings' bounds in the simulated throat: each keeps its share of the area.
std::array<double, kRings + 1> RingBounds(const ChargingFurnace& f) {
  std::array<double, kRings + 1> bounds{};
  double share = 0.0;
  for (int k = 0; k < kRings; ++k) {
    share += f.ring_area_share[static_cast<std::size_t>(k)];
    bounds[static_cast<std::size_t>(k) + 1] = f.wall_radius_m * std::sqrt(std::min(1.0, share));
  }
  bounds[kRings] = f.wall_radius_m;
  return bounds;
}

// Volume (m3) of a layer of thickness `thickness[i]` at each node falling in each ring; a
// node's annulus is shared between rings by area.
std::array<double, kRings> RingVolumes(const BurdenSurface& grid,
                                       const std::vector<double>& thickness,
                                       const std::array<double, kRings + 1>& bounds) {
  std::array<double, kRings> volume{};
  const double cell = grid.Radius(1);
  for (int i = 0; i < grid.Nodes(); ++i) {
    const double a = std::max(0.0, (i - 0.5) * cell);
    const double b = std::min(grid.WallRadius(), (i + 0.5) * cell);
    for (int k = 0; k < kRings; ++k) {
      const double lo = std::max(a, bounds[static_cast<std::size_t>(k)]);
      const double hi = std::min(b, bounds[static_cast<std::size_t>(k) + 1]);
      if (hi <= lo) continue;
      const double share = (hi * hi - lo * lo) / (b * b - a * a);
      volume[static_cast<std::size_t>(k)] +=
          thickness[static_cast<std::size_t>(i)] * grid.CellArea(i) * share;
    }
  }
  return volume;
}

class ChargeRunner {
 public:
  ChargeRunner(const Programme& p, const ChargingFurnace& f)
      : p_(p),
        f_(f),
        batches_(Prepare(p)),
        volumes_(RotationVolumes(p, f)),
        surface_(f.wall_radius_m, p.stockline_m) {}

  // One charge; with `record` the positions and the layers are kept in `result`.
  void Charge(ChargingResult* record) {
    for (std::size_t b = 0; b < batches_.size(); ++b) {
      DescendToStockline(surface_, p_);
      if (b == 0) start_ = surface_.Depths();
      const std::vector<double> before = surface_.Depths();
      const Material material = batches_[b].front().batch->material;
      for (const PreparedPosition& position : batches_[b]) Lay(position, record);
      if (record != nullptr) {
        AddLayer(*record, material, before);
      }
    }
  }

  const std::vector<double>& Start() const { return start_; }
  const BurdenSurface& Surface() const { return surface_; }
  // m3 laid into each ring by the recorded charge.
  const std::array<double, kRings>& Coke() const { return coke_; }
  const std::array<double, kRings>& Ore() const { return ore_; }

 private:
  void Lay(const PreparedPosition& position, ChargingResult* record) {
    const Material material = position.batch->material;
    const MaterialProperties& m = p_.Properties(material);
    const double volume = volumes_[material == Material::kCoke ? 0 : 1];
    for (int r = 0; r < position.position.rotations; ++r) {
      Flight flight = Fly(position.start, surface_);
      surface_.AddHeap(flight.falling_radius_m, volume, m.repose_inner_deg, m.repose_outer_deg);
      if (record != nullptr && r == 0) {
        record->positions.push_back({position.batch->name, material, position.position.angle_deg,
                                     position.position.rotations, position.exit_speed,
                                     std::move(flight)});
      }
    }
  }

  void AddLayer(ChargingResult& result, Material material, const std::vector<double>& before) {
    std::vector<double> thickness(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      thickness[i] = before[i] - surface_.Depths()[i];
    }
    const std::array<double, kRings> v = RingVolumes(surface_, thickness, RingBounds(f_));
    std::array<double, kRings>& laid = material == Material::kCoke ? coke_ : ore_;
    for (std::size_t k = 0; k < kRings; ++k) laid[k] += v[k];
    result.laid_volume_m3 += surface_.VolumeAbove(before);
    result.layers.push_back({material, surface_.Depths()});
  }

  const Programme& p_;
  const ChargingFurnace& f_;
  std::vector<std::vector<PreparedPosition>> batches_;
  std::array<double, 2> volumes_;
  BurdenSurface surface_;
  std::vector<double> start_;
  std::array<double, kRings> coke_{};
  std::array<double, kRings> ore_{};
};

void FillRings(ChargingResult& result, const ChargingFurnace& f, const ChargeRunner& runner) {
  const std::array<double, kRings + 1> bounds = RingBounds(f);
  for (std::size_t k = 0; k < kRings; ++k) {
    RingResult& ring = result.rings[k];
    ring.inner_radius_m = bounds[k];
    ring.outer_radius_m = bounds[k + 1];
    const double area = std::numbers::pi * (bounds[k + 1] * bounds[k + 1] - bounds[k] * bounds[k]);
    const double coke = runner.Coke()[k];
    const double ore = runner.Ore()[k];
    ring.coke_layer_m = area > 0.0 ? coke / area : 0.0;
    ring.ore_layer_m = area > 0.0 ? ore / area : 0.0;
    ring.ore_coke_ratio = coke > 0.0 ? f.ore_density * ore / (f.coke_density * coke)
                                     : std::numeric_limits<double>::infinity();
    ring.coke_share = coke + ore > 0.0 ? coke / (coke + ore) : 0.0;
  }
}

}  // namespace

ChargingResult SimulateCharging(const Programme& programme, const ChargingFurnace& furnace) {
  CheckFurnace(programme, furnace);
  ChargeRunner runner(programme, furnace);
  ChargingResult result;
  std::vector<double> previous;
  for (int charge = 1; charge <= kMaxCharges; ++charge) {
    runner.Charge(nullptr);
    result.charges = charge;
    if (!previous.empty()) {
      result.last_change_m = LargestChange(previous, runner.Start());
      if (result.last_change_m < kSettledChangeM) {
        result.settled = true;
        break;
      }
    }
    previous = runner.Start();
  }
  // The charge that is reported: one more on the settled surface, recorded.
  runner.Charge(&result);
  result.start_depth_m = runner.Start();
  result.grid_cell_m = runner.Surface().Radius(1);
  result.charge_volume_m3 =
      furnace.coke_mass_kg / furnace.coke_density + furnace.ore_mass_kg / furnace.ore_density;
  FillRings(result, furnace, runner);
  return result;
}

double FallingRadiusOnFlatSurface(const Programme& programme, const ChargingFurnace& furnace,
                                  Material material, double angle_deg) {
  const BurdenSurface flat(furnace.wall_radius_m, programme.stockline_m);
  const double v = ExitSpeed(programme, material, angle_deg);
  return Fly(TipStart(programme, angle_deg, v), flat).falling_radius_m;
}

}  // namespace cz::charging
