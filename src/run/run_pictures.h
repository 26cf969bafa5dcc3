#pragma once
// The pictures of a command-line run, drawn on a raster canvas by whoever has one (the
// command line's pictures module, loaded only when a run keeps its picture): the run's
// BatchView hands each picture's drawing to it and takes the last one shown back as PNG bytes.
// Nothing here needs Qt, so a run that keeps no picture never loads it.

#include <memory>
#include <string>

#include "run/run_sequence.h"

namespace cz {

// The size of a run's picture, pixels.
struct RunPictureSize {
  int width = 816;  // the drawing area of the window as first laid out
  int height = 668;
};

// The last picture of a run, encoded.
struct RunPicturePng {
  bool drawn = false;  // a picture was drawn and shown
  std::string png;     // its PNG bytes; empty when it was drawn but could not be encoded
};

// The pictures of one run, each drawn from the calling thread's calculation state.
class RunPictures {
 public:
  virtual ~RunPictures() = default;
  // Draws `content` on a new picture (RunView::DrawPicture); false when the final picture has
  // no coke windows to draw.
  virtual bool Draw(PictureContent content) = 0;
  // The picture drawn last becomes the one shown.
  virtual void Show() = 0;
  // The picture shown last as PNG, with the depth scale and the legend of the state drawn over
  // it when `annotate` (`completed`: the run went to its end); not drawn when none was shown.
  virtual RunPicturePng Finish(bool annotate, bool completed) = 0;
};

// Makes the pictures of each run; shared by the workers, so Make may be called on any thread.
class RunPictureMaker {
 public:
  virtual ~RunPictureMaker() = default;
  virtual std::unique_ptr<RunPictures> Make(RunPictureSize size) const = 0;
};

}  // namespace cz
