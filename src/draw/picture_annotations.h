#pragma once
// The depth scale and the legend drawn over the furnace picture: metres below the stock line
// (the top of the throat) every metre, labelled every 5 m, at the right edge; and a legend of
// the colours with what this run found (the cohesive zone's and the reserve zone's depths, the
// number of coke windows).

#include <optional>
#include <string>
#include <vector>

#include <QSize>

#include "data/calc_state.h"
#include "draw/picture_overlay.h"

class QPainter;

namespace cz {

// What the legend says about a run's picture.
struct PictureLegend {
  double zone_top_m = 0.0;        // shallowest softening level
  double zone_bottom_m = 0.0;     // deepest melting level
  double reserve_top_m = 0.0;     // shallowest reserve-zone (1000 degC) level
  double reserve_bottom_m = 0.0;  // deepest reserve-zone level
  bool windows_computed = false;  // the final picture (the coke windows were computed)
  int coke_window_count = 0;
  std::string other_run;  // the run compared with, drawn in grey dashes (file and data date)
};

// The legend of a picture drawn from `s` (levels as drawn, in mm); `windows_computed` tells
// the final picture from the run's first one.
PictureLegend LegendOf(const CalcState& s, bool windows_computed);

// Paints the depth scale, and the legend when there is one, over a picture `size` large.
void PaintScaleAndLegend(QPainter& painter, QSize size, const std::optional<PictureLegend>& legend);

// The same as an overlay.
PictureOverlay ScaleAndLegendOverlay(std::optional<PictureLegend> legend);

// The legend's line that names the other run of a comparison, alone where the legend is, for a
// picture shown without the scale and legend.
PictureOverlay OtherRunLabelOverlay(std::string other_run);

// The line an exported picture carries at its foot, right-aligned: the file and the data date
// of the run drawn, so that the picture tells where it comes from away from the window.
PictureOverlay SourceCaptionOverlay(std::string caption);

// The lines of the legend, as written (for tests and the report).
struct LegendLine {
  unsigned colour;  // QRgb of the swatch
  const char* caption;
  std::string value;
};
std::vector<LegendLine> LegendLines(const PictureLegend& legend);

}  // namespace cz
