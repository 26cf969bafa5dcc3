#pragma once
// What is drawn over the furnace picture once it is complete, never into it: the depth scale
// and the legend, a comparison with another run. An overlay paints in the picture's own pixel
// coordinates (SectionMapping::For(picture_size) places the furnace in them), so the same
// overlay serves the window, a raster export of any size and the vector exports.

#include <functional>
#include <vector>

#include <QImage>
#include <QSize>

class QPainter;

namespace cz {

using PictureOverlay = std::function<void(QPainter& painter, QSize picture_size)>;

// Paints `overlays` in order with `painter` over a picture of `picture_size` pixels, each
// starting from the painter's state as given and leaving it so.
void PaintOverlays(QPainter& painter, QSize picture_size,
                   const std::vector<PictureOverlay>& overlays);

// Paints `overlays` in order over a copy of `picture`.
QImage WithOverlays(const QImage& picture, const std::vector<PictureOverlay>& overlays);

}  // namespace cz
