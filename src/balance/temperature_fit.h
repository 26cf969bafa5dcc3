#pragma once
// The radial temperature fit: a straight line through the probe temperatures over the radius,
// shifted and tilted until the blast-weighted mean of the fitted temperatures at the probe
// points equals the top-gas temperature within 1 degC.

namespace cz {

// Step 1: regression_x/regression_y = ring_outer_radius/probe_temp and FitLine.
void FitProbeTemperatureLine();

// Bounds of the two searches, which the furnace model leaves open (the slope search ends by
// itself only when the slope rises above 5000 degC/m). 10^7 steps of 0.00001 m are a shift of
// 100 m, 25 times the throat radius; 2 x 10^6 steps of 0.01 are a slope change of 20000
// degC/m, four times the rising end, while probe temperatures over the throat give slopes of
// some hundreds of degC/m. A furnace never comes near either; reaching one takes about a
// second.
inline constexpr int kMaxShiftSearchPasses = 10'000'000;
inline constexpr int kMaxSlopeSearchPasses = 2'000'000;

// Step 3: radius_shift moved by 0.00001 m per pass until the line at the shift is within 3 %
// of the blast-weighted mean probe temperature. Counts its passes in shift_search_passes.
// Throws ConvergenceError when the line is level (the shift cannot move it), when the shift
// swings between two values, when the comparison is not a number, and after max_passes.
void SearchRadiusShift(int max_passes = kMaxShiftSearchPasses);

// Step 4: regression_slope moved by 0.01 per pass until the blast-weighted mean of
// point_fit_temp is within 1 degC of top_gas_temp, or the slope rises above 5000. Counts its
// passes in slope_search_passes. Throws ConvergenceError when every point is held at the lower
// limit while the slope falls (nothing can change any more), when the slope swings between two
// values, and after max_passes.
void SearchFitSlope(int max_passes = kMaxSlopeSearchPasses);

}  // namespace cz
