#include "charging/expected_direction.h"

#include <algorithm>
#include <cmath>

#include "charging/number_text.h"

namespace cz::charging {
namespace {

constexpr double kUnchangedRatio = 0.005;  // O/C change below this counts as none, kg/kg

std::string Points(double value) { return Fixed(value, 1) + " points"; }
std::string Percent(double value) { return Fixed(value, 1) + " %"; }

// The wall ring (point 8): too much gas passing, or too little.
void WallFinding(ExpectedDirection& d) {
  const GasIndices& g = d.indices;
  const double eta8 = g.utilisation_pct[kRings - 1];
  if (g.wall_difference >= kStrongWallFlowPoints) {
    d.findings.push_back("Strong gas flow at the wall: point 8 uses " + Percent(eta8) +
                         " of the CO, " + Points(g.wall_difference) +
                         " below the mean; more ore to the wall (a larger outer angle or more "
                         "rotations there).");
    d.wanted[kRings - 1] = +1;
  } else if (eta8 >= g.middle_peak_pct && g.wall_temp_ratio < kWeakWallFlowTempRatio) {
    d.findings.push_back("Weak gas flow at the wall: point 8 uses " + Percent(eta8) +
                         " of the CO, as much as any middle ring, at " +
                         Fixed(g.wall_temp_ratio, 2) +
                         " of the mean temperature; less ore at the wall (risk of scaffolds).");
    d.wanted[kRings - 1] = -1;
  }
}

// The axis (point 1): the central gas stream too strong, or too weak.
void CentreFinding(ExpectedDirection& d) {
  const GasIndices& g = d.indices;
  if (g.centre_difference >= kStrongCentreFlowPoints &&
      g.axis_temp_ratio >= kStrongCentreFlowTempRatio) {
    d.findings.push_back("Strong central gas flow: point 1 uses " + Points(g.centre_difference) +
                         " less CO than the mean at " + Fixed(g.axis_temp_ratio, 1) +
                         " times the mean temperature; less coke at the axis, or ore nearer "
                         "to it.");
    d.wanted[0] = +1;
  } else if (g.centre_difference < kWeakCentreFlowPoints) {
    d.findings.push_back(
        "Weak central gas flow: point 1 uses the CO nearly as fully as the mean (" +
        Points(g.centre_difference) + " below it); more coke to the axis.");
    d.wanted[0] = -1;
  }
}

GasIndices Indices(const CalcState& run, bool& known) {
  GasIndices g;
  double temp_mean = 0.0;
  known = true;
  for (std::size_t k = 0; k < kRings; ++k) {
    const double gas = run.probe_co[k + 1] + run.probe_co2[k + 1];
    const double weight = run.ring_area[k + 1] / run.throat_area;
    if (!(gas > 0.0) || !std::isfinite(weight)) known = false;
    g.utilisation_pct[k] = gas > 0.0 ? 100.0 * run.probe_co2[k + 1] / gas : 0.0;
    g.mean_utilisation_pct += weight * g.utilisation_pct[k];
    temp_mean += weight * run.probe_temp[k + 1];
  }
  if (!(temp_mean > 0.0)) known = false;
  g.centre_difference = g.mean_utilisation_pct - g.utilisation_pct[0];
  g.wall_difference = g.mean_utilisation_pct - g.utilisation_pct[kRings - 1];
  g.middle_peak_pct = *std::max_element(g.utilisation_pct.begin() + 2, g.utilisation_pct.end() - 1);
  g.axis_temp_ratio = temp_mean > 0.0 ? run.probe_temp[1] / temp_mean : 0.0;
  g.wall_temp_ratio = temp_mean > 0.0 ? run.probe_temp[kRings] / temp_mean : 0.0;
  return g;
}

}  // namespace

ExpectedDirection ExpectedDirectionFromProbes(const CalcState& run) {
  ExpectedDirection d;
  d.indices = Indices(run, d.known);
  if (!d.known) return d;
  CentreFinding(d);
  WallFinding(d);
  if (d.findings.empty()) {
    d.findings.push_back(
        "No finding at the axis or the wall: keep the programme's ore/coke distribution.");
  }
  return d;
}

std::string DirectionText(const ExpectedDirection& d) {
  std::string text =
      "Expected direction of change (from the probes' gas; the thresholds are "
      "judgement; not used by the zone calculation):";
  if (!d.known) {
    return text + " none, a probe point gives no CO and CO2 or the temperatures are missing.";
  }
  for (const std::string& finding : d.findings) text += " " + finding;
  return text;
}

std::string MoveAgainstDirection(const ExpectedDirection& d, const ChargingResult& a,
                                 const ChargingResult& b) {
  if (!d.known) return "No expected direction to hold B against.";
  std::string moves;
  int with = 0, against = 0, wanted = 0;
  for (std::size_t k = 0; k < kRings; ++k) {
    if (d.wanted[k] == 0) continue;
    ++wanted;
    const double change = b.rings[k].ore_coke_ratio - a.rings[k].ore_coke_ratio;
    if (!std::isfinite(change)) continue;
    if (std::abs(change) >= kUnchangedRatio) ((change > 0) == (d.wanted[k] > 0) ? with : against)++;
    moves += (moves.empty() ? "" : ", ") + std::string("ring ") + std::to_string(k + 1) + " " +
             (change >= 0 ? "+" : "") + Fixed(change, 2) +
             (d.wanted[k] > 0 ? " (wanted: up)" : " (wanted: down)");
  }
  if (wanted == 0) return "The probes want no ring's ore/coke ratio changed.";
  const std::string verdict = against == 0 && with == wanted ? "in the expected direction"
                              : with == 0 && against > 0     ? "against the expected direction"
                              : with == 0                    ? "no change where one is wanted"
                                                             : "partly in the expected direction";
  return "B against A, ore/coke ratio: " + moves + ": " + verdict + ".";
}

}  // namespace cz::charging
