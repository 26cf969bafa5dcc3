#pragma once
// Another run's cohesive zone over the current picture: its zone outline and reserve-zone line
// as grey dashed lines, drawn on a copy so that the picture of the run itself stays as it was
// drawn.

#include <QColor>
#include <QImage>

#include "draw/picture_overlay.h"
#include "platform/array1.h"

namespace cz {

// The other run's levels for the drawing, mm below the top of the throat (its
// softening_level_mm, melting_level_mm and reserve_zone_level_mm).
struct OverlayLevels {
  Array1<double, 8> softening_mm{};
  Array1<double, 8> melting_mm{};
  Array1<double, 8> reserve_zone_mm{};
};

inline const QColor kOverlayColour{128, 128, 128};  // grey
inline constexpr int kOverlayPenWidth = 2;          // px

// Paints the other run's zone outline and reserve-zone line in grey dashes in the coordinates of a
// picture of any size (the window, a raster export, the vector exports and the printed report).
PictureOverlay ComparisonOverlay(const OverlayLevels& other);

// A copy of `picture` (a furnace section as the run draws it, any size) with the other run's
// zone outline and reserve-zone line in grey dashes on top.
QImage WithComparisonOverlay(const QImage& picture, const OverlayLevels& other);

}  // namespace cz
