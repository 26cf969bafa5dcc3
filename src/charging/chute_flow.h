#pragma once
// The burden's slide down the rotating chute. Along the chute (s from the tilting point, m) the
// material feels gravity, the centrifugal pull of the rotation and the friction of the normal
// force from the chute's bottom (gravity less the centrifugal component) and its side wall
// (Coriolis):
//   v dv/ds = g cos b + w^2 s sin^2 b - mu N,
//   N1 = g sin b - w^2 s sin b cos b,  N2 = 2 w v sin b,
//   N = sqrt(N1^2 + N2^2) (one contact force) or N1 + N2 (two contacts),
// with b the chute angle from the vertical and w = 2 pi n / 60 for n rpm. It is integrated in the
// kinetic energy per unit mass e = v^2 / 2 (de/ds = the right-hand side above) with fourth-order
// Runge-Kutta steps of 1 mm, so that the closed forms without friction or without rotation are
// met to rounding.

#include <stdexcept>
#include <string>

#include "charging/programme.h"

namespace cz::charging {

inline constexpr double kGravity = 9.80665;  // m/s2

// Material that stops on the chute or lifts off its bottom at a position's angle.
class ChuteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChuteInput {
  double angle_deg = 0.0;  // from the vertical
  double length_m = 0.0;   // tilting point to tip
  double rotation_rpm = 0.0;
  double entry_speed_m_s = 0.0;
  double friction = 0.0;
  NormalForce normal_force = NormalForce::kVector;
};

// Speed along the chute at its tip, m/s. Throws ChuteError naming the angle when the material
// stops (v <= 0) or lifts off the bottom (N1 < 0) on the way.
double ChuteExitSpeed(const ChuteInput& in);

}  // namespace cz::charging
