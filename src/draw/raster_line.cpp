#include "draw/raster_line.h"

#include <algorithm>

namespace cz {
namespace {

// Coordinates are ints, so differences need 33 bits and the products of the rounding below
// up to 66 bits.
__extension__ using Wide = __int128;

Wide FloorDivide(Wide numerator, Wide denominator) {  // denominator > 0
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

Wide CeilDivide(Wide numerator, Wide denominator) {  // denominator > 0
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator > 0) ++quotient;
  return quotient;
}

// One pixel per column, from the left end point: y rounded half toward larger y.
void VisitXMajor(QPoint from, QPoint to, const QRect& bounds,
                 const std::function<void(int, int)>& visit) {
  const QPoint left = from.x() <= to.x() ? from : to;
  const QPoint right = from.x() <= to.x() ? to : from;
  const Wide columns = Wide{right.x()} - left.x();  // > 0
  const Wide rise = Wide{right.y()} - left.y();
  const int first = std::max(left.x(), bounds.left());
  const int last = std::min(right.x(), bounds.right());
  for (int x = first; x <= last; ++x) {
    if (x != to.x()) {  // the end pixel is not drawn
      const Wide step = Wide{x} - left.x();
      const Wide offset = FloorDivide(2 * step * rise + columns, 2 * columns);
      visit(x, static_cast<int>(left.y() + offset));
    }
    if (x == last) break;  // keeps ++x from overflowing at INT_MAX
  }
}

// One pixel per row, from the upper end point: x rounded half toward the upper end's x.
void VisitYMajor(QPoint from, QPoint to, const QRect& bounds,
                 const std::function<void(int, int)>& visit) {
  const QPoint top = from.y() <= to.y() ? from : to;
  const QPoint bottom = from.y() <= to.y() ? to : from;
  const Wide rows = Wide{bottom.y()} - top.y();  // > 0
  const Wide run = Wide{bottom.x()} - top.x();
  const Wide sign = run < 0 ? -1 : 1;
  const Wide run_size = run < 0 ? -run : run;
  const int first = std::max(top.y(), bounds.top());
  const int last = std::min(bottom.y(), bounds.bottom());
  for (int y = first; y <= last; ++y) {
    if (y != to.y()) {  // the end pixel is not drawn
      const Wide step = Wide{y} - top.y();
      const Wide offset = CeilDivide(2 * step * run_size - rows, 2 * rows);
      visit(static_cast<int>(top.x() + sign * offset), y);
    }
    if (y == last) break;  // keeps ++y from overflowing at INT_MAX
  }
}

}  // namespace

bool IsXMajor(QPoint from, QPoint to) {
  const Wide columns = Wide{to.x()} - from.x();
  const Wide rows = Wide{to.y()} - from.y();
  return (columns < 0 ? -columns : columns) >= (rows < 0 ? -rows : rows);
}

void ForEachLinePixel(QPoint from, QPoint to, const QRect& bounds,
                      const std::function<void(int x, int y)>& visit) {
  if (from == to) return;  // a line to its own start point draws nothing
  if (IsXMajor(from, to)) {
    VisitXMajor(from, to, bounds, visit);
  } else {
    VisitYMajor(from, to, bounds, visit);
  }
}

}  // namespace cz
