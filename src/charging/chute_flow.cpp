#include "charging/chute_flow.h"

#include <cmath>
#include <numbers>

#include "charging/number_text.h"

namespace cz::charging {
namespace {

constexpr double kStepM = 0.001;  // RK4 step along the chute, m

struct ChuteTerms {
  double cos_b, sin_b, omega, mu;
  NormalForce sum;

  // N1 at s, m/s2: the chute bottom's push, gravity less the centrifugal component.
  double BottomForce(double s) const {
    return kGravity * sin_b - omega * omega * s * sin_b * cos_b;
  }

  // de/ds at s for the kinetic energy per unit mass e = v^2 / 2, J/kg per m.
  double Slope(double s, double e) const {
    const double v = std::sqrt(std::max(0.0, 2.0 * e));
    const double n1 = BottomForce(s);
    const double n2 = 2.0 * omega * v * sin_b;
    const double normal = sum == NormalForce::kVector ? std::hypot(n1, n2) : n1 + n2;
    return kGravity * cos_b + omega * omega * s * sin_b * sin_b - mu * normal;
  }
};

}  // namespace

double ChuteExitSpeed(const ChuteInput& in) {
  const double b = in.angle_deg * std::numbers::pi / 180.0;
  const ChuteTerms t{std::cos(b), std::sin(b), 2.0 * std::numbers::pi * in.rotation_rpm / 60.0,
                     in.friction, in.normal_force};
  const int steps = static_cast<int>(std::ceil(in.length_m / kStepM - 1e-9));
  const double h = in.length_m / steps;
  double e = 0.5 * in.entry_speed_m_s * in.entry_speed_m_s;
  for (int i = 0; i < steps; ++i) {
    const double s = i * h;
    if (t.BottomForce(s + h) < 0.0) {
      throw ChuteError("at the chute angle " + DegreesText(in.angle_deg) +
                       " the burden lifts off the chute's bottom (the rotation pulls harder than "
                       "gravity presses) " +
                       MetresText(s + h) + " along the chute");
    }
    const double k1 = t.Slope(s, e);
    const double k2 = t.Slope(s + h / 2, e + h / 2 * k1);
    const double k3 = t.Slope(s + h / 2, e + h / 2 * k2);
    const double k4 = t.Slope(s + h, e + h * k3);
    e += h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
    if (e <= 0.0) {
      throw ChuteError("at the chute angle " + DegreesText(in.angle_deg) +
                       " the burden stops on the chute " + MetresText(s + h) +
                       " from the tilting point (friction greater than the pull down the chute)");
    }
  }
  return std::sqrt(2.0 * e);
}

}  // namespace cz::charging
