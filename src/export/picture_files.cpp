#include "export/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "export/file_contents.h"
#include "export/write_failure.h"

namespace cz {
namespace {

constexpr int kPixelsPerInch = 96;

bool FitsTheLimit(QSize size) {
  return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxExportSide &&
         size.height() <= kMaxExportSide;
}

QString SizeLimitReason() {
  return QStringLiteral("a picture is 1 to %1 pixels a side").arg(kMaxExportSide);
}

// The bytes go to a temporary file first, so that a failure leaves no half-written file.
template <class Path>
void Save(const Path& path, const FileContents& contents) {
  if (const QString why = SaveWholeFile(path, contents); !why.isEmpty()) {
    throw WriteFailure(path, why);
  }
}

// Paints the picture on the device; `failure` when the device cannot be painted on.
QString PaintOn(QPaintDevice& device, const PicturePaint& paint, const QString& failure) {
  QPainter painter;
  if (!painter.begin(&device)) return failure;
  paint(painter);
  painter.end();
  return {};
}

QString PaintSvg(QIODevice& file, QSize size, const PictureDocument& document,
                 const PicturePaint& paint) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(kPixelsPerInch);
  svg.setTitle(document.title);
  return PaintOn(svg, paint, QStringLiteral("the SVG could not be started"));
}

QString PaintPdf(QIODevice& file, const PictureDocument& document, const PicturePaint& paint) {
  QPdfWriter pdf(&file);
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageSize(document.pdf_page);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle(document.title);
  return PaintOn(pdf, paint, QStringLiteral("the PDF could not be started"));
}

QString PaintPng(QIODevice& file, QSize size, const PictureDocument& document,
                 const PicturePaint& paint) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
  }
  return image.save(&file, "PNG") ? QString() : document.png_failure;
}

}  // namespace

std::string PngBytes(const QImage& picture) {
  if (picture.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void CheckPictureSize(const QString& path, QSize size) {
  if (!FitsTheLimit(size)) throw WriteFailure(path, SizeLimitReason());
}

void WritePngPicture(const QString& path, const QImage& picture) {
  CheckPictureSize(path, picture.size());
  Save(path, [&picture](QIODevice& file) {
    return picture.save(&file, "PNG") ? QString() : QStringLiteral("the PNG could not be made");
  });
}

void WritePngBytes(const QString& path, const QByteArray& png) {
  if (png.isEmpty()) throw WriteFailure(path, QStringLiteral("the PNG could not be made"));
  Save(path, [&png](QIODevice& file) {
    return file.write(png) == png.size() ? QString() : file.errorString();
  });
}

void WritePaintedPicture(const std::string& native_path, PictureFormat format, QSize size,
                         const PictureDocument& document, const PicturePaint& paint) {
  if (!FitsTheLimit(size)) throw WriteFailure(native_path, SizeLimitReason());
  Save(native_path, [&](QIODevice& file) {
    switch (format) {
      case PictureFormat::kSvg:
        return PaintSvg(file, size, document, paint);
      case PictureFormat::kPdf:
        return PaintPdf(file, document, paint);
      case PictureFormat::kPng:
        return PaintPng(file, size, document, paint);
    }
    return NoPictureFormatReason();
  });
}

void WritePaintedPicture(const QString& path, PictureFormat format, QSize size,
                         const PictureDocument& document, const PicturePaint& paint) {
  WritePaintedPicture(QFile::encodeName(path).toStdString(), format, size, document, paint);
}

}  // namespace cz
