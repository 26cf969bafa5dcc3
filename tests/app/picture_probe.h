#pragma once
// Looking into a finished picture: how many pixels have a colour of the drawing.

#include <QColor>
#include <QImage>

namespace cz::testing {

inline const QColor kZoneTeal(0, 128, 128);        // the cohesive zone's fill
inline const QColor kReserveRed(255, 0, 0);        // the reserve-zone line
inline const QColor kWindowSilver(192, 192, 192);  // the coke windows' bands

inline int CountPixels(const QImage& image, const QColor& colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const QRgb wanted = colour.rgb();
  int count = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) count += (line[x] | 0xff000000u) == wanted ? 1 : 0;
  }
  return count;
}

}  // namespace cz::testing
