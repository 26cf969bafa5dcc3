#pragma once
// The coordinate system of the furnace section for a picture of a given size: the furnace axis
// at x0, the top of the throat at y0, one scale Fy in pixels per millimetre for both axes. The
// raster picture (piec), the vector picture and everything drawn over the picture (the depth
// scale, the legend, a comparison) place their points through this one mapping, so that they
// meet pixel for pixel.

#include <QPoint>
#include <QSize>

#include "draw/pixel_mapping.h"

namespace cz {

// Margins of the picture, px.
inline constexpr int kSectionMarginLeft = 40;
inline constexpr int kSectionMarginRight = 40;
inline constexpr int kSectionMarginTop = 35;  // also the top of the throat
inline constexpr int kSectionMarginBottom = 20;
// Below the section: the 20 px margin and 20 px more, so the section spans y = 35 to H - 40.
inline constexpr int kSectionSpare = 55;        // px, from MaxY after the margins
inline constexpr int kSectionHeightMm = 29690;  // throat top to hearth bottom, sets the scale
inline constexpr int kAxisSideRadiusMm = 270;   // point 1 of a level, either side of the axis

struct SectionMapping {
  int x0 = 0;       // x of the furnace axis, px
  int y0 = 0;       // y of the top of the throat (depth 0), px
  double Fy = 0.0;  // px per mm, both axes

  static constexpr int kRight = 1;
  static constexpr int kLeft = -1;

  // The mapping of a picture `size` pixels large.
  static SectionMapping For(QSize size) {
    SectionMapping mapping;
    mapping.x0 =
        (size.width() - (kSectionMarginLeft + kSectionMarginRight)) / 2 + kSectionMarginLeft;
    mapping.y0 = kSectionMarginTop;
    const int max_y = size.height() - kSectionMarginBottom;
    mapping.Fy =
        static_cast<double>(static_cast<long double>(max_y - kSectionSpare) / kSectionHeightMm);
    return mapping;
  }

  // R(mm * Fy): a length in mm as whole pixels.
  int Px(long double mm) const { return RoundToPixel(mm * Fy); }
  // y of depth `mm`.
  int DepthY(long double mm) const { return y0 + Px(mm); }
  // The point at `radius_mm` from the axis on `side` at depth `depth_mm`.
  QPoint At(long double radius_mm, long double depth_mm, int side) const {
    return QPoint(x0 + side * Px(radius_mm), DepthY(depth_mm));
  }
  // L(k, d, side): the point on radial line k at depth d.
  QPoint Radial(int k, long double depth_mm, int side) const;
  // S(d, side): the axis-side point, 270 mm from the axis at depth d.
  QPoint AxisSide(long double depth_mm, int side) const {
    return At(kAxisSideRadiusMm, depth_mm, side);
  }
};

}  // namespace cz
