#pragma once
// The point gas of a run as the furnace mixes it: the mean of a probe analysis (probe_co,
// probe_co2) over points 1 to 8 weighted by the hot blast through rings 1 to 8 (ring_blast,
// m3/h), from the JSON state of cohesive-zone-batch --json. A furnace whose probe data agree
// with its top gas gives the top gas's CO and CO2 (lines 221 and 230).

#include <cstddef>

#include <nlohmann/json.hpp>

namespace cz::testing {

inline double BlastWeightedMean(const nlohmann::json& state, const char* field) {
  double weighted = 0.0;
  double blast = 0.0;
  for (std::size_t p = 0; p < 8; ++p) {
    const double ring_blast = state["ring_blast"][p].get<double>();
    weighted += ring_blast * state[field][p].get<double>();
    blast += ring_blast;
  }
  return weighted / blast;
}

// The measured top gas (%) of the data file: line 221 CO, line 230 CO2.
inline double TopGasCo(const nlohmann::json& state) {
  return state["data_lines"][220].get<double>();
}
inline double TopGasCo2(const nlohmann::json& state) {
  return state["data_lines"][229].get<double>();
}

}  // namespace cz::testing
