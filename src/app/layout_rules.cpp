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
// The results text is never narrower than its tables and rules of dashes, so that they do
// not wrap; the design's window (W = 1316) gives it 280.
constexpr int kLeastResultsTextWidth = 240;
// A picture narrower than this cuts its title and leaves no room for the legend beside the
// throat: a narrow window gives it its right margin first, then the space before it.
constexpr int kLeastPictureWidth = 500;
constexpr int kLeastRightMargin = 20;

int ResultsTextWidth(const QSize& outer) {
  // nearbyint in the default rounding mode: halves go to the even neighbour.
  const int share = static_cast<int>(std::nearbyint(outer.width() / kResultsTextShare));
  return std::max(share, kLeastResultsTextWidth);
}

// A window made smaller than the margins would give a negative size; an empty control instead.
int NotNegative(int extent) { return std::max(extent, 0); }

}  // namespace

QRect LaidOutDrawingArea(const QRect& current, const QSize& outer) {
  const int text_end = kResultsTextLeft + ResultsTextWidth(outer) + kLeastGap;
  int left = std::max(kDrawingAreaLeft, text_end);
  int right_margin = kDrawingAreaMargin - kDrawingAreaLeft;
  int missing = kLeastPictureWidth - (outer.width() - right_margin - left);
  if (missing > 0) {
    const int from_margin = std::min(missing, right_margin - kLeastRightMargin);
    right_margin -= from_margin;
    missing -= from_margin;
    left -= std::max(0, std::min(missing, left - text_end));
  }
  return QRect(left, current.top(), NotNegative(outer.width() - right_margin - left),
               NotNegative(outer.height() - kHeightMargin));
}

QRect LaidOutResultsText(const QRect& current, const QSize& outer) {
  const int width = ResultsTextWidth(outer);
  return QRect(kResultsTextLeft, current.top(), NotNegative(width),
               NotNegative(outer.height() - kHeightMargin));
}

}  // namespace cz
