#pragma once
// How many coke windows the window arrays hold.
//
// The count of coke layers that cross the zone is an estimate from the zone's height and the
// burden descent; it is not bounded. The radius and area of each window are kept for the first
// kMaxCokeWindows windows only: a larger count is kept as it is (the layers are still drawn and
// counted), and the windows beyond the arrays are neither searched nor listed.

#include <algorithm>
#include <cstdint>

#include "data/calc_state.h"

namespace cz {

inline constexpr int kMaxCokeWindows = 50;
static_assert(decltype(CalcState::window_area)::size() == kMaxCokeWindows);
static_assert(decltype(CalcState::window_radius)::size() == kMaxCokeWindows);

// Windows with a stored radius and area for this coke_window_count: none for a count below 1.
inline int StoredCokeWindows(std::int32_t coke_window_count) {
  return std::clamp<std::int32_t>(coke_window_count, 0, kMaxCokeWindows);
}

}  // namespace cz
