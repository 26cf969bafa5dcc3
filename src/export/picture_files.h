#pragma once
// Pictures as files, for both programs: a raster picture as PNG at any size up to
// kMaxExportSide pixels a side, or a picture painted on demand as vectors in PDF or SVG, or as
// a smoothed PNG on white. The caller gives the document its title and the PDF its page, so
// that each picture keeps the bytes it has always had. Every writer writes the file whole or
// not at all (whole_file.h) and throws WriteFailure naming the file when it cannot.

#include <functional>
#include <string>

#include <QImage>
#include <QPageSize>
#include <QSize>
#include <QString>

#include "export/format_choice.h"

class QPainter;

namespace cz {

inline constexpr int kMaxExportSide = 10000;  // px

// The PNG encoding of the picture (empty for a null picture or when it cannot be encoded).
std::string PngBytes(const QImage& picture);

// Throws WriteFailure, naming the file, when a picture of `size` cannot be written.
void CheckPictureSize(const QString& path, QSize size);

// A raster picture, as PNG.
void WritePngPicture(const QString& path, const QImage& picture);

// A PNG already encoded (empty when it could not be made).
void WritePngBytes(const QString& path, const QByteArray& png);

// What a painted picture's file says of itself.
struct PictureDocument {
  QString title;        // the SVG's and the PDF's title
  QPageSize pdf_page;   // the PDF's page, without margins
  QString png_failure;  // why, when the PNG cannot be encoded
};

// Paints a picture in its pixel coordinates (0..size).
using PicturePaint = std::function<void(QPainter&)>;

// A picture `size` pixels large (96 per inch) painted by `paint`: in PDF or SVG as vectors;
// in PNG smoothed (antialiased) on white. The path in the file system's encoding.
void WritePaintedPicture(const std::string& native_path, PictureFormat format, QSize size,
                         const PictureDocument& document, const PicturePaint& paint);
void WritePaintedPicture(const QString& path, PictureFormat format, QSize size,
                         const PictureDocument& document, const PicturePaint& paint);

}  // namespace cz
