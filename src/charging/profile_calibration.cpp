#include "charging/profile_calibration.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "charging/number_text.h"
#include "charging/text_input.h"

namespace cz::charging {
namespace {

constexpr double kLowestAngleDeg = 20.0;
constexpr double kHighestAngleDeg = 45.0;
constexpr double kAngleToleranceDeg = 0.1;
constexpr int kRounds = 3;
constexpr int kMaxGoldenSteps = 40;
constexpr double kScanStepDeg = 1.0;    // the first round's scan of each angle
constexpr double kRefineSpanDeg = 2.0;  // later rounds search this far either side

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

const std::vector<double>& EndSurface(const ChargingResult& r) {
  return r.layers.empty() ? r.start_depth_m : r.layers.back().depth_m;
}

double DepthOnGrid(const std::vector<double>& depth, double cell, double r) {
  const double x = std::clamp(r / cell, 0.0, static_cast<double>(depth.size() - 1));
  const std::size_t i = std::min(static_cast<std::size_t>(x), depth.size() - 2);
  const double f = x - static_cast<double>(i);
  return depth[i] * (1.0 - f) + depth[i + 1] * f;
}

class Fitter {
 public:
  Fitter(const Programme& p, const ChargingFurnace& f, const std::vector<ProfilePoint>& points)
      : programme_(p), furnace_(f), points_(points) {}

  double Rms(double coke_deg, double ore_deg) {
    Programme p = programme_;
    p.coke.repose_inner_deg = p.coke.repose_outer_deg = coke_deg;
    p.ore.repose_inner_deg = p.ore.repose_outer_deg = ore_deg;
    ++simulations_;
    return ProfileRms(SimulateCharging(p, furnace_), points_);
  }

  // The angle in [low, high] that minimises rms(angle), by golden section.
  template <class Rms>
  double Golden(Rms rms, double low, double high) {
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = std::max(low, kLowestAngleDeg), b = std::min(high, kHighestAngleDeg);
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = rms(c), fd = rms(d);
    for (int i = 0; i < kMaxGoldenSteps && b - a > kAngleToleranceDeg; ++i) {
      if (fc < fd) {
        b = d, d = c, fd = fc, c = b - g * (b - a), fc = rms(c);
      } else {
        a = c, c = d, fc = fd, d = a + g * (b - a), fd = rms(d);
      }
    }
    return (a + b) / 2.0;
  }

  // The whole range scanned every degree, then the best degree refined: the end-of-charge
  // surface answers the angle with minima a few millimetres deep besides the true one (the
  // coke's angle is seen only through the ore layer on it), which a golden section over the
  // whole range can settle into.
  template <class Rms>
  double Scan(Rms rms) {
    double best = kLowestAngleDeg, best_rms = rms(best);
    for (double a = kLowestAngleDeg + kScanStepDeg; a <= kHighestAngleDeg + 1e-9;
         a += kScanStepDeg) {
      const double value = rms(a);
      if (value < best_rms) best = a, best_rms = value;
    }
    return Golden(rms, best - kScanStepDeg, best + kScanStepDeg);
  }

  int simulations() const { return simulations_; }

 private:
  const Programme& programme_;
  const ChargingFurnace& furnace_;
  const std::vector<ProfilePoint>& points_;
  int simulations_ = 0;
};

}  // namespace

std::vector<ProfilePoint> ParseProfile(const std::string& text, const std::string& file,
                                       double wall_radius_m) {
  std::vector<ProfilePoint> points;
  std::istringstream lines(text);
  std::string raw;
  int line = 0;
  auto fail = [&](const std::string& what) {
    throw ProfileError(file + ", line " + std::to_string(line) + ": " + what);
  };
  while (std::getline(lines, raw)) {
    ++line;
    const std::string content = Trim(raw.substr(0, raw.find('#')));
    if (content.empty()) continue;
    const auto comma = content.find(',');
    if (points.empty() && HasLetter(content)) continue;  // a header of column names
    if (comma == std::string::npos) fail("expected \"radius,depth\" in metres");
    ProfilePoint point{};
    const std::string radius = Trim(content.substr(0, comma));
    const std::string depth = Trim(content.substr(comma + 1));
    if (!ParseDecimal(radius, point.radius_m)) fail("radius \"" + radius + "\" is not a number");
    if (!ParseDecimal(depth, point.depth_m)) fail("depth \"" + depth + "\" is not a number");
    if (point.radius_m < 0.0 || point.radius_m > wall_radius_m) {
      fail("radius " + radius + " m lies outside the throat (0 to " + Fixed(wall_radius_m, 2) +
           " m)");
    }
    if (point.depth_m < 0.0 || point.depth_m > 10.0)
      fail("depth " + depth + " m is outside 0 to 10 m");
    points.push_back(point);
  }
  if (points.size() < 3) {
    throw ProfileError(file + ": a profile needs at least three points, it has " +
                       std::to_string(points.size()));
  }
  return points;
}

std::vector<ProfilePoint> ReadProfileFile(const std::string& path, double wall_radius_m) {
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(path, why);
  if (!text) throw ProfileError(path + ": " + why);
  return ParseProfile(*text, path, wall_radius_m);
}

double ProfileOffset(const ChargingResult& result, const std::vector<ProfilePoint>& points) {
  const std::vector<double>& surface = EndSurface(result);
  double sum = 0.0;
  for (const ProfilePoint& p : points) {
    sum += p.depth_m - DepthOnGrid(surface, result.grid_cell_m, p.radius_m);
  }
  return sum / static_cast<double>(points.size());
}

double ProfileRms(const ChargingResult& result, const std::vector<ProfilePoint>& points) {
  const std::vector<double>& surface = EndSurface(result);
  const double offset = ProfileOffset(result, points);
  double sum = 0.0;
  for (const ProfilePoint& p : points) {
    const double d = p.depth_m - DepthOnGrid(surface, result.grid_cell_m, p.radius_m) - offset;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(points.size()));
}

ProfileFit FitReposeAngles(const Programme& programme, const ChargingFurnace& furnace,
                           const std::vector<ProfilePoint>& points) {
  Fitter fitter(programme, furnace, points);
  ProfileFit fit;
  fit.coke_repose_deg = programme.coke.repose_inner_deg;
  fit.ore_repose_deg = programme.ore.repose_inner_deg;
  fit.rms_before_m = ProfileRms(SimulateCharging(programme, furnace), points);
  const auto ore_rms = [&](double a) { return fitter.Rms(fit.coke_repose_deg, a); };
  const auto coke_rms = [&](double a) { return fitter.Rms(a, fit.ore_repose_deg); };
  fit.ore_repose_deg = fitter.Scan(ore_rms);
  fit.coke_repose_deg = fitter.Scan(coke_rms);
  for (int round = 1; round < kRounds; ++round) {
    fit.ore_repose_deg = fitter.Golden(ore_rms, fit.ore_repose_deg - kRefineSpanDeg,
                                       fit.ore_repose_deg + kRefineSpanDeg);
    fit.coke_repose_deg = fitter.Golden(coke_rms, fit.coke_repose_deg - kRefineSpanDeg,
                                        fit.coke_repose_deg + kRefineSpanDeg);
  }
  Programme fitted = programme;
  fitted.coke.repose_inner_deg = fitted.coke.repose_outer_deg = fit.coke_repose_deg;
  fitted.ore.repose_inner_deg = fitted.ore.repose_outer_deg = fit.ore_repose_deg;
  const ChargingResult result = SimulateCharging(fitted, furnace);
  fit.rms_after_m = ProfileRms(result, points);
  fit.level_offset_m = ProfileOffset(result, points);
  fit.at_range_edge = std::min(fit.coke_repose_deg, fit.ore_repose_deg) < kLowestAngleDeg + 0.5 ||
                      std::max(fit.coke_repose_deg, fit.ore_repose_deg) > kHighestAngleDeg - 0.5;
  fit.fitted_surface_m = EndSurface(result);
  fit.grid_cell_m = result.grid_cell_m;
  fit.simulations = fitter.simulations() + 2;
  return fit;
}

}  // namespace cz::charging
