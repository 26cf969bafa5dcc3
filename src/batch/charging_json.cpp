#include "batch/charging_json.h"

#include <cmath>

namespace cz {
namespace {

using nlohmann::ordered_json;

// A figure, or null where it has no finite value (no coke in a ring, a probe without gas).
ordered_json Figure(double value) { return std::isfinite(value) ? ordered_json(value) : nullptr; }

ordered_json RingsJson(const charging::ChargingResult& result, const charging::RingComparison& c) {
  ordered_json rings = ordered_json::array();
  for (std::size_t k = 0; k < charging::kRings; ++k) {
    const charging::RingResult& r = result.rings[k];
    rings.push_back({{"ring", k + 1},
                     {"inner_radius_m", r.inner_radius_m},
                     {"outer_radius_m", r.outer_radius_m},
                     {"coke_layer_m", r.coke_layer_m},
                     {"ore_layer_m", r.ore_layer_m},
                     {"ore_coke_ratio", Figure(r.ore_coke_ratio)},
                     {"coke_share", r.coke_share},
                     {"run_ore_coke_ratio", Figure(c.run_ore_coke_ratio[k])},
                     {"probe_temp_c", Figure(c.probe_temp_c[k])},
                     {"co_utilisation", Figure(c.co_utilisation[k])}});
  }
  return rings;
}

ordered_json PositionsJson(const charging::ChargingResult& result) {
  ordered_json positions = ordered_json::array();
  for (const charging::PositionResult& p : result.positions) {
    const charging::Flight& f = p.flight;
    positions.push_back(
        {{"batch", p.batch},
         {"material", p.material == charging::Material::kCoke ? "coke" : "ore"},
         {"angle_deg", p.angle_deg},
         {"rotations", p.rotations},
         {"tip_speed_m_s", p.exit_speed_m_s},
         {"falling_radius_m", f.falling_radius_m},
         {"landing_depth_m", f.landing_depth_m},
         {"wall_impact", f.wall_impact},
         {"wall_impact_depth_m", f.wall_impact ? ordered_json(f.wall_impact_depth_m) : nullptr}});
  }
  return positions;
}

// What the diagnosis asks of the programme: the codes of the verdicts it comes from, the
// findings and the wanted sign of each ring's ore/coke ratio (ring 1 first); null without a
// direction.
ordered_json DirectionJson(const charging::ExpectedDirection& d) {
  if (!d.known) return nullptr;
  return {{"verdicts", d.verdicts},
          {"findings", d.findings},
          {"wanted_ore_coke_change", d.wanted},
          {"basis", "the diagnosis verdicts; not used by the zone calculation"}};
}

}  // namespace

ordered_json ChargingJson(const std::string& programme_path, const std::string& data_path,
                          const charging::Programme& programme,
                          const charging::ChargingResult& result,
                          const charging::RingComparison& comparison) {
  return {{"programme", programme_path},
          {"data_file", data_path},
          {"charges", result.charges},
          {"settled", result.settled},
          {"last_change_m", result.last_change_m},
          {"rings", RingsJson(result, comparison)},
          {"positions", PositionsJson(result)},
          {"rank_correlation", comparison.rho ? ordered_json(*comparison.rho) : nullptr},
          {"agreement", comparison.sentence},
          {"expected_direction", DirectionJson(comparison.direction)},
          {"plant_values_needed", charging::DefaultedFigures(programme)}};
}

}  // namespace cz
