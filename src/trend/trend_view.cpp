#include "trend/trend_view.h"

#include <QChart>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "trend/trend_chart.h"

namespace cz {
namespace {

// One notch of the wheel, or one press of + or -, zooms by this factor.
constexpr double kZoomStep = 0.8;
// Left and Right pan by this fraction of the time shown.
constexpr double kPanStep = 0.1;

}  // namespace

TrendView::TrendView(TrendChart* chart, QWidget* parent)
    : QGraphicsView(new QGraphicsScene(), parent), chart_(chart) {
  scene()->setParent(this);
  scene()->addItem(chart_);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lower than the panels' labels need, the chart scrolls.
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setRenderHint(QPainter::Antialiasing);
}

void TrendView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  const QSize size = viewport()->size();
  chart_->setGeometry(QRectF(0, 0, size.width(), size.height()));
  scene()->setSceneRect(QRectF(QPointF(0, 0), chart_->size()));
}

double TrendView::TimeAt(QPoint at) const {
  const QChart* panel = chart_->panels().front();
  const QRectF area = panel->plotArea();
  const double fraction = area.width() > 0 ? (at.x() - area.left()) / area.width() : 0.5;
  return chart_->shown_first() + fraction * (chart_->shown_last() - chart_->shown_first());
}

void TrendView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  double factor = 1;
  for (int i = 0; i < std::abs(notches) && i < 10; ++i) {
    factor *= notches > 0 ? kZoomStep : 1 / kZoomStep;
  }
  chart_->ZoomTime(factor, TimeAt(event->position().toPoint()));
  event->accept();
}

void TrendView::mousePressEvent(QMouseEvent* event) {
  QGraphicsView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    drag_from_ = event->position().toPoint();
  }
}

void TrendView::mouseMoveEvent(QMouseEvent* event) {
  QGraphicsView::mouseMoveEvent(event);
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  const double per_pixel = 1 / chart_->PixelsPerMillisecond();
  const double shown = chart_->shown_last() - chart_->shown_first();
  if (shown > 0 && at.x() != drag_from_.x()) {
    chart_->PanTime((drag_from_.x() - at.x()) * per_pixel / shown);
    drag_from_ = at;
  }
}

void TrendView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void TrendView::keyPressEvent(QKeyEvent* event) {
  const double middle = (chart_->shown_first() + chart_->shown_last()) / 2;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      chart_->ZoomTime(kZoomStep, middle);
      break;
    case Qt::Key_Minus:
      chart_->ZoomTime(1 / kZoomStep, middle);
      break;
    case Qt::Key_Left:
      chart_->PanTime(-kPanStep);
      break;
    case Qt::Key_Right:
      chart_->PanTime(kPanStep);
      break;
    case Qt::Key_Home:
      chart_->SetTimeRange(TimeRange::kAll);
      break;
    default:
      QGraphicsView::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace cz
