#include "charging/expected_direction.h"

#include <cmath>

#include "charging/number_text.h"

namespace cz::charging {
namespace {

constexpr double kUnchangedRatio = 0.005;  // O/C change below this counts as none, kg/kg

constexpr std::size_t kAxis = 0;           // ring 1
constexpr std::size_t kWall = kRings - 1;  // ring 8

// The verdicts with a charging consequence and the move of the ore/coke ratio their direction
// asks for: more ore to the wall raises the wall ring's ratio, more coke to the axis lowers the
// axis ring's, less coke at the axis (or ore nearer to it) raises it, less ore at the wall
// lowers the wall ring's.
struct VerdictMove {
  const char* code;
  int axis, wall;
};
constexpr VerdictMove kMoves[] = {
    {"flat-zone", -1, 0},               // more coke to the axis
    {"v-zone", -1, +1},                 // more ore to the wall, more coke to the axis
    {"w-zone", -1, +1},                 // the same
    {"wall-working", -1, +1},           // the same
    {"excessive-central-flow", +1, 0},  // less coke at the axis, or ore nearer to it
    {"weak-wall-flow", 0, -1},          // less ore at the wall
    {"strong-wall-flow", 0, +1},        // more ore to the wall
};

bool Moves(const WantedChange& w) {
  for (int sign : w) {
    if (sign != 0) return true;
  }
  return false;
}

}  // namespace

WantedChange WantedChangeOfVerdict(const std::string& code) {
  WantedChange w{};
  for (const VerdictMove& m : kMoves) {
    if (code != m.code) continue;
    w[kAxis] = m.axis;
    w[kWall] = m.wall;
  }
  return w;
}

ExpectedDirection ExpectedDirectionFromDiagnosis(const Diagnosis& diagnosis) {
  ExpectedDirection d;
  d.known = !diagnosis.verdicts.empty();
  std::array<bool, kRings> disputed{};
  for (const Verdict& v : diagnosis.verdicts) {
    const WantedChange w = WantedChangeOfVerdict(v.code);
    if (!Moves(w)) continue;
    d.verdicts.push_back(v.code);
    d.findings.push_back("[" + v.code + "] " + v.english + " Charging programme: " + v.direction +
                         ".");
    for (std::size_t k = 0; k < kRings; ++k) {
      if (w[k] == 0) continue;
      if (d.wanted[k] != 0 && d.wanted[k] != w[k]) disputed[k] = true;
      d.wanted[k] = w[k];
    }
  }
  for (std::size_t k = 0; k < kRings; ++k) {
    if (!disputed[k]) continue;
    d.wanted[k] = 0;
    d.findings.push_back("The verdicts want ring " + std::to_string(k + 1) +
                         "'s ore/coke ratio moved both ways: no wanted change there.");
  }
  if (d.known && d.verdicts.empty()) {
    std::string codes;
    for (const Verdict& v : diagnosis.verdicts) codes += (codes.empty() ? "" : ", ") + v.code;
    d.findings.push_back("No verdict calls for a change of the ore/coke distribution (" + codes +
                         "): keep the programme's ore/coke distribution.");
  }
  return d;
}

ExpectedDirection ExpectedDirectionOfRun(const CalcState& run) {
  return ExpectedDirectionFromDiagnosis(Diagnose(run));
}

std::string DirectionText(const ExpectedDirection& d) {
  if (!d.known) return "Expected direction of change: none, the run gives no diagnosis.";
  std::string from;
  for (const std::string& code : d.verdicts) from += (from.empty() ? "" : ", ") + code;
  std::string text = "Expected direction of change (from the diagnosis" +
                     (from.empty() ? std::string() : ": " + from) +
                     "; not used by the zone calculation):";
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
  if (wanted == 0) return "The diagnosis wants no ring's ore/coke ratio changed.";
  const std::string verdict = against == 0 && with == wanted ? "in the expected direction"
                              : with == 0 && against > 0     ? "against the expected direction"
                              : with == 0                    ? "no change where one is wanted"
                                                             : "partly in the expected direction";
  return "B against A, ore/coke ratio: " + moves + ": " + verdict + ".";
}

}  // namespace cz::charging
