#pragma once
// The trend chart on screen: it fills the view, and the time it shows follows the mouse and the
// keyboard. The wheel zooms around the pointer, a drag with the left button pans; the keys +
// and - zoom, Left and Right pan by a tenth, Home shows all of the time.

#include <QGraphicsView>
#include <QPoint>

namespace cz {

class TrendChart;

class TrendView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit TrendView(TrendChart* chart, QWidget* parent = nullptr);

  TrendChart& chart() const { return *chart_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The chart time under a point of the viewport.
  double TimeAt(QPoint at) const;

  TrendChart* chart_;
  bool dragging_ = false;
  QPoint drag_from_;
};

}  // namespace cz
