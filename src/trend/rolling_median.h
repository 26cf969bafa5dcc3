#pragma once
// The rolling median of a trend: each point's value replaced by the median of the values within
// half a window before and after it in time, so that single outliers drop out of the line while
// steps of the furnace's state stay sharp.

#include <cstddef>
#include <vector>

namespace cz {

// The median at each point of the values `y` at the times `x` (ascending) of the points within
// `half_width` of it, both ends included; an even count gives the mean of the middle two.
std::vector<double> RollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                  double half_width);

// RollingMedian(x, y, half_width) into `median`, which holds it for a line whose first
// `unchanged` points are those of this one (x ascending in both): the medians of points whose
// window ends before the last unchanged point are kept, the others computed anew. Returns the
// index of the first median computed anew.
std::size_t UpdateRollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                double half_width, std::vector<double>& median,
                                std::size_t unchanged);

}  // namespace cz
