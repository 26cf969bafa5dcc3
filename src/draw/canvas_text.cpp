#include "draw/canvas_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace cz {
namespace {

// 11 px is the classic 8-point desktop font at 96 dpi. A condensed face keeps "Tuyeres level"
// (about 64 px) clear of the tuyere line, which starts at x = 80, 70 px after the label; where
// it is not installed the application's default sans face stands in.
constexpr int kPreferredPixelSize = 11;
const char* const kPreferredFamily = "DejaVu Sans Condensed";

}  // namespace

bool CanDrawText() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont CanvasFont() {
  QFont font;
  font.setFamilies({QString::fromLatin1(kPreferredFamily), font.defaultFamily()});
  font.setStyleStrategy(QFont::NoAntialias);
  for (int size = kPreferredPixelSize; size >= 1; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).height() <= kMaxTextLineHeight) break;
  }
  return font;
}

int DrawOpaqueText(QImage& image, int x, int y, const QString& text, QRgb background, QRgb colour) {
  if (image.isNull() || !CanDrawText()) return 0;
  const QFont font = CanvasFont();
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(text);
  const int height = std::min(metrics.height(), kMaxTextLineHeight);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.fillRect(QRect(x, y, width, height), QColor::fromRgb(background));
  painter.setPen(QColor::fromRgb(colour));
  painter.setClipRect(QRect(x, y, width, height));
  painter.drawText(x, y + metrics.ascent(), text);
  return width;
}

}  // namespace cz
