#include "app/picture_export.h"

#include <stdexcept>

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "run/saved_file.h"

namespace cz {
namespace {

constexpr int kPixelsPerInch = 96;

[[noreturn]] void CannotWrite(const QString& path, const QString& why) {
  throw std::runtime_error(
      QStringLiteral("Cannot write file %1:\n%2.").arg(path, why).toStdString());
}

// The bytes go to a temporary file first, so that a failure leaves no half-written file.
void Save(const QString& path, const FileContents& contents) {
  if (const QString why = SaveWholeFile(path, contents); !why.isEmpty()) CannotWrite(path, why);
}

}  // namespace

void CheckPictureSize(const QString& path, QSize size) {
  if (size.width() < 1 || size.height() < 1 || size.width() > kMaxExportSide ||
      size.height() > kMaxExportSide) {
    CannotWrite(path, QStringLiteral("a picture is 1 to %1 pixels a side").arg(kMaxExportSide));
  }
}

QStringList PictureFilters() {
  return {QStringLiteral("PNG picture (*.png)"), QStringLiteral("PDF document (*.pdf)"),
          QStringLiteral("SVG drawing (*.svg)")};
}

std::optional<PictureFormat> PictureFormatOf(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QString chosen = suffix.isEmpty() ? filter.toLower() : QStringLiteral("*.") + suffix;
  if (chosen.contains(QLatin1String("*.png"))) return PictureFormat::kPng;
  if (chosen.contains(QLatin1String("*.pdf"))) return PictureFormat::kPdf;
  if (chosen.contains(QLatin1String("*.svg"))) return PictureFormat::kSvg;
  return std::nullopt;
}

QString WithExtension(const QString& path, const QString& extension) {
  return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

void WritePngPicture(const QString& path, const QImage& picture) {
  CheckPictureSize(path, picture.size());
  Save(path, [&picture](QIODevice& file) {
    return picture.save(&file, "PNG") ? QString() : QStringLiteral("the PNG could not be made");
  });
}

void WritePngBytes(const QString& path, const QByteArray& png) {
  if (png.isEmpty()) CannotWrite(path, QStringLiteral("the PNG could not be made"));
  Save(path, [&png](QIODevice& file) {
    return file.write(png) == png.size() ? QString() : file.errorString();
  });
}

void WriteVectorPicture(const QString& path, PictureFormat format, QSize size,
                        const std::function<void(QPainter&)>& paint) {
  CheckPictureSize(path, size);
  Save(path, [&](QIODevice& file) {
    QPainter painter;
    if (format == PictureFormat::kSvg) {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setResolution(kPixelsPerInch);
      svg.setTitle(QStringLiteral("Cohesive zone and coke layers"));
      if (!painter.begin(&svg)) return QStringLiteral("the SVG could not be started");
      paint(painter);
      painter.end();
    } else {
      QPdfWriter pdf(&file);
      pdf.setResolution(kPixelsPerInch);
      pdf.setPageSize(QPageSize(QSizeF(size) / kPixelsPerInch, QPageSize::Inch));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setTitle(QStringLiteral("Cohesive zone and coke layers"));
      if (!painter.begin(&pdf)) return QStringLiteral("the PDF could not be started");
      paint(painter);
      painter.end();
    }
    return QString();
  });
}

void WriteTextLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + '\n';
  Save(path, [&bytes](QIODevice& file) {
    return file.write(bytes) == bytes.size() ? QString() : file.errorString();
  });
}

}  // namespace cz
