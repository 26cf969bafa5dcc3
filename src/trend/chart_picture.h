#pragma once
// The trend chart as a picture file: laid out at the size asked for, painted by the export
// writers (export/picture_files.h) as SVG or PDF vectors or a smoothed PNG, and given back the
// size and place it had on screen.

#include <string>

#include <QSize>
#include <QString>

#include "export/format_choice.h"
#include "trend/trend_chart.h"

namespace cz {

// Writes the chart in `format`, `size` pixels large (the PDF page of the same size at 96 dpi),
// whole or not at all. Throws WriteFailure naming the file. The path as the user chose it, or
// in the file system's encoding (a name that is no UTF-8 keeps its bytes).
void SaveChartPicture(TrendChart& chart, const QString& path, PictureFormat format, QSize size);
void SaveChartPicture(TrendChart& chart, const std::string& native_path, PictureFormat format,
                      QSize size);

}  // namespace cz
