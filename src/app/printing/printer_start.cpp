#include "app/printing/printer_start.h"

#include <stdexcept>

#include <QPainter>
#include <QPrinter>
#include <QString>

namespace cz {

void StartPrinting(QPainter& painter, QPrinter& printer) {
  if (painter.begin(&printer)) return;
  const QString name =
      printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  throw std::runtime_error(QStringLiteral("Cannot print on %1.").arg(name).toStdString());
}

}  // namespace cz
