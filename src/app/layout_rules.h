#pragma once
// Where the main window puts its drawing area and its results text at run time, from the
// window's outer size (frame included) at that moment. The tops stay where they are.

#include <QRect>
#include <QSize>

namespace cz {

// Image1: width W - 500, height H - 150, left edge 400; where the results text would reach
// into it (from about W = 1790), it starts a gap after the text and keeps its right edge.
QRect LaidOutDrawingArea(const QRect& current, const QSize& outer);

// Memo1: width W / 4.7 to the nearest integer (halves to even), height H - 150, left edge 20.
QRect LaidOutResultsText(const QRect& current, const QSize& outer);

}  // namespace cz
