#include "charging/ring_comparison.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "charging/furnace_inputs.h"
#include "charging/number_text.h"
#include "charging/rank_correlation.h"

namespace cz::charging {
namespace {

std::string Column(const std::string& text, int width) {
  return text.size() >= static_cast<std::size_t>(width)
             ? " " + text
             : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string Row(const std::vector<std::pair<std::string, int>>& cells) {
  std::string line;
  for (const auto& [text, width] : cells) line += Column(text, width);
  return line;
}

const char* MaterialName(Material m) { return m == Material::kCoke ? "coke" : "ore"; }

void AddIfDefault(std::vector<std::string>& out, double value, double default_value,
                  const std::string& name, const std::string& unit, int decimals) {
  if (value == default_value) out.push_back(name + " " + Fixed(value, decimals) + unit);
}

}  // namespace

RingComparison CompareWithRun(const ChargingResult& result, const CalcState* run) {
  RingComparison c;
  if (run == nullptr) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    c.run_ore_coke_ratio.fill(none);
    c.probe_temp_c.fill(none);
    c.co_utilisation.fill(none);
    c.sentence = "Run the probe data file to set the rings beside the probes.";
    return c;
  }
  c.with_run = true;
  c.run_ore_coke_ratio = RunRingOreCokeRatio(*run);
  c.co_utilisation = ProbeCoUtilisation(*run);
  std::array<double, kRings> simulated{};
  for (std::size_t k = 0; k < kRings; ++k) {
    c.probe_temp_c[k] = run->probe_temp[k + 1];
    simulated[k] = result.rings[k].ore_coke_ratio;
  }
  c.rho = SpearmanRho(simulated, c.co_utilisation);
  c.sentence = AgreementSentence(c.rho);
  c.direction = ExpectedDirectionOfRun(*run);
  return c;
}

std::vector<std::string> DefaultedFigures(const Programme& p) {
  const Programme d;
  std::vector<std::string> out;
  AddIfDefault(out, p.chute_length_m, d.chute_length_m, "chute length", " m", 2);
  AddIfDefault(out, p.tilt_height_m, d.tilt_height_m, "tilting point above the throat", " m", 2);
  AddIfDefault(out, p.rotation_rpm, d.rotation_rpm, "rotation", " rpm", 1);
  AddIfDefault(out, p.entry_speed_m_s, d.entry_speed_m_s, "entry speed", " m/s", 2);
  AddIfDefault(out, p.coke.friction, d.coke.friction, "coke friction", "", 2);
  AddIfDefault(out, p.ore.friction, d.ore.friction, "ore friction", "", 2);
  AddIfDefault(out, p.coke.repose_inner_deg, d.coke.repose_inner_deg, "coke repose inner", " deg",
               1);
  AddIfDefault(out, p.coke.repose_outer_deg, d.coke.repose_outer_deg, "coke repose outer", " deg",
               1);
  AddIfDefault(out, p.ore.repose_inner_deg, d.ore.repose_inner_deg, "ore repose inner", " deg", 1);
  AddIfDefault(out, p.ore.repose_outer_deg, d.ore.repose_outer_deg, "ore repose outer", " deg", 1);
  AddIfDefault(out, p.stockline_m, d.stockline_m, "stockline", " m", 2);
  AddIfDefault(out, p.stock_rod_radius_m, d.stock_rod_radius_m, "stock rod radius", " m", 2);
  return out;
}

std::vector<std::string> ChargingTableLines(const Programme& programme,
                                            const ChargingResult& result, const RingComparison& c) {
  std::vector<std::string> lines;
  lines.push_back("Charging simulation: " + std::to_string(result.charges) +
                  (result.settled ? " charges to a steady burden surface"
                                  : " charges, the burden surface NOT yet steady") +
                  " (last change " + Fixed(result.last_change_m * 1000.0, 1) + " mm)");
  lines.push_back("");
  lines.push_back(Row({{"Ring", 4},
                       {"r in m", 8},
                       {"r out m", 8},
                       {"coke m", 8},
                       {"ore m", 8},
                       {"O/C sim", 9},
                       {"O/C run", 9},
                       {"coke share", 11},
                       {"probe degC", 11},
                       {"CO util", 8}}));
  for (std::size_t k = 0; k < kRings; ++k) {
    const RingResult& r = result.rings[k];
    lines.push_back(Row({{std::to_string(k + 1), 4},
                         {Fixed(r.inner_radius_m, 3), 8},
                         {Fixed(r.outer_radius_m, 3), 8},
                         {Fixed(r.coke_layer_m, 3), 8},
                         {Fixed(r.ore_layer_m, 3), 8},
                         {Fixed(r.ore_coke_ratio, 3), 9},
                         {Fixed(c.run_ore_coke_ratio[k], 3), 9},
                         {Fixed(r.coke_share, 3), 11},
                         {Fixed(c.probe_temp_c[k], 0), 11},
                         {Fixed(c.co_utilisation[k], 3), 8}}));
  }
  lines.push_back("");
  lines.push_back(Row({{"Batch", 6},
                       {"material", 9},
                       {"angle deg", 10},
                       {"rotations", 10},
                       {"tip m/s", 8},
                       {"falling r m", 12},
                       {"wall impact", 13}}));
  for (const PositionResult& p : result.positions) {
    const Flight& f = p.flight;
    lines.push_back(
        Row({{p.batch, 6},
             {MaterialName(p.material), 9},
             {Fixed(p.angle_deg, 1), 10},
             {std::to_string(p.rotations), 10},
             {Fixed(p.exit_speed_m_s, 3), 8},
             {Fixed(f.falling_radius_m, 3), 12},
             {f.wall_impact ? "at " + Fixed(f.wall_impact_depth_m, 2) + " m" : "no", 13}}));
  }
  lines.push_back("");
  lines.push_back(c.sentence);
  if (c.with_run) lines.push_back(DirectionText(c.direction));
  const std::vector<std::string> defaults = DefaultedFigures(programme);
  if (!defaults.empty()) {
    std::string text = "Defaults, " + std::string(kPlantValueNeeded) + ":";
    for (std::size_t i = 0; i < defaults.size(); ++i) text += (i ? ", " : " ") + defaults[i];
    lines.push_back(text);
  }
  return lines;
}

}  // namespace cz::charging
