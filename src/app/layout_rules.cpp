#include "app/layout_rules.h"

#include <algorithm>
#include <cmath>

namespace cz {
namespace {

constexpr int kDrawingAreaLeft = 400;
constexpr int kDrawingAreaMargin = 500;  // the results column and the space beside it
constexpr int kResultsTextLeft = 20;
constexpr int kHeightMargin = 150;  // the top row, the status bar and the space below
constexpr double kResultsTextShare = 4.7;
constexpr int kLeastGap = 20;  // between the results text and the picture's labels

int ResultsTextWidth(const QSize& outer) {
  // nearbyint in the default rounding mode: halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(outer.width() / kResultsTextShare));
}

// A window made smaller than the margins would give a negative size; an empty control instead.
int NotNegative(int extent) { return std::max(extent, 0); }

}  // namespace

QRect LaidOutDrawingArea(const QRect& current, const QSize& outer) {
  const int left =
      std::max(kDrawingAreaLeft, kResultsTextLeft + ResultsTextWidth(outer) + kLeastGap);
  const int right_margin = kDrawingAreaMargin - kDrawingAreaLeft;
  return QRect(left, current.top(), NotNegative(outer.width() - right_margin - left),
               NotNegative(outer.height() - kHeightMargin));
}

QRect LaidOutResultsText(const QRect& current, const QSize& outer) {
  const int width = ResultsTextWidth(outer);
  return QRect(kResultsTextLeft, current.top(), NotNegative(width),
               NotNegative(outer.height() - kHeightMargin));
}

}  // namespace cz
