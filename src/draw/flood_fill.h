#pragma once
// Border flood fill on a 32-bit image.
//
// From the seed, the fill spreads over every 4-connected pixel that is not the border colour
// and paints it in the fill colour; pixels of any other colour (white, teal, red, the green
// edges of a band when the border is black) are painted over. A seed outside the image or on
// the border colour fills nothing. The fill never leaves the image and keeps its own record of
// the pixels it has reached, so a fill colour equal to the region's present colour or to the
// border colour still ends.
//
// It works row span by row span with an explicit stack on the heap: no recursion, so a region
// of a whole large image fills without exhausting the call stack.

#include <QImage>
#include <QRgb>

namespace cz {

// The image must be Format_RGB32 (colours compare on red, green and blue).
void FloodFillToBorder(QImage& image, int x, int y, QRgb border, QRgb fill);

}  // namespace cz
