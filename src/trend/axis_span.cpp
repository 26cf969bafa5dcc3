#include "trend/axis_span.h"

#include <algorithm>
#include <cmath>

namespace cz {
namespace {

bool NeverNegative(TrendAxis axis) {
  return axis == TrendAxis::kWindowCount || axis == TrendAxis::kWindowArea ||
         axis == TrendAxis::kHotMetal || axis == TrendAxis::kHeight;
}

// The step of 1, 2 or 5 times a power of ten nearest above span / intervals.
double NiceStep(double span, int intervals, bool whole) {
  const double rough = span / std::max(1, intervals);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * power;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  return whole ? std::max(step, 1.0) : step;
}

}  // namespace

double LeastSpanOf(TrendAxis axis) {
  switch (axis) {
    case TrendAxis::kDepth:
    case TrendAxis::kHeight:
      return 1.0;
    case TrendAxis::kWindowCount:
      return 4.0;
    case TrendAxis::kWindowArea:
      return 10.0;
    case TrendAxis::kFlameTemp:
      return 10.0;
    case TrendAxis::kHotMetal:
      return 200.0;
    case TrendAxis::kCoUtilisationDifference:
      return 4.0;  // points of CO utilisation: the centre and wall differences move by a few
  }
  return 1.0;
}

AxisSpan AxisSpanOf(TrendAxis axis, double low, double high, int intervals) {
  const double least = LeastSpanOf(axis);
  if (!std::isfinite(high - low) || low > high) {
    low = NeverNegative(axis) ? 0 : -least / 2;
    high = low + least;
  }
  const bool from_zero = NeverNegative(axis) && low >= 0;
  const double pad = 0.05 * (high - low);
  low -= pad;
  high += pad;
  if (high - low < least) {
    const double middle = (low + high) / 2;
    low = middle - least / 2;
    high = middle + least / 2;
  }
  if (from_zero && low < 0) {
    high -= low;
    low = 0;
  }
  const double step = NiceStep(high - low, intervals, axis == TrendAxis::kWindowCount);
  AxisSpan span;
  span.low = std::floor(low / step) * step;
  span.high = std::ceil(high / step) * step;
  span.ticks = static_cast<int>(std::lround((span.high - span.low) / step)) + 1;
  return span;
}

}  // namespace cz
