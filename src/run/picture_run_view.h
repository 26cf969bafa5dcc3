#pragma once
// The run's pictures on a raster canvas (QtGui), for the views that show them: the main
// window, the tests' recorder and the command line's pictures module. The run sequence itself
// draws through RunView::DrawPicture and needs no Qt; these views draw the design's picture
// with the drawing class `piec`.

#include <QImage>
#include <QSize>

#include "data/calc_state.h"
#include "run/run_sequence.h"

namespace cz {

// A run view that shows the run's pictures: each is drawn on a new picture of the size
// LayOutDrawingArea gives and handed to ShowPicture when complete.
class PictureRunView : public RunView {
 public:
  // Lays out the drawing area and returns the size of the new picture.
  virtual QSize LayOutDrawingArea() = 0;
  // A completed picture for the drawing area (Image1 refreshed).
  virtual void ShowPicture(const QImage& picture) = 0;

  bool DrawPicture(PictureContent content) final;
  void ShowDrawnPicture() final;

 private:
  QImage drawn_;  // the picture drawn last, until it is shown
};

// A blank picture of `size` for a run to draw on. One that cannot be had (no memory for its
// pixels) fails the run (std::bad_alloc) rather than being drawn on.
QImage BlankRunPicture(QSize size);

// Draws `content` on `picture` (already of its final size) from the calling thread's
// calculation state, as the run draws it. Returns false when the final picture has no coke
// windows to draw (the zone is too flat). Drawing the windows rescales their thicknesses in
// the state (see rysujokna).
bool DrawRunPicture(QImage& picture, PictureContent content);

// The same picture at `size` drawn from `kept` (a copy made by KeepPictureState), leaving the
// calling thread's calculation state exactly as it was.
QImage RedrawRunPicture(const CalcState& kept, PictureContent content, QSize size);

}  // namespace cz
