#pragma once
// Pass 1 of the lower-zone marches: K2 of each ring is raised in steps of 1 from its estimate
// until a march of march_length from the reserve zone brings the gas to the bottom gas
// temperature. Above K2 = 10000 every march starts 1 degC hotter than the one before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/calc_state.h"
#include "zone/lower_zone_march.h"

namespace cz {

// Restarts a calibration may make: K2 from its estimate up to 10000, where the start
// temperature begins to rise, and from there 10000 more raises of 1 degC, far more than the
// bottom gas temperature lies above the reserve-zone gas. A ring still short then cannot be
// calibrated.
inline constexpr std::int32_t kMaxCalibrationRestarts = 20000;

// March steps a calibration may take in all: 20000 restarts of the longest march of a correct
// case (from a reserve zone at the stock line to the tuyeres, 2561 steps) are 51 million. With
// longer marches (a reserve zone above the stock line) fewer restarts are allowed, so that a
// calibration that cannot end stops after some 9 s on one core.
inline constexpr std::int32_t kMaxCalibrationSteps = 60000000;

// K2 above which each march starts 1 degC hotter, kcal/(h m3 degC).
inline constexpr double kStartRaiseK2 = 10000.0;

// The restarts the calibration of `ring` may make: kMaxCalibrationRestarts, or fewer when its
// marches are so long that they would take more than kMaxCalibrationSteps.
std::int32_t CalibrationRestartLimit(const MarchRing& ring);

// Where the marches of passes 2 and 3 of a ring end, as its calibration showed them: the values
// of the calibration's last march after the first step that brought the burden to the softening
// and to the melting temperature, when a probe ran that march to its end without a failure and
// the march passed them. The marches of passes 2 and 3 take the same steps up to there when
// they start as it did (K2 at most 10000, so that their start gas temperature is not raised).
struct IsothermEnds {
  std::optional<MarchValues> softening;
  std::optional<MarchValues> melting;
};
using RingIsothermEnds = std::array<IsothermEnds, 9>;  // by ring, 1 to 8

// Pass 1 for rings 1 to 8 in order: k2_coefficient, march_start_gas_temp, calibration_restarts,
// calibration_march_steps and the march fields of the last march of each ring. The first march
// that ends a ring's calibration is found by probing and bisecting, or by trying every march in
// order with LiteralSearches(); the marches are tried on several threads when RingParallelism()
// is on. The outcome is the same every way. Throws as
// the ring's march does, or ConvergenceError after kMaxCalibrationRestarts restarts (fewer when
// kMaxCalibrationSteps are reached first). Returns what the calibrations showed of passes 2
// and 3.
RingIsothermEnds CalibrateRings(CalcState& s);

// Pass 1 for ring k alone, on the calling thread.
void CalibrateRing(CalcState& s, std::size_t k);

}  // namespace cz
