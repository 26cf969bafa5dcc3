#pragma once
// The charging simulation as JSON: `rings` (eight objects, ring 1 first, each with its
// ore_coke_ratio, layer thicknesses and coke share beside the run's figures), `positions` (the
// falling point and any wall impact of every position), the rank correlation and its sentence,
// the expected direction of change from the diagnosis verdicts.

#include <nlohmann/json.hpp>
#include <string>

#include "charging/charging_simulation.h"
#include "charging/programme.h"
#include "charging/ring_comparison.h"

namespace cz {

nlohmann::ordered_json ChargingJson(const std::string& programme_path, const std::string& data_path,
                                    const charging::Programme& programme,
                                    const charging::ChargingResult& result,
                                    const charging::RingComparison& comparison);

}  // namespace cz
