// The three passes of lower-zone marches over the eight rings: the calibration of K2 (pass 1),
// then with the calibrated K2 the march to the softening temperature (pass 2) and to the melting
// temperature (pass 3). The depth at which a march's step started when it brought the burden to
// the end temperature is the level of that isotherm.

#include "zone/march_isotherms.h"

#include <cfenv>
#include <cstddef>
#include <optional>

#include "data/calc_state.h"
#include "platform/calculation_step.h"
#include "platform/floating_point.h"
#include "platform/user_interface.h"
#include "zone/k2_calibration.h"
#include "zone/lower_zone_march.h"
#include "zone/lower_zone_stage.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;
constexpr long double kTuyereLevel = 25.6L;  // m below the top of the throat
constexpr double kMarchStep = 0.01;          // m

// Whether `known_end` is where this pass's march of ring k would end: the calibration's last
// march, which it came from, started as this one does (no raise of the start gas temperature)
// and watched for the same end temperature; and no failure flag is up, which would fail the
// march on the state.
bool KnownEndHolds(const CalcState& s, const MarchRing& ring, MarchPass pass, bool start_raised,
                   const std::optional<MarchValues>& known_end) {
  const double end_temp = pass == MarchPass::kSoftening ? ring.softening_temp : ring.melting_temp;
  return known_end && !start_raised && s.march_end_temp == end_temp &&
         std::fetestexcept(kFailingFlags) == 0;
}

}  // namespace

void MarchToIsotherm(CalcState& s, std::size_t k, MarchPass pass,
                     const std::optional<MarchValues>& known_end) {
  const CalculationStep step(pass == MarchPass::kSoftening
                                 ? "the march to the softening isotherm of ring"
                                 : "the march to the melting isotherm of ring",
                             k);
  const bool start_raised = s.k2_coefficient[k] > kStartRaiseK2;
  if (start_raised) s.march_start_gas_temp[k] = Checked(s.march_start_gas_temp[k] + 1.0L);
  const MarchRing ring = LoadMarchRing(s, k);
  MarchValues end;
  if (KnownEndHolds(s, ring, pass, start_raised, known_end)) {
    // The calibration's march took the same steps up to here: its values there are this
    // march's end, as the march would store them.
    end = *known_end;
    StoreMarchEnd(end, s, k);
  } else {
    end = RunMarchOnState(s, k, ring, pass, s.march_end_temp);
  }
  // kg/h of coke that carries the carbon still in the burden.
  const double coke = Checked(end.carbon_mass / (0.01L * s.coke_c));
  if (pass == MarchPass::kSoftening) {
    s.softening_level[k] = end.depth;
    s.ring_coke_at_softening[k] = coke;
    s.softening_march_steps[k] = end.step_count;
  } else {
    s.melting_level[k] = end.depth;
    s.ring_coke_at_melting[k] = coke;
    s.melting_march_steps[k] = end.step_count;
  }
}

void SetUpMarches(CalcState& s) {
  s.march_step = kMarchStep;
  s.reserve_level_max = s.reserve_zone_level[8];
  for (std::size_t k = 1; k <= kRings; ++k) {
    if (s.reserve_zone_level[k] > s.reserve_level_max)
      s.reserve_level_max = s.reserve_zone_level[k];
  }
  // Every ring marches the same distance: from its reserve zone as far as the deepest reserve
  // zone lies above the tuyeres.
  for (std::size_t k = 1; k <= kRings; ++k) {
    s.march_length[k] = Checked(kTuyereLevel - s.reserve_level_max);
  }
}

void MarchIsotherms() {
  CalcState& s = state();
  SetUpMarches(s);

  s.march_end_temp = kCalibrationEndTemp;
  const RingIsothermEnds ends = CalibrateRings(s);
  // The FeO with which each ring's calibration started: a negative one (a point balance that
  // left too little burden for its slag and carbon) makes that ring's K2 and levels doubtful.
  for (std::size_t k = 1; k <= kRings; ++k) {
    s.march_start_feo_mass[k] = MarchStartFeoMass(LoadMarchRing(s, k));
  }

  ui().SetProgress(80);
  s.march_end_temp = s.softening_temp;
  for (std::size_t k = 1; k <= kRings; ++k) {
    MarchToIsotherm(s, k, MarchPass::kSoftening, ends[k].softening);
  }
  s.march_end_temp = s.melting_temp;
  for (std::size_t k = 1; k <= kRings; ++k) {
    MarchToIsotherm(s, k, MarchPass::kMelting, ends[k].melting);
  }
}

}  // namespace cz
