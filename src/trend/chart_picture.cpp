#include "trend/chart_picture.h"

#include <memory>

#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>

#include "export/picture_files.h"

namespace cz {
namespace {

// The chart laid out at a picture's size in a scene of its own when the window shows none,
// and put back as it was when the picture is written.
class ChartAtSize {
 public:
  ChartAtSize(TrendChart& chart, QSize size)
      : chart_(chart), old_size_(chart.size()), old_place_(chart.pos()) {
    scene_ = chart.scene();
    if (scene_ == nullptr) {
      own_scene_ = std::make_unique<QGraphicsScene>();
      own_scene_->addItem(&chart);
      scene_ = own_scene_.get();
    }
    chart.setPos(0, 0);
    chart.resize(size);
    if (chart.layout() != nullptr) chart.layout()->activate();
  }
  ~ChartAtSize() {
    chart_.resize(old_size_);
    chart_.setPos(old_place_);
    if (own_scene_) own_scene_->removeItem(&chart_);
  }
  ChartAtSize(const ChartAtSize&) = delete;
  ChartAtSize& operator=(const ChartAtSize&) = delete;

  QGraphicsScene& scene() const { return *scene_; }

 private:
  TrendChart& chart_;
  QSizeF old_size_;
  QPointF old_place_;
  std::unique_ptr<QGraphicsScene> own_scene_;
  QGraphicsScene* scene_ = nullptr;
};

// The chart's document: its title, and a PDF page of the picture's size in points (72 per
// inch) at 96 pixels per inch.
PictureDocument ChartDocument(QSize size) {
  return {QStringLiteral("Trend of the cohesive zone"),
          QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point),
          QStringLiteral("the chart cannot be encoded")};
}

}  // namespace

void SaveChartPicture(TrendChart& chart, const std::string& native_path, PictureFormat format,
                      QSize size) {
  const ChartAtSize laid_out(chart, size);
  const QRectF area(0, 0, size.width(), size.height());
  WritePaintedPicture(native_path, format, size, ChartDocument(size),
                      [&](QPainter& painter) { laid_out.scene().render(&painter, area, area); });
}

void SaveChartPicture(TrendChart& chart, const QString& path, PictureFormat format, QSize size) {
  SaveChartPicture(chart, QFile::encodeName(path).toStdString(), format, size);
}

}  // namespace cz
