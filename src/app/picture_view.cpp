#include "app/picture_view.h"

#include <algorithm>
#include <new>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "draw/empty_section.h"
#include "draw/picture_annotations.h"
#include "draw/vector_picture.h"
#include "platform/iso_date_time.h"

namespace cz {
namespace {

// Paints the picture's overlays over the drawing area, never into its picture.
class OverlayWidget final : public QWidget {
 public:
  OverlayWidget(QWidget* parent, const PictureView& view) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QSize picture = view_.DesignPicture().size();
    if (picture.isEmpty()) return;
    QPainter painter(this);
    PaintOverlays(painter, picture, view_.PictureOverlays());
  }

 private:
  const PictureView& view_;
};

}  // namespace

PictureView::PictureView(QLabel& image)
    : image_(image), overlay_widget_(new OverlayWidget(&image, *this)) {}

PictureView::~PictureView() { delete overlay_widget_.data(); }

void PictureView::ShowEmptySection(QSize size) {
  shown_ = Shown::kEmptySection;
  picture_state_.reset();
  Show(DrawEmptySection(size));
}

void PictureView::Show(const QImage& picture) {
  design_picture_ = picture;
  image_.setPixmap(QPixmap::fromImage(picture));
  overlay_widget_->setGeometry(QRect(QPoint(0, 0), picture.size()));
  overlay_widget_->update();
  image_.update();
}

void PictureView::KeepPicture(const CalcState& kept, PictureContent content) {
  picture_state_ = kept;
  picture_content_ = content;
  shown_ = Shown::kRunPicture;
  // The legend follows the state at once: a box the step opens before its picture is shown
  // (the flat zone's) waits over the legend of the coke windows as computed.
  overlay_widget_->update();
}

void PictureView::SetScaleAndLegend(bool on) {
  scale_and_legend_ = on;
  overlay_widget_->update();
}

QImage PictureView::ShownPicture() const {
  return WithOverlays(design_picture_, PictureOverlays());
}

void PictureView::SetPictureOverlay(const QString& name, PictureOverlay overlay) {
  const auto same = [&](const auto& entry) { return entry.first == name; };
  const auto found = std::find_if(overlays_.begin(), overlays_.end(), same);
  if (!overlay) {
    if (found != overlays_.end()) overlays_.erase(found);
  } else if (found != overlays_.end()) {
    found->second = std::move(overlay);
  } else {
    overlays_.emplace_back(name, std::move(overlay));
  }
  overlay_widget_->update();
}

std::vector<PictureOverlay> PictureView::ExportedOverlays() const {
  std::vector<PictureOverlay> overlays = PictureOverlays();
  if (PictureOverlay caption = SourceCaption()) overlays.push_back(std::move(caption));
  return overlays;
}

PictureOverlay PictureView::SourceCaption() const {
  if (!scale_and_legend_ || !ShowsRun()) return {};
  const QString file =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(picture_state_->data_file_name)))
          .fileName();
  const std::string date = FormatIsoDateTime(picture_state_->data_date);
  return SourceCaptionOverlay((file.isEmpty() ? QStringLiteral("input.dat") : file).toStdString() +
                              (date.empty() ? "" : ", data of " + date));
}

std::vector<PictureOverlay> PictureView::PictureOverlays() const {
  std::vector<PictureOverlay> overlays;
  if (shown_ != Shown::kNothing && scale_and_legend_) {
    std::optional<PictureLegend> legend;
    if (ShowsRun()) {
      legend = LegendOf(*picture_state_, picture_content_ == PictureContent::kFinal);
      legend->other_run = other_run_name_.toStdString();
    }
    overlays.push_back(ScaleAndLegendOverlay(legend));
  } else if (!other_run_name_.isEmpty()) {
    // Without the legend the other run's dashes are still named where they are drawn.
    overlays.push_back(OtherRunLabelOverlay(other_run_name_.toStdString()));
  }
  for (const auto& entry : overlays_) {
    // The other run's dashes pass under this run's coke windows.
    const bool under_windows = entry.first == QLatin1String("comparison") && ShowsRun() &&
                               picture_content_ == PictureContent::kFinal;
    overlays.push_back(under_windows ? OutsideCokeWindows(entry.second, *picture_state_)
                                     : entry.second);
  }
  return overlays;
}

QImage PictureView::RedrawPicture(QSize size) const {
  if (ShowsRun()) return RedrawRunPicture(*picture_state_, picture_content_, size);
  if (shown_ == Shown::kEmptySection) return DrawEmptySection(size);
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull()) throw std::bad_alloc();
  picture.fill(Qt::white);
  return picture;
}

void PictureView::PaintPictureAsVectors(QPainter& painter, QSize size) const {
  VectorPainter()(painter, size);
}

PicturePainter PictureView::WithSourceCaption(PicturePainter paint) const {
  PictureOverlay caption = SourceCaption();
  if (!caption) return paint;
  return [paint = std::move(paint), captions = std::vector<PictureOverlay>{std::move(caption)}](
             QPainter& painter, QSize size) {
    paint(painter, size);
    PaintOverlays(painter, size, captions);
  };
}

PicturePainter PictureView::VectorPainter() const {
  std::optional<CalcState> run;
  VectorContent content = VectorContent::kEmptySection;
  if (ShowsRun()) {
    run = *picture_state_;
    content = picture_content_ == PictureContent::kFinal ? VectorContent::kFinal
                                                         : VectorContent::kSectionAndZone;
  }
  const bool section = shown_ == Shown::kEmptySection;
  return [run = std::move(run), content, section, overlays = PictureOverlays()](QPainter& painter,
                                                                                QSize size) {
    if (run) {
      PaintVectorPicture(painter, size, *run, content);
    } else if (section) {
      PaintVectorPicture(painter, size, CalcState(), VectorContent::kEmptySection);
    }
    PaintOverlays(painter, size, overlays);
  };
}

}  // namespace cz
