#pragma once
// Numerical routines shared by the stages; inputs and results in the calculation state.

namespace cz {

// Gaussian elimination without pivoting on lin_system (lin_n rows); result in lin_solution.
void SolveLinearSystem();

// What the least-squares line makes of a correlation whose denominator is 0 (equal x or
// equal y values): a failed division, or a correlation of 0 with the fit going on (a level
// line through equal y values: slope 0, intercept their common value).
enum class ZeroSpread { kFails, kNoCorrelation };

// Least-squares line through regression_x/regression_y (eight points): regression_r,
// regression_slope, regression_intercept.
double LineValue(double x);  // window_line_slope * x + window_line_intercept
// The same rounded to the stored double without a test of the flags, for a block of statements
// whose flags are tested once at its end.
double LineValueUnchecked(double x);
void FitLine(ZeroSpread zero_spread = ZeroSpread::kFails);

}  // namespace cz
