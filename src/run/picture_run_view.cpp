#include "run/picture_run_view.h"

#include <new>
#include <utility>

#include "draw/rysunek.h"

namespace cz {
namespace {

// The drawing's steps for `content` on its canvas: the section with the cohesive zone and the
// reserve-zone line (drawing the zone stores the softening points as drawn, to which the coke
// windows fit their line), then for the final picture the windows and the outline again over
// them. Returns false when the final picture has no coke windows to draw.
bool RunDrawingSteps(piec& drawing, PictureContent content) {
  drawing.RysujOkno();
  drawing.RysujPiec();
  drawing.rysujstrefe();
  if (content == PictureContent::kSectionAndZone) return true;
  if (state().coke_window_count < 1) return false;
  drawing.rysujokna();
  drawing.RysujPiec();  // the outline again, over the windows
  return true;
}

// Puts a copy of the calculation state in place for the lifetime of the object and brings the
// original back afterwards, however the drawing ends.
class BorrowedState {
 public:
  explicit BorrowedState(const CalcState& borrowed) : own_(std::move(state())) {
    state() = borrowed;
  }
  ~BorrowedState() { state() = std::move(own_); }
  BorrowedState(const BorrowedState&) = delete;
  BorrowedState& operator=(const BorrowedState&) = delete;

 private:
  CalcState own_;
};

}  // namespace

QImage BlankRunPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull() && !size.isEmpty()) throw std::bad_alloc();
  return picture;
}

bool PictureRunView::DrawPicture(PictureContent content) {
  drawn_ = BlankRunPicture(LayOutDrawingArea());
  KeepPictureState(content);
  return DrawRunPicture(drawn_, content);
}

void PictureRunView::ShowDrawnPicture() {
  const QImage picture = std::move(drawn_);
  drawn_ = QImage();
  ShowPicture(picture);
}

bool DrawRunPicture(QImage& picture, PictureContent content) {
  piec drawing(picture);
  return RunDrawingSteps(drawing, content);
}  // freeing the drawing completes the picture

QImage RedrawRunPicture(const CalcState& kept, PictureContent content, QSize size) {
  QImage picture = BlankRunPicture(size);
  const BorrowedState borrowed(kept);
  DrawRunPicture(picture, content);
  return picture;
}

}  // namespace cz
