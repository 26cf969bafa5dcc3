#include "export/format_choice.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace cz {

QString ChosenExtension(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (!suffix.isEmpty()) return suffix;
  static const QRegularExpression kPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  const QRegularExpressionMatch match = kPattern.match(filter);
  return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QStringList PictureFilters() {
  return {QStringLiteral("PNG picture (*.png)"), QStringLiteral("PDF document (*.pdf)"),
          QStringLiteral("SVG drawing (*.svg)")};
}

std::optional<PictureFormat> PictureFormatOf(const QString& path, const QString& filter) {
  const QString extension = ChosenExtension(path, filter);
  for (const PictureFormat format :
       {PictureFormat::kPng, PictureFormat::kPdf, PictureFormat::kSvg}) {
    if (extension == ExtensionOf(format)) return format;
  }
  return std::nullopt;
}

QString ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return QStringLiteral("png");
    case PictureFormat::kPdf:
      return QStringLiteral("pdf");
    case PictureFormat::kSvg:
      return QStringLiteral("svg");
  }
  return {};
}

QString NoPictureFormatReason() {
  return QStringLiteral("the picture is written as .png, .pdf or .svg");
}

QString WithExtension(const QString& path, const QString& extension) {
  return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

}  // namespace cz
