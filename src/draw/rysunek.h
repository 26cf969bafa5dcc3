#pragma once
// The drawing class `piec`: a vertical section of the furnace with the probe and tuyere levels,
// the cohesive zone, the reserve-zone line and the coke windows, on a raster canvas.
//
// One object per picture: construct it on the image, call RysujOkno, RysujPiec and as needed
// rysujstrefe, rysujokna (and RysujPiec again); the destructor completes the picture.
//
// Geometry is in millimetres: depth downward from the top of the throat, radius outward from
// the furnace axis. One scale Fy (pixels per mm) serves both directions. A point at radius r
// and depth d is drawn at x = x0 +- R(r * Fy), y = y0 + R(d * Fy), R rounding the scaled
// offset half to even before it is added, so both halves share their offsets and the section
// is exactly symmetric about x0 (pixel_mapping.h).
//
// The drawing validates nothing and raises no floating-point error: NaN, infinite or absurd
// levels give a degenerate picture, and each operation leaves the floating-point status flags
// as it found them. Without RysujOkno there is no canvas and the operations draw nothing
// (rysujstrefe still stores the softening points, rysujokna still rescales the thicknesses).

#include <QPoint>
#include <QPolygon>
#include <memory>

#include "platform/array1.h"

class QImage;

namespace cz {

class RasterCanvas;

class piec {
 public:
  explicit piec(QImage& image);  // Create: MaxX, MaxY from the image, the profile fields
  ~piec();                       // Destroy: completes the picture
  piec(const piec&) = delete;
  piec& operator=(const piec&) = delete;

  void RysujOkno();    // empty white field with a frame; the coordinate system
  void RysujPiec();    // furnace outline, probe and tuyere levels, labels, title
  void rysujstrefe();  // cohesive zone and reserve-zone line; stores the drawn softening points
  void rysujokna();    // coke windows inside the zone

  // The zone outline and the reserve-zone line of the given levels (mm, elements 1..8) in this
  // picture's pixels, in drawing order, as rysujstrefe draws them (after RysujOkno). Another
  // run's levels give its zone in this picture, for drawing over it.
  QPolygon ZoneOutlinePoints(const Array1<double, 8>& softening_mm,
                             const Array1<double, 8>& melting_mm) const;
  QPolygon ReserveZoneLinePoints(const Array1<double, 8>& reserve_mm) const;

  // Distance from the axis (mm) of radial line K (1 axis .. 9 wall) at depth wartosc (mm).
  static double funkcja(int K, double wartosc);

  // Read access to the coordinate system and the canvas (for tests).
  int min_x() const { return MinX; }
  int min_y() const { return MinY; }
  int max_x() const { return MaxX; }
  int max_y() const { return MaxY; }
  double scale() const { return Fy; }
  int axis_x() const { return x0; }
  int top_y() const { return y0; }
  const RasterCanvas* canvas() const { return FC.get(); }

 private:
  static constexpr int kRight = 1;
  static constexpr int kLeft = -1;

  int Px(long double mm) const;  // R(mm * Fy), clamped
  // L(k, d, side): the point on radial line k at depth d.
  QPoint Radial(int k, long double depth_mm, int side) const;
  // S(d, side): the axis-side point, 270 mm from the axis at depth d.
  QPoint AxisSide(long double depth_mm, int side) const;

  void DrawOutlineHalf(int side);
  void DrawPolyline(const QPolygon& points);
  void DrawZoneOutline();      // of the state's levels
  void DrawReserveZoneLine();  // of the state's levels
  void DrawBand(long double top_mm);

  QImage* FImage;                    // the image drawn on; not owned
  std::unique_ptr<RasterCanvas> FC;  // created by RysujOkno
  int MinX = 0;                      // left margin, px
  int MinY = 0;                      // top margin, px
  int MaxX = 0;                      // image width; after RysujOkno the width less 40
  int MaxY = 0;                      // image height; after RysujOkno the height less 20
  double Fy = 0.0;                   // scale, px per mm, both axes
  int x0 = 0;                        // x of the furnace axis, px
  int y0 = 0;                        // y of the top of the throat (depth 0), px
  int wys_p = 0;                     // total height of the section, mm; sets the scale
  int wys_gardz = 0;                 // throat height, mm
  int wys_szyb = 0;                  // shaft height, mm
  int wys_trzon = 0;                 // belly height, mm
  int wys_spad = 0;                  // bosh height, mm
  int wys_gar = 0;                   // hearth height, mm
  int wys_sond = 0;                  // depth of the below-burden probe level, mm
  int szer_gardz = 0;                // throat diameter, mm
  int szer_trzon = 0;                // belly diameter, mm
  int szer_gar = 0;                  // hearth diameter, mm
  int wys_dysz = 0;                  // depth of the tuyere level, mm
};

}  // namespace cz
