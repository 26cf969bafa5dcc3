#pragma once
// The empty furnace section: the frame, the outline with its probe and tuyere levels, the labels
// and the title, before any run. The window shows it from start-up until a run draws its zone.

#include <QImage>
#include <QSize>

namespace cz {

// The empty section at `size` from the furnace data of the calling thread's calculation state.
// A picture that cannot be had (no memory for its pixels) throws std::bad_alloc rather than
// being drawn on; an empty size gives a null picture.
QImage DrawEmptySection(QSize size);

}  // namespace cz
