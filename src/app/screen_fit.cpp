#include "app/screen_fit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cz {

QRect FittedOuterGeometry(const QRect& outer, const QRect& available) {
  if (available.isEmpty()) return outer;
  const int width = std::min(outer.width(), available.width());
  const int height = std::min(outer.height(), available.height());
  const int left = std::clamp(outer.left(), available.left(), available.right() + 1 - width);
  const int top = std::clamp(outer.top(), available.top(), available.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

void FitOnScreen(QWidget& window) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect inner = window.geometry();
  const QRect frame = window.frameGeometry();
  QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                   frame.right() - inner.right(), frame.bottom() - inner.bottom());
  if (!window.isVisible() || margins.isNull()) margins = kAssumedFrame;
  const QRect outer = inner.marginsAdded(margins);
  const QRect fitted = FittedOuterGeometry(outer, screen->availableGeometry());
  if (fitted == outer) return;
  window.resize(fitted.marginsRemoved(margins).size().expandedTo(QSize(1, 1)));
  window.move(fitted.topLeft());  // a window's place is its frame's
}

}  // namespace cz
