#pragma once
// File > "Export picture..." as a PNG larger than the window's picture: made on a worker thread
// under a progress dialog with Cancel; a cancelled export writes nothing.

#include <QSize>
#include <QString>

#include "app/scaled_picture.h"

class QWidget;

namespace cz {

// Writes the PNG at `path`, `size` pixels large, `scale` times the picture `paint` paints.
// Throws std::runtime_error naming the file when it cannot be written; returns without writing
// when the user cancels.
void ExportScaledPng(QWidget* parent, const QString& path, QSize size, double scale,
                     const PicturePainter& paint);

}  // namespace cz
