#pragma once
// The panels of the trend chart, top to bottom, all over the same time axis: each holds the
// quantities of one kind on axes of their own units, so that each reads at its own scale.

#include <vector>

#include "archive/trend_series.h"

namespace cz {

struct TrendPanelInfo {
  const char* title;
  std::vector<TrendAxis> axes;  // the first on the left, a second on the right
  int stretch;                  // the panel's share of the chart's height
  int least_height;             // in pixels: room for its axis's labels, never elided
};

// The least height of the band of marks under the panels, with the time axis's labels and
// title below its two rows of marks.
inline constexpr int kMarkBandLeastHeight = 140;

// The panels of the quantities, top to bottom: the levels (depths growing downwards), the active
// height, the coke windows, the heat and the production. A band of the failed and warned files
// runs under them, with the time axis's labels.
const std::vector<TrendPanelInfo>& TrendPanels();

// The height the panels and the band need together, their labels unelided.
int TrendChartLeastHeight();

// The title of an axis in its panel: the depths' in full, for the direction they grow in; the
// others', in panels that the legend names, their unit only.
const char* PanelAxisTitle(TrendAxis axis);

// The index of the panel that holds an axis.
std::size_t PanelOf(TrendAxis axis);

}  // namespace cz
