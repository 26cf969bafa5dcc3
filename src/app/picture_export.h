#pragma once
// Writing the picture and the results to files: the picture as PNG at any size up to
// kMaxExportSide pixels a side, or as vectors in PDF or SVG drawn from the same coordinates as
// the raster picture; the results text as UTF-8 text. Every writer throws std::runtime_error
// naming the file when it cannot write it, and writes nothing it was not asked to.

#include <functional>
#include <optional>

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace cz {

inline constexpr int kMaxExportSide = 10000;  // px

enum class PictureFormat { kPng, kPdf, kSvg };

// The name filters of the picture export dialog, PNG first.
QStringList PictureFilters();

// The format a chosen file is written in: from its extension, else from the chosen filter.
std::optional<PictureFormat> PictureFormatOf(const QString& path, const QString& filter);

// The path with the format's extension added when it has none.
QString WithExtension(const QString& path, const QString& extension);

// Throws, naming the file, when a picture of `size` cannot be written.
void CheckPictureSize(const QString& path, QSize size);

// A raster picture, as PNG.
void WritePngPicture(const QString& path, const QImage& picture);

// A PNG already encoded (empty when it could not be made).
void WritePngBytes(const QString& path, const QByteArray& png);

// A vector picture `size` pixels large (96 per inch) as PDF or SVG: `paint` draws it in the
// picture's pixel coordinates.
void WriteVectorPicture(const QString& path, PictureFormat format, QSize size,
                        const std::function<void(QPainter&)>& paint);

// Text lines as UTF-8, each ended by a line feed.
void WriteTextLines(const QString& path, const QStringList& lines);

}  // namespace cz
