#pragma once
// Where the main window puts its drawing area and its results text at run time, from the
// window's outer size (frame included) at that moment. The tops stay where they are.

#include <QRect>
#include <QSize>

namespace cz {

// Image1: width W - 500, height H - 150, left edge 400; where the results text would reach
// into it (from about W = 1790), it starts a gap after the text and keeps its right edge.
// Where it would be narrower than 500 (below W = 1000), its right margin shrinks to 20 and
// then its left edge moves towards the results text, a gap after it.
QRect LaidOutDrawingArea(const QRect& current, const QSize& outer);

// Memo1: width W / 4.7 to the nearest integer (halves to even) but at least 240 (below about
// W = 1130), height H - 150, left edge 20.
QRect LaidOutResultsText(const QRect& current, const QSize& outer);

}  // namespace cz
