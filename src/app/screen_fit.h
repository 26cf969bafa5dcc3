#pragma once
// Windows that open within the screen: a window bigger than the screen's available area (the
// screen less its panels and task bars) is made to fit it, frame included, and moved into it.
// A window that fits keeps its size and place.

#include <QMargins>
#include <QRect>

class QWidget;

namespace cz {

// The frame assumed around a window not shown yet (the window manager's title bar and borders
// are known only once it is).
inline constexpr QMargins kAssumedFrame(8, 32, 8, 8);

// The outer geometry (frame included) that `outer` takes within `available`: no wider and no
// higher than it, and moved into it where it sticks out.
QRect FittedOuterGeometry(const QRect& outer, const QRect& available);

// Fits the window (made and sized, shown or not) into the available area of its screen.
void FitOnScreen(QWidget& window);

}  // namespace cz
