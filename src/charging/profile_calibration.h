#pragma once
// The angles of repose fitted to a measured burden-surface profile, as a profile meter gives
// it: a CSV of radius (m, from the axis) and depth (m below the top of the throat) of the
// surface at the end of a charge. The fit is least squares over the measured points: the
// coke's and the ore's angle (each the same towards the axis and towards the wall) that make
// the simulated end-of-charge surface pass closest to them in shape. The level is left out:
// the burden goes on descending after the charge and a meter's zero has its own error, so the
// mean depth difference is taken off and reported, not fitted by the angles.

#include <stdexcept>
#include <string>
#include <vector>

#include "charging/charging_simulation.h"
#include "charging/programme.h"

namespace cz::charging {

struct ProfilePoint {
  double radius_m;
  double depth_m;
};

// A profile file that cannot be read or holds a bad line: "FILE, line N: what is wrong".
class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines of "radius,depth" (a header line of words is allowed first, `#` starts a comment,
// decimal point only), at least three points, radii within 0 and `wall_radius_m`.
std::vector<ProfilePoint> ParseProfile(const std::string& text, const std::string& file,
                                       double wall_radius_m);
std::vector<ProfilePoint> ReadProfileFile(const std::string& path, double wall_radius_m);

struct ProfileFit {
  double coke_repose_deg = 0.0;
  double ore_repose_deg = 0.0;
  double rms_before_m = 0.0;    // with the programme's own angles
  double rms_after_m = 0.0;     // with the fitted ones
  double level_offset_m = 0.0;  // measured less simulated mean depth, fitted angles (+: deeper)
  bool at_range_edge = false;   // an angle within 0.5 degree of 20 or 45: not fixed by the profile
  int simulations = 0;
  std::vector<double> fitted_surface_m;  // end-of-charge depth per grid node, fitted angles
  double grid_cell_m = 0.0;
};

// Mean depth (m) of the points below the end-of-charge surface of `result` (negative: above).
double ProfileOffset(const ChargingResult& result, const std::vector<ProfilePoint>& points);
// Root-mean-square distance (m) between the end-of-charge surface of `result`, moved by that
// offset, and the points: the difference of shape.
double ProfileRms(const ChargingResult& result, const std::vector<ProfilePoint>& points);

// Fits the two angles within 20 to 45 degrees, each in turn: first a scan of every degree and a
// golden-section search about the best, then two rounds of golden sections 2 degrees either
// side, to 0.1 degree (about 120 simulations).
ProfileFit FitReposeAngles(const Programme& programme, const ChargingFurnace& furnace,
                           const std::vector<ProfilePoint>& points);

}  // namespace cz::charging
