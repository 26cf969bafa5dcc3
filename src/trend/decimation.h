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

// One line's decimation as last drawn, kept so that a line that only changed after its first
// points is decimated anew from the column of its last unchanged point on.
struct Decimation {
  double first = 0;
  double last = 0;
  int columns = 0;
  bool by_columns = false;        // the points in view were many: decimated column by column
  std::vector<std::size_t> kept;  // DecimatedIndices
};

// DecimatedIndices(x, y, first, last, columns) with the range and columns it was made for.
// When `previous` was made over the same range and columns from a line whose first `unchanged`
// points (x ascending) are those of this one, the columns before the one that holds the last
// unchanged point in view are taken from it as they are: their points and so their choice are
// the same. The other columns, and every column when the range or the columns differ, are
// decimated anew.
Decimation Decimate(const std::vector<double>& x, const std::vector<double>& y, double first,
                    double last, int columns, const Decimation* previous = nullptr,
                    std::size_t unchanged = 0);

}  // namespace cz
