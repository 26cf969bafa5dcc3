#pragma once
// Printing the main window as shown on screen.

#include <QPixmap>

class QPrinter;

namespace cz {

// The window's pixels per inch on screen, whatever the monitor: the printed picture keeps the
// physical size of a window on a 96 dpi screen.
inline constexpr double kScreenPixelsPerInch = 96.0;

// Prints `image` on one page of `printer`, at the top left corner of the page's printable
// area, scaled by the printer's resolution over 96 dpi; what does not fit is cut off.
// Throws std::runtime_error when the printer cannot be started.
void PrintOnOnePage(const QPixmap& image, QPrinter& printer);

}  // namespace cz
