#include "charging/free_flight.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "charging/chute_flow.h"

namespace cz::charging {
namespace {

constexpr double kTimeStepS = 0.002;
constexpr double kMaxFlightS = 10.0;
constexpr int kBisections = 60;

struct Path {
  const FlightStart& a;
  double Radius(double t) const {
    const double radial = a.tip_radius_m + a.radial_speed * t;
    const double sideways = a.tangential_speed * t;
    return std::sqrt(radial * radial + sideways * sideways);
  }
  double Depth(double t) const {
    return a.tip_depth_m + a.downward_speed * t + 0.5 * kGravity * t * t;
  }
};

// The time in (t0, t1] where `above` turns false, by bisection; above(t0) is true.
template <class Above>
double Crossing(double t0, double t1, Above above) {
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (t0 + t1);
    (above(mid) ? t0 : t1) = mid;
  }
  return t1;
}

}  // namespace

FlightStart StartAtTip(double angle_deg, double chute_length_m, double tilt_depth_m,
                       double exit_speed, double rotation_rpm) {
  const double b = angle_deg * std::numbers::pi / 180.0;
  const double omega = 2.0 * std::numbers::pi * rotation_rpm / 60.0;
  FlightStart start;
  start.tip_radius_m = chute_length_m * std::sin(b);
  start.tip_depth_m = tilt_depth_m + chute_length_m * std::cos(b);
  start.radial_speed = exit_speed * std::sin(b);
  start.tangential_speed = omega * start.tip_radius_m;
  start.downward_speed = exit_speed * std::cos(b);
  return start;
}

Flight Fly(const FlightStart& start, const BurdenSurface& surface) {
  const Path path{start};
  const double wall = surface.WallRadius();
  auto inside = [&](double t) { return path.Radius(t) < wall; };
  auto above = [&](double t) { return path.Depth(t) < surface.DepthAt(path.Radius(t)); };
  if (!above(0.0) || !inside(0.0)) {
    throw std::runtime_error(
        "the chute's tip reaches into the burden or beyond the wall; raise "
        "the stockline or shorten the chute");
  }
  Flight flight;
  flight.path.push_back({path.Radius(0.0), path.Depth(0.0)});
  for (double t0 = 0.0; t0 < kMaxFlightS; t0 += kTimeStepS) {
    const double t1 = t0 + kTimeStepS;
    if (!inside(t1)) {
      const double t = Crossing(t0, t1, inside);
      flight.wall_impact = true;
      flight.wall_impact_depth_m = path.Depth(t);
      flight.falling_radius_m = wall;
      flight.landing_depth_m = surface.DepthAt(wall);
      flight.time_s = t;
      flight.path.push_back({wall, flight.wall_impact_depth_m});
      return flight;
    }
    if (!above(t1)) {
      const double t = Crossing(t0, t1, above);
      flight.falling_radius_m = path.Radius(t);
      flight.landing_depth_m = path.Depth(t);
      flight.time_s = t;
      flight.path.push_back({flight.falling_radius_m, flight.landing_depth_m});
      return flight;
    }
    flight.path.push_back({path.Radius(t1), path.Depth(t1)});
  }
  throw std::runtime_error(
      "the burden's path from the chute tip meets neither the burden "
      "surface nor the wall within 10 s");
}

}  // namespace cz::charging
