#pragma once
// The run's warnings about figures that cannot be trusted as they stand, though the run goes on:
// probe points whose balance makes far more or far less hot metal than the furnace, a negative
// direct-reduction factor (after stage 1), and reserve-zone levels held at their cap (after
// stage 3). Each is a warning box like the others of the run.

#include <string>
#include <vector>

#include "run/run_sequence.h"

namespace cz {

// A point's hot metal per 1000 m3 of blast above this many times the furnace's, or below the
// other bound, is warned about.
inline constexpr double kPointHotMetalRatioHigh = 2.0;
inline constexpr double kPointHotMetalRatioLow = 0.5;
// A direct-reduction factor below this is negative: the factor moves in steps of 0.01, and one
// that came back to 0 that way is some -7.5e-16, not negative.
inline constexpr double kNegativeDirectReductionBound = -0.005;

// "1, 2, 8": the rings or points in the order given.
std::string NumberList(const std::vector<int>& numbers);

std::string PointHotMetalText(int point, double ratio);
std::string NegativeDirectReductionText(double factor);
std::string CappedReserveZoneText(const std::vector<int>& rings);

// After stage 1: one warning per probe point (1 to 8) whose point_hot_metal is more than twice
// or less than half 1000 x hot_metal_per_blast, then one when direct_reduction_factor is
// negative.
void WarnAboutPointBalances(RunView& view);

// After stage 3: one warning listing the rings whose reserve_zone_level is the stored cap.
void WarnAboutCappedReserveZone();

}  // namespace cz
