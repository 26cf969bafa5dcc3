#include "draw/section_geometry.h"

#include "draw/rysunek.h"

namespace cz {
namespace {

constexpr int kThroatRadius = 7300 / 2;  // mm
constexpr int kBellyRadius = 10900 / 2;  // mm
constexpr int kHearthRadius = 9750 / 2;  // mm
constexpr int kThroatBottom = 2295;      // mm below the top of the throat
constexpr int kShaftBottom = 20595;
constexpr int kBellyBottom = 22595;
constexpr int kBoshBottom = 25464;
constexpr int kHearthBottom = 29690;
constexpr int kProbeLevel = 4910;    // mm
constexpr int kTuyereLevel = 25600;  // mm
constexpr int kRight = SectionMapping::kRight;
constexpr int kLeft = SectionMapping::kLeft;

}  // namespace

QPolygon FurnaceOutlineHalf(const SectionMapping& m, int side) {
  return QPolygon({QPoint(m.x0, m.y0), m.At(kThroatRadius, 0, side),
                   m.At(kThroatRadius, kThroatBottom, side), m.At(kBellyRadius, kShaftBottom, side),
                   m.At(kBellyRadius, kBellyBottom, side), m.At(kHearthRadius, kBoshBottom, side),
                   m.At(kHearthRadius, kHearthBottom, side), m.At(0, kHearthBottom, side)});
}

int ProbeLevelY(const SectionMapping& m) { return m.DepthY(kProbeLevel); }
int TuyereLevelY(const SectionMapping& m) { return m.DepthY(kTuyereLevel); }
int TuyereLineLeftX(const SectionMapping& m) { return m.x0 - m.Px(piec::funkcja(9, kTuyereLevel)); }

QPolygon ZoneOutline(const SectionMapping& m, const Array1<double, 8>& A,
                     const Array1<double, 8>& B) {
  QPolygon outline;
  outline << m.AxisSide(A[1], kRight) << m.AxisSide(A[1], kLeft);
  for (int k = 2; k <= 8; ++k) outline << m.Radial(k, A[k], kLeft);
  outline << m.Radial(9, A[8], kLeft) << m.Radial(9, B[8], kLeft);
  for (int k = 8; k >= 2; --k) outline << m.Radial(k, B[k], kLeft);
  outline << m.AxisSide(B[1], kLeft) << m.AxisSide(B[1], kRight);
  for (int k = 2; k <= 8; ++k) outline << m.Radial(k, B[k], kRight);
  outline << m.Radial(9, B[8], kRight) << m.Radial(9, A[8], kRight);
  for (int k = 8; k >= 2; --k) outline << m.Radial(k, A[k], kRight);
  outline << m.AxisSide(A[1], kRight);
  return outline;
}

QPolygon ZoneOutline(const SectionMapping& m, const CalcState& s) {
  return ZoneOutline(m, s.softening_level_mm, s.melting_level_mm);
}

QPolygon ReserveZoneLine(const SectionMapping& m, const Array1<double, 8>& C) {
  QPolygon line;
  line << m.Radial(8, C[8], kRight) << m.Radial(9, C[8], kRight);
  for (int k = 8; k >= 2; --k) line << m.Radial(k, C[k], kRight);
  line << m.AxisSide(C[1], kRight) << m.AxisSide(C[1], kLeft);
  for (int k = 2; k <= 8; ++k) line << m.Radial(k, C[k], kLeft);
  line << m.Radial(9, C[8], kLeft);
  return line;
}

QPolygon ReserveZoneLine(const SectionMapping& m, const CalcState& s) {
  return ReserveZoneLine(m, s.reserve_zone_level_mm);
}

QPolygon CokeWindowBand(const SectionMapping& m, const CalcState& s, int a) {
  const auto& T = s.coke_layer_thickness;
  const long double t =
      s.melting_level_mm[1] + a * (static_cast<long double>(T[1]) + s.ore_layer_thickness[1]);
  QPolygon band;
  band << m.AxisSide(t, kRight) << m.AxisSide(t, kLeft);
  for (int k = 2; k <= 9; ++k) band << m.Radial(k, t, kLeft);
  for (int k = 9; k >= 2; --k) band << m.Radial(k, t + T[k], kLeft);
  band << m.AxisSide(t + T[1], kLeft) << m.AxisSide(t + T[1], kRight);
  for (int k = 2; k <= 9; ++k) band << m.Radial(k, t + T[k], kRight);
  for (int k = 9; k >= 2; --k) band << m.Radial(k, t, kRight);
  band << m.AxisSide(t, kRight);
  return band;
}

}  // namespace cz
