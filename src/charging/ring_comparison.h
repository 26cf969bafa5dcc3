#pragma once
// The simulated rings beside the run: the run's ore/coke ratio of each ring (from the burden's
// distribution over the rings), the probe point's gas temperature and CO utilisation, the rank
// correlation and its sentence; and the per-ring table and the positions as text.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "charging/charging_simulation.h"
#include "charging/expected_direction.h"
#include "charging/programme.h"
#include "data/calc_state.h"

namespace cz::charging {

struct RingComparison {
  bool with_run = false;  // false: no run yet, the run's figures are NaN
  std::array<double, kRings> run_ore_coke_ratio{};
  std::array<double, kRings> probe_temp_c{};
  std::array<double, kRings> co_utilisation{};
  std::optional<double> rho;  // simulated O/C against CO utilisation
  std::string sentence;
  // What the diagnosis of the run asks of the programme; unknown without a run.
  ExpectedDirection direction;
};

// From a run's state after stage 1 at least; without a run (nullptr) the run's figures are NaN
// and the sentence asks for the run.
RingComparison CompareWithRun(const ChargingResult& result, const CalcState* run);

// The programme's figures that still hold their defaults ("chute length 3.0 m", ...): each is
// a plant value needed.
std::vector<std::string> DefaultedFigures(const Programme& programme);

// The text of the command line: a heading, a row per ring (ring number first), the positions,
// the sentence, the expected direction, the defaulted figures.
std::vector<std::string> ChargingTableLines(const Programme& programme,
                                            const ChargingResult& result,
                                            const RingComparison& comparison);

}  // namespace cz::charging
