#include "trend/trend_panels.h"

namespace cz {

const std::vector<TrendPanelInfo>& TrendPanels() {
  static const std::vector<TrendPanelInfo> panels = {
      {"Levels", {TrendAxis::kDepth}, 6, 200},
      {"Active height", {TrendAxis::kHeight}, 2, 105},
      {"Coke windows", {TrendAxis::kWindowCount, TrendAxis::kWindowArea}, 2, 105},
      // The diagnosis's centre and wall differences of the gas's CO utilisation on the right.
      {"Heat and gas", {TrendAxis::kFlameTemp, TrendAxis::kCoUtilisationDifference}, 2, 105},
      {"Production", {TrendAxis::kHotMetal}, 2, 105},
  };
  return panels;
}

int TrendChartLeastHeight() {
  int height = kMarkBandLeastHeight;
  for (const TrendPanelInfo& panel : TrendPanels()) height += panel.least_height;
  return height;
}

const char* PanelAxisTitle(TrendAxis axis) {
  switch (axis) {
    case TrendAxis::kDepth:
      return AxisTitle(axis);
    case TrendAxis::kHeight:
      return "m";
    case TrendAxis::kWindowCount:
      return "number";
    case TrendAxis::kWindowArea:
      return "m2";
    case TrendAxis::kFlameTemp:
      return "degC";
    case TrendAxis::kHotMetal:
      return "t/day";
    case TrendAxis::kCoUtilisationDifference:
      return "points";
  }
  return "";
}

std::size_t PanelOf(TrendAxis axis) {
  const std::vector<TrendPanelInfo>& panels = TrendPanels();
  for (std::size_t p = 0; p < panels.size(); ++p) {
    for (const TrendAxis held : panels[p].axes) {
      if (held == axis) return p;
    }
  }
  return 0;
}

}  // namespace cz
