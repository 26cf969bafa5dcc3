#pragma once
// The rolling median of a trend: each point's value replaced by the median of the values within
// half a window before and after it in time, so that single outliers drop out of the line while
// steps of the furnace's state stay sharp.

#include <vector>

namespace cz {

// The median at each point of the values `y` at the times `x` (ascending) of the points within
// `half_width` of it, both ends included; an even count gives the mean of the middle two.
std::vector<double> RollingMedian(const std::vector<double>& x, const std::vector<double>& y,
                                  double half_width);

}  // namespace cz
