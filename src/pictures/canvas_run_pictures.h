#pragma once
// The command line's run pictures on a raster canvas (QtGui): each drawn as the window draws
// it, the last one shown encoded as PNG at the end of the run, with the depth scale and the
// legend over it when asked.

#include <memory>

#include <QImage>
#include <QSize>

#include "run/run_pictures.h"

namespace cz {

class CanvasRunPictures final : public RunPictures {
 public:
  explicit CanvasRunPictures(QSize size) : size_(size) {}

  bool Draw(PictureContent content) override;
  void Show() override;
  RunPicturePng Finish(bool annotate, bool completed) override;

 private:
  QSize size_;
  QImage drawn_;  // the picture drawn last, until it is shown
  QImage shown_;  // the picture shown last (null when none was)
};

class CanvasRunPictureMaker final : public RunPictureMaker {
 public:
  std::unique_ptr<RunPictures> Make(RunPictureSize size) const override;
};

}  // namespace cz
