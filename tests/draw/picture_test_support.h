#pragma once
// Zones, layers and pictures for the drawing tests.

#include <QImage>
#include <QRgb>
#include <array>
#include <cmath>

#include "data/calc_state.h"
#include "draw/rysunek.h"

namespace cz::testing {

// The three levels of a zone, mm below the top of the throat, points 1 (axis) to 8 (wall).
struct ZoneLevels {
  std::array<double, 8> softening;  // A, the zone's upper boundary
  std::array<double, 8> melting;    // B, its lower boundary
  std::array<double, 8> reserve;    // C, the 1000 degC level
};

// An inverted-V zone: apex on the axis at 9 m, the legs reaching the wall from 21 to 23.5 m,
// the reserve zone above it from 7 to 12.5 m.
inline ZoneLevels ConstructedZone() {
  return {{9000, 10000, 11500, 13000, 15000, 17000, 19000, 21000},
          {13000, 14000, 15500, 17000, 19000, 21000, 22500, 23500},
          {7000, 7300, 7800, 8500, 9500, 10500, 11500, 12500}};
}

// All points of each level at one depth.
inline ZoneLevels FlatZone(double softening, double melting, double reserve) {
  ZoneLevels levels;
  levels.softening.fill(softening);
  levels.melting.fill(melting);
  levels.reserve.fill(reserve);
  return levels;
}

inline void SetLevels(const ZoneLevels& levels) {
  CalcState& s = state();
  for (int k = 1; k <= 8; ++k) {
    s.softening_level_mm[k] = levels.softening[k - 1];
    s.melting_level_mm[k] = levels.melting[k - 1];
    s.reserve_zone_level_mm[k] = levels.reserve[k - 1];
  }
}

// Layer thicknesses in metres, as the coke-window computation leaves them: coke 0.30 m on the
// axis growing by 0.01 m per ring, ore 0.40 m everywhere.
inline void SetLayers(int window_count) {
  CalcState& s = state();
  s.coke_window_count = window_count;
  for (int k = 1; k <= 8; ++k) {
    s.coke_layer_thickness[k] = 0.29 + 0.01 * k;
    s.ore_layer_thickness[k] = 0.40;
  }
}

// The first picture of a run: section and zone.
inline QImage DrawZonePicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  piec drawing(image);
  drawing.RysujOkno();
  drawing.RysujPiec();
  drawing.rysujstrefe();
  return image;
}

// The final picture of a run: section, zone, windows and the outline again.
inline QImage DrawWindowsPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  piec drawing(image);
  drawing.RysujOkno();
  drawing.RysujPiec();
  drawing.rysujstrefe();
  drawing.rysujokna();
  drawing.RysujPiec();
  return image;
}

// The colour at (x, y), opaque.
inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// Geometry of the 800 x 610 picture: axis at x 400, throat top at y 35, 535 px for 29690 mm.
// The rows and offsets the tests quote for it are worked out in reference_geometry.py.
inline constexpr int kWidth = 800;
inline constexpr int kHeight = 610;
inline constexpr int kAxisX = 400;
inline constexpr int kTopY = 35;
inline constexpr double kScale = 535.0 / 29690.0;

// Row of a depth (mm) in the 800 x 610 picture, for locating the rows a test looks at.
inline int RowOf(double depth_mm) {
  return kTopY + static_cast<int>(std::nearbyint(depth_mm * kScale));
}

}  // namespace cz::testing
