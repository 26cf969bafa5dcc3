#include "app/printing/window_printing.h"

#include <algorithm>
#include <stdexcept>

#include <QPainter>
#include <QPrinter>

#include "app/printing/printer_start.h"

namespace cz {

QPageLayout::Orientation BestOrientation(QSize size) {
  return size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QRectF FittedRect(QSizeF size, QSizeF area) {
  if (size.isEmpty() || area.isEmpty()) return QRectF();
  const double scale = std::min(area.width() / size.width(), area.height() / size.height());
  return QRectF(QPointF(0, 0), size * scale);
}

void PrintOnOnePage(const QPixmap& image, QPrinter& printer) {
  QPainter painter;
  StartPrinting(painter, printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(FittedRect(image.size(), page.size()), image, QRectF(image.rect()));
  painter.end();
}

}  // namespace cz
