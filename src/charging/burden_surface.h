#pragma once
// The burden surface in the throat: its depth below the top of the throat (m, downward) on a
// radial grid of 1 cm from the axis to the wall. A heap is laid down as a cone about its apex
// with the material's inner (towards the axis) and outer (towards the wall) angles of repose,
// cut by the surface beneath it; the apex depth comes from the volume balance by bisection.

#include <vector>

namespace cz::charging {

inline constexpr double kSurfaceCellM = 0.01;  // radial grid spacing, m

class BurdenSurface {
 public:
  // A flat surface at `depth_m` in a throat of radius `wall_radius_m`.
  BurdenSurface(double wall_radius_m, double depth_m);

  int Nodes() const { return static_cast<int>(depth_.size()); }
  double Radius(int i) const { return i * cell_; }
  double Depth(int i) const { return depth_[static_cast<std::size_t>(i)]; }
  double WallRadius() const { return wall_radius_; }
  // Area of the annulus that node i stands for, m2 (half a cell either side, within the wall).
  double CellArea(int i) const { return area_[static_cast<std::size_t>(i)]; }
  // Depth at radius r (m), linear between the nodes; r beyond the wall reads the wall's node.
  double DepthAt(double r) const;
  const std::vector<double>& Depths() const { return depth_; }

  // The whole surface moves down by `metres` (the burden's descent between batches).
  void Descend(double metres);
  // Lays down `volume_m3` as a heap with its apex at radius `apex_r` (m). Returns the apex's
  // depth, m. Throws std::runtime_error when the bisection cannot bracket the volume.
  double AddHeap(double apex_r, double volume_m3, double inner_deg, double outer_deg);
  // Volume between this surface and a deeper earlier one (m3): what was laid down since.
  double VolumeAbove(const std::vector<double>& earlier) const;

 private:
  double HeapVolume(double apex_r, double apex_depth, double tan_in, double tan_out) const;

  double wall_radius_;
  double cell_;
  std::vector<double> depth_;
  std::vector<double> area_;
};

}  // namespace cz::charging
