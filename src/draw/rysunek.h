#pragma once
// The drawing class `piec`: a vertical section of the furnace with the probe and tuyere levels,
// the cohesive zone, the reserve-zone line and the coke windows, on a raster canvas.
//
// One object per picture: construct it on the image, call RysujOkno, RysujPiec and as needed
// rysujstrefe, rysujokna (and RysujPiec again); the destructor completes the picture.
//
// (Public interface fixed here; the drawing's own fields and the raster canvas are declared
// by the drawing code.)

class QImage;

namespace cz {

class piec {
 public:
  explicit piec(QImage& image);  // Create: MaxX, MaxY from the image, the profile fields
  ~piec();                       // Destroy: completes the picture
  piec(const piec&) = delete;
  piec& operator=(const piec&) = delete;

  void RysujOkno();   // empty white field with a frame; the coordinate system
  void RysujPiec();   // furnace outline, probe and tuyere levels, labels, title
  void rysujstrefe(); // cohesive zone and reserve-zone line; stores the drawn softening points
  void rysujokna();   // coke windows inside the zone

  // Distance from the axis (mm) of radial line K (1 axis .. 9 wall) at depth wartosc (mm).
  static double funkcja(int K, double wartosc);
};

}  // namespace cz
