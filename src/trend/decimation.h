#pragma once
// Fewer points than pixels: of the points of a line that fall into one pixel column of the
// plot, only the first, the lowest, the highest and the last are drawn. The line looks the
// same, every extreme stays visible, and the drawing costs the width of the plot rather than
// the number of points.

#include <cstddef>
#include <vector>

namespace cz {

// The indices, ascending, of the points to draw of a line whose points have the abscissas `x`
// (ascending) and the values `y`, when the range `first` to `last` is drawn over `columns`
// pixel columns: every point when there are few, otherwise the first, lowest, highest and last
// of each column; and the nearest point outside each end of the range, so that the line runs
// on to the plot's edges.
std::vector<std::size_t> DecimatedIndices(const std::vector<double>& x,
                                          const std::vector<double>& y, double first, double last,
                                          int columns);

}  // namespace cz
