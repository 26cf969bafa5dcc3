#include "pictures/canvas_run_pictures.h"

#include <utility>

#include "data/calc_state.h"
#include "draw/picture_annotations.h"
#include "draw/picture_overlay.h"
#include "export/picture_files.h"
#include "run/picture_run_view.h"

namespace cz {

bool CanvasRunPictures::Draw(PictureContent content) {
  drawn_ = BlankRunPicture(size_);
  return DrawRunPicture(drawn_, content);
}

void CanvasRunPictures::Show() {
  shown_ = std::move(drawn_);
  drawn_ = QImage();
}

RunPicturePng CanvasRunPictures::Finish(bool annotate, bool completed) {
  if (shown_.isNull()) return {};
  const QImage picture =
      annotate ? WithOverlays(shown_, {ScaleAndLegendOverlay(LegendOf(state(), completed))})
               : shown_;
  return {true, PngBytes(picture)};
}

std::unique_ptr<RunPictures> CanvasRunPictureMaker::Make(RunPictureSize size) const {
  return std::make_unique<CanvasRunPictures>(QSize(size.width, size.height));
}

}  // namespace cz
