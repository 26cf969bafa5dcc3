#pragma once
// The value range of one axis of the trend: the data's own range, widened to a least span per
// unit so that a tenth of a metre never fills a panel's height, and rounded out to nice ticks.

#include "archive/trend_series.h"

namespace cz {

struct AxisSpan {
  double low = 0;
  double high = 1;
  int ticks = 2;  // tick marks from low to high, both ends included, evenly spaced
};

// The least span an axis shows, in its unit: 1 m for depths and heights, 4 coke windows,
// 10 m2 of window area, 10 degC, 200 t/day of hot metal.
double LeastSpanOf(TrendAxis axis);

// The range of an axis over values from `low` to `high` (no value at all: low > high, or
// either not finite): 5 % of the span added on each side, at least the least span centred on
// the values, never below zero for quantities that are not negative (unless a value is), ends on a
// tick step of 1, 2 or 5 times a power of ten of about `intervals` steps (fewer for a low panel).
AxisSpan AxisSpanOf(TrendAxis axis, double low, double high, int intervals = 5);

}  // namespace cz
