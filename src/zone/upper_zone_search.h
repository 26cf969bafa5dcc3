#pragma once
// The two searches of the upper zone of a ring: alfa (burden over gas water equivalent) and the
// heat-transfer coefficient that bring the model's gas temperature at the probe level down to
// the measured one.

#include <cstdint>

#include "zone/upper_zone_model.h"

namespace cz {

// Which search is running, for the message when it does not converge.
enum class UpperZoneSearch { kAlfa, kK1 };

// Starting value of alfa in both searches (1 would divide by zero in the model).
inline constexpr double kAlfaStart = static_cast<double>(0.99999L);

// One search of ring `ring_number`: a (the stored alfa of the search, in/out) is walked down in
// steps of 0.00001 from its value until the model's gas temperature at the probe level, with the
// coefficient that brings the burden to `target_burden_temp` there, is within 0.1 degC of
// `probe_temp` or below it. Each pass stores the coefficient in `coefficient` (the protected
// statement: when its logarithm or division fails, it keeps its older value and the search goes
// on), a in `a` and the number of passes so far in `passes`. The trial burden water equivalent
// of a pass is W = Wp * a, with Wp = probe_gas_heat / probe_temp (kcal/h over degC) the water
// equivalent of the gas at the probe point. Throws ConvergenceError when a would fall to 0 or
// below, FloatingPointError when an unprotected statement fails. By default the stopping
// candidate is found by probing and bisecting (upper_zone_search.cpp), with the same result;
// LiteralSearches() walks every candidate.
void SearchUpperZone(const UpperZoneRing& ring, double probe_gas_heat, double target_burden_temp,
                     double probe_temp, double& a, double& coefficient, std::int32_t& passes,
                     UpperZoneSearch which, int ring_number);

}  // namespace cz
