#pragma once
// The burden's free flight from the chute's tip to the burden surface, without gas drag. The tip
// is at radius r0 = L sin b and depth z0 = z_tilt + L cos b (z_tilt the tilting point's depth,
// negative above the top of the throat); the material leaves it with u_r = v sin b outward,
// u_t = w r0 sideways (the chute's rotation) and u_z = v cos b downward:
//   r(t) = sqrt((r0 + u_r t)^2 + (u_t t)^2),  z(t) = z0 + u_z t + g t^2 / 2.
// The landing point is where z(t) meets the surface (steps of 2 ms, then bisection). A path
// that reaches the throat's wall first is flagged as a wall impact, with the depth of the
// impact; the material then slides down the wall and its heap stands at the wall.

#include <vector>

#include "charging/burden_surface.h"

namespace cz::charging {

struct FlightStart {
  double tip_radius_m = 0.0;
  double tip_depth_m = 0.0;
  double radial_speed = 0.0;      // m/s
  double tangential_speed = 0.0;  // m/s
  double downward_speed = 0.0;    // m/s
};

struct PathPoint {
  double radius_m;
  double depth_m;
};

struct Flight {
  double falling_radius_m = 0.0;  // where the heap's apex stands
  double landing_depth_m = 0.0;   // depth of the surface there before the heap
  double time_s = 0.0;
  bool wall_impact = false;
  double wall_impact_depth_m = 0.0;  // where the path reaches the wall, when it does
  std::vector<PathPoint> path;       // every 2 ms from the tip, ending at the landing or the wall
};

// The tip and the speeds leaving it for chute angle `angle_deg`.
FlightStart StartAtTip(double angle_deg, double chute_length_m, double tilt_depth_m,
                       double exit_speed, double rotation_rpm);
// The flight onto `surface`. Throws std::runtime_error when the path neither lands nor reaches
// the wall within 10 s (a surface far below any throat).
Flight Fly(const FlightStart& start, const BurdenSurface& surface);

}  // namespace cz::charging
