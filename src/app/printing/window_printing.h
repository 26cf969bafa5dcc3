#pragma once
// Printing the main window as shown on screen, scaled to fit the page.

#include <QPageLayout>
#include <QPixmap>
#include <QSize>

class QPrinter;

namespace cz {

// The page orientation in which a picture of `size` is printed largest.
QPageLayout::Orientation BestOrientation(QSize size);

// Prints `image` on one page of `printer`, as large as the printable area allows with its
// aspect ratio kept, at the top left corner of the printable area. Throws std::runtime_error
// when the printer cannot be started.
void PrintOnOnePage(const QPixmap& image, QPrinter& printer);

// The rectangle, in device pixels of the printable area, that a picture of `size` fills when
// scaled to fit `area` with its aspect ratio kept, at the top left corner.
QRectF FittedRect(QSizeF size, QSizeF area);

}  // namespace cz
