#include "charging/burden_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "charging/number_text.h"

namespace cz::charging {
namespace {

constexpr int kMaxBracketSteps = 60;  // doublings of the apex's rise, from 0.1 m
constexpr int kMaxBisections = 100;   // halvings of the apex depth's bracket
constexpr double kApexToleranceM = 1e-12;

double Tan(double degrees) { return std::tan(degrees * std::numbers::pi / 180.0); }

}  // namespace

BurdenSurface::BurdenSurface(double wall_radius_m, double depth_m) : wall_radius_(wall_radius_m) {
  const int cells = std::max(1, static_cast<int>(std::ceil(wall_radius_m / kSurfaceCellM - 1e-9)));
  cell_ = wall_radius_m / cells;
  depth_.assign(static_cast<std::size_t>(cells) + 1, depth_m);
  area_.resize(depth_.size());
  for (int i = 0; i <= cells; ++i) {
    const double inner = std::max(0.0, (i - 0.5) * cell_);
    const double outer = std::min(wall_radius_m, (i + 0.5) * cell_);
    area_[static_cast<std::size_t>(i)] = std::numbers::pi * (outer * outer - inner * inner);
  }
}

double BurdenSurface::DepthAt(double r) const {
  const double x = std::clamp(r / cell_, 0.0, static_cast<double>(Nodes() - 1));
  const int i = std::min(static_cast<int>(x), Nodes() - 2);
  const double f = x - i;
  return Depth(i) * (1.0 - f) + Depth(i + 1) * f;
}

void BurdenSurface::Descend(double metres) {
  for (double& d : depth_) d += metres;
}

double BurdenSurface::HeapVolume(double apex_r, double apex_depth, double tan_in,
                                 double tan_out) const {
  double volume = 0.0;
  for (int i = 0; i < Nodes(); ++i) {
    const double r = Radius(i);
    const double cone = apex_depth + (r < apex_r ? (apex_r - r) * tan_in : (r - apex_r) * tan_out);
    const double rise = Depth(i) - cone;
    if (rise > 0.0) volume += rise * CellArea(i);
  }
  return volume;
}

double BurdenSurface::AddHeap(double apex_r, double volume_m3, double inner_deg, double outer_deg) {
  const double tan_in = Tan(inner_deg);
  const double tan_out = Tan(outer_deg);
  // The deepest apex lays down nothing; raise it until the heap holds the volume.
  double low = *std::max_element(depth_.begin(), depth_.end());  // deeper bound, no volume
  double rise = 0.1;
  double high = low - rise;  // shallower bound
  int steps = 0;
  while (HeapVolume(apex_r, high, tan_in, tan_out) < volume_m3) {
    if (++steps > kMaxBracketSteps) {
      throw std::runtime_error("the heap of " + Fixed(volume_m3, 3) + " m3 at radius " +
                               MetresText(apex_r) + " cannot be fitted into the throat");
    }
    rise *= 2.0;
    high = low - rise;
  }
  for (int i = 0; i < kMaxBisections && low - high > kApexToleranceM; ++i) {
    const double mid = 0.5 * (low + high);
    (HeapVolume(apex_r, mid, tan_in, tan_out) < volume_m3 ? low : high) = mid;
  }
  const double apex = 0.5 * (low + high);
  for (int i = 0; i < Nodes(); ++i) {
    const double r = Radius(i);
    const double cone = apex + (r < apex_r ? (apex_r - r) * tan_in : (r - apex_r) * tan_out);
    depth_[static_cast<std::size_t>(i)] = std::min(Depth(i), cone);
  }
  return apex;
}

double BurdenSurface::VolumeAbove(const std::vector<double>& earlier) const {
  double volume = 0.0;
  for (int i = 0; i < Nodes(); ++i) {
    volume += (earlier[static_cast<std::size_t>(i)] - Depth(i)) * CellArea(i);
  }
  return volume;
}

}  // namespace cz::charging
