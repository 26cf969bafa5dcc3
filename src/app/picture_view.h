#pragma once
// The main window's picture: what the drawing area shows (nothing yet, the empty furnace
// section, or a run's picture), the state that picture was drawn from, and what is drawn over
// it. The design's raster picture is shown as drawn; the overlays (the scale and legend, the
// other run's zone) are painted over it by a widget of their own, never into it, so that the
// same picture can be drawn again at another size, exported at any size or as vectors and
// printed with the same overlays.

#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "app/marshalled_view.h"
#include "app/scaled_picture.h"
#include "data/calc_state.h"
#include "draw/picture_overlay.h"
#include "run/picture_run_view.h"

class QLabel;
class QPainter;

namespace cz {

class PictureView final : public PictureStateKeeper {
 public:
  // Shows the pictures in `image`, with the overlays painted over it.
  explicit PictureView(QLabel& image);
  // Takes its overlay widget off the image: nothing paints with this view once it is gone.
  ~PictureView() override;
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Whether anything is shown: false until the empty section is first drawn.
  bool showing() const { return shown_ != Shown::kNothing; }
  // The state the run's picture shown was drawn from; null for the empty section or nothing.
  const CalcState* run_state() const { return picture_state_ ? &*picture_state_ : nullptr; }

  // The empty furnace section at `size`, from the furnace data of the calculation state.
  void ShowEmptySection(QSize size);
  // A picture the run drew (or the shown one drawn again), shown as it is.
  void Show(const QImage& picture);
  // PictureStateKeeper: the state the run's next picture is drawn from.
  void KeepPicture(const CalcState& kept, PictureContent content) override;

  // View > "Scale and legend": the scale and the legend drawn over the picture while on.
  void SetScaleAndLegend(bool on);
  // The run whose zone the "comparison" overlay draws, named in the legend (empty: none).
  void SetOtherRun(const QString& name) { other_run_name_ = name; }

  // The picture as drawn by the design's raster drawing, without anything drawn over it.
  QImage DesignPicture() const { return design_picture_; }
  // The picture as shown: the design's picture with the overlays over it.
  QImage ShownPicture() const;
  // What is drawn over the picture, in order: the scale and legend first (while
  // View > "Scale and legend" is on), then the overlays set here, in the order first set.
  // An empty overlay removes the one of that name.
  void SetPictureOverlay(const QString& name, PictureOverlay overlay);
  std::vector<PictureOverlay> PictureOverlays() const;
  // What an exported picture carries beyond the overlays shown: with the scale and legend, the
  // file and data date of the run drawn, at its foot (none for the empty section).
  PictureOverlay SourceCaption() const;
  std::vector<PictureOverlay> ExportedOverlays() const;
  // The picture shown now drawn again for `size` pixels as the design's raster picture,
  // without overlays. The state is not touched.
  QImage RedrawPicture(QSize size) const;
  // The same picture painted as vectors from the same coordinates, with the overlays over it.
  void PaintPictureAsVectors(QPainter& painter, QSize size) const;
  // That painting as a function holding copies of what it paints, for a worker thread.
  PicturePainter VectorPainter() const;
  // The painter with the caption of an exported picture (its file and data date) over it.
  PicturePainter WithSourceCaption(PicturePainter paint) const;

 private:
  // What the drawing area shows, so that it can be drawn again at another size.
  enum class Shown { kNothing, kEmptySection, kRunPicture };

  bool ShowsRun() const { return shown_ == Shown::kRunPicture && picture_state_.has_value(); }

  QLabel& image_;
  QPointer<QWidget> overlay_widget_;  // paints the overlays over the image
  Shown shown_ = Shown::kNothing;
  std::optional<CalcState> picture_state_;  // what the run's picture was drawn from
  PictureContent picture_content_ = PictureContent::kFinal;
  QImage design_picture_;
  std::vector<std::pair<QString, PictureOverlay>> overlays_;
  bool scale_and_legend_ = true;
  QString other_run_name_;  // the run whose zone the comparison overlay draws, if any
};

}  // namespace cz
