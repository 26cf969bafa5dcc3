#pragma once
// The furnace picture as vectors, for PDF and SVG files and the printed report: the same lines,
// through the same coordinates, as the raster picture of the same size, with the fills of the
// raster picture as filled areas (the zone inside its outline, the coke windows clipped to the
// zone). Text is drawn in the picture's font at the raster picture's places.

#include <QSize>

#include "data/calc_state.h"
#include "draw/picture_overlay.h"

class QPainter;

namespace cz {

// What a picture shows.
enum class VectorContent {
  kEmptySection,    // the furnace section only
  kSectionAndZone,  // with the cohesive zone and the reserve-zone line
  kFinal,           // with the coke windows too, when the state has any
};

// Paints the picture `size` pixels large in the painter's current coordinates (one unit per
// pixel), from `s` as it stood before the picture was drawn (layer thicknesses in metres).
void PaintVectorPicture(QPainter& painter, QSize size, const CalcState& s, VectorContent content);

// `overlay` painted everywhere but over the coke windows of `s` (state as for
// PaintVectorPicture): another run's dashes pass under this run's windows, which stay whole.
PictureOverlay OutsideCokeWindows(PictureOverlay overlay, const CalcState& s);

}  // namespace cz
