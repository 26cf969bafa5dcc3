#pragma once
// The pixels of a one-pixel line between two pixel centres.
//
// The rule, chosen so that the furnace section, drawn half by half and partly in opposite
// directions, comes out exactly symmetric about its axis:
//
// - A line whose x extent is at least its y extent ("x-major") has one pixel per column; its
//   y is the exact y of the segment at that column, rounded to the nearest row, a tie going
//   to the lower row (larger y).
// - A steeper line ("y-major") has one pixel per row; its x is the exact x of the segment at
//   that row, rounded to the nearest column, a tie going toward the x of the segment's upper
//   end point.
//
// Neither rule depends on which end the line is drawn from, and mirroring a segment about a
// vertical axis mirrors its pixels. The pixels form an 8-connected chain, which a 4-connected
// flood fill cannot cross.
//
// The raster convention applies: the line runs from its start pixel up to, not including, its
// end pixel. Only pixels whose major coordinate lies within the given bounds are computed, so
// a line to a point a billion pixels away costs no more than the bounds' size; the pixels that
// are computed are exactly those of the unclipped line.

#include <QPoint>
#include <QRect>
#include <functional>

namespace cz {

// True when the segment has at least as many columns as rows.
bool IsXMajor(QPoint from, QPoint to);

// Calls visit(x, y) for each pixel of the line from `from` up to, not including, `to`, whose
// major coordinate (x for an x-major line, y otherwise) lies within `bounds`. The minor
// coordinate is not clipped: the caller checks it.
void ForEachLinePixel(QPoint from, QPoint to, const QRect& bounds,
                      const std::function<void(int x, int y)>& visit);

}  // namespace cz
