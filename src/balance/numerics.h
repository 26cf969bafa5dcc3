#pragma once
// Numerical routines shared by the stages; inputs and results in the calculation state.

namespace cz {

// Gaussian elimination without pivoting on lin_system (lin_n rows); result in lin_solution.
void SolveLinearSystem();

// Least-squares line through regression_x/regression_y (eight points): regression_r,
// regression_slope, regression_intercept.
double LineValue(double x);  // window_line_slope * x + window_line_intercept
void FitLine();

}  // namespace cz
