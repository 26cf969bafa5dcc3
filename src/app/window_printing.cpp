/*
 * Paints a pixmap through a painter scaled from screen pixels to printer dots, so the printed size
 * does not depend on the printer's resolution.
 */
#include "app/window_printing.h"

#include <stdexcept>

#include <QPainter>
#include <QPrinter>

namespace cz {

void PrintOnOnePage(const QPixmap& image, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString name =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw std::runtime_error(QStringLiteral("Cannot print on %1.").arg(name).toStdString());
  }
  // At 600 dpi the scale is 6.25, so 96 pixels cover 600 dots, one inch.
  const double scale = printer.resolution() / kScreenPixelsPerInch;
  painter.scale(scale, scale);
  painter.drawPixmap(0, 0, image);
  painter.end();
}

}  // namespace cz
