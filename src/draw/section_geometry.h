#pragma once
// The lines of the furnace picture as point lists in the picture's pixel coordinates, in the
// order the raster picture draws them: for the vector picture (PDF, SVG, the printed report),
// which draws the same lines through the same mapping instead of filling pixels.

#include <QPolygon>

#include "data/calc_state.h"
#include "draw/section_mapping.h"
#include "platform/array1.h"

namespace cz {

// One half of the furnace outline (side +1 right, -1 left): from the top of the throat on the
// axis down the wall to the hearth bottom and back to the axis.
QPolygon FurnaceOutlineHalf(const SectionMapping& mapping, int side);

// The y of the probe level and of the tuyere level, and the x where the tuyere line meets the
// left wall.
int ProbeLevelY(const SectionMapping& mapping);
int TuyereLevelY(const SectionMapping& mapping);
int TuyereLineLeftX(const SectionMapping& mapping);

// The cohesive zone's closed outline (softening level above, melting level below, mm, elements
// 1..8) as one run: the upper boundary across the axis and out to the left wall, down the wall to
// the lower boundary, back along it to the axis, across, out to the right wall, up and back along
// the upper boundary to the start. The raster picture, the vector picture and a comparison with
// another run all draw this one list.
QPolygon ZoneOutline(const SectionMapping& mapping, const Array1<double, 8>& softening_mm,
                     const Array1<double, 8>& melting_mm);
QPolygon ZoneOutline(const SectionMapping& mapping, const CalcState& s);

// The reserve-zone line (mm, elements 1..8) from the right wall across the axis to the left wall.
QPolygon ReserveZoneLine(const SectionMapping& mapping, const Array1<double, 8>& reserve_mm);
QPolygon ReserveZoneLine(const SectionMapping& mapping, const CalcState& s);

// Coke window band a (0 first) as a closed polygon; thicknesses in mm with the wall's at 9, as
// the windows drawing leaves them.
QPolygon CokeWindowBand(const SectionMapping& mapping, const CalcState& s, int a);

}  // namespace cz
