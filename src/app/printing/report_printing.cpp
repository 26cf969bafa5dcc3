#include "app/printing/report_printing.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <functional>

#include "app/printing/printer_start.h"
#include "app/printing/window_printing.h"
#include "export/paged_pdf.h"

namespace cz {
namespace {

constexpr double kTextPoints = 8.0;     // the results text, fixed width
constexpr double kHeadingPoints = 9.0;  // the heading of every page
constexpr double kPictureShare = 0.6;   // of the first page's text area, at most
constexpr double kGapLines = 1.0;       // space below the heading and the picture, in lines

QFont FixedWidthFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(kTextPoints);
  return font;
}

QFont HeadingFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kHeadingPoints);
  return font;
}

// The page's geometry in device pixels, from the printer's printable area and its fonts.
struct PageGeometry {
  QRectF area;            // the printable area, origin at its top left corner
  double heading_height;  // the heading line and the gap below it
  double line_height;     // one line of the results text
  int columns;            // characters of the results text in one line
  QRectF picture;         // where the picture goes on the first page
  int first_page_lines;
  int page_lines;
};

PageGeometry GeometryOf(QPagedPaintDevice& device, int resolution, const ReportContent& report) {
  PageGeometry g;
  g.area = QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size());
  const QFontMetricsF text(FixedWidthFont(), &device);
  const QFontMetricsF heading(HeadingFont(), &device);
  g.line_height = text.lineSpacing();
  g.heading_height = heading.lineSpacing() * (1 + kGapLines);
  g.columns =
      std::max(1, static_cast<int>(g.area.width() / text.horizontalAdvance(QLatin1Char('M'))));
  const double body = g.area.height() - g.heading_height;
  g.page_lines = std::max(1, static_cast<int>(body / g.line_height));
  double picture_height = 0;
  if (report.paint_picture && !report.picture_size.isEmpty()) {
    const QRectF fitted =
        FittedRect(report.picture_size, QSizeF(g.area.width(), body * kPictureShare));
    g.picture = fitted.translated((g.area.width() - fitted.width()) / 2, g.heading_height);
    picture_height = fitted.height() + g.line_height * kGapLines;
  }
  g.first_page_lines = std::max(1, static_cast<int>((body - picture_height) / g.line_height));
  return g;
}

void PrintHeading(QPainter& painter, const PageGeometry& g, const QString& heading) {
  painter.setFont(HeadingFont());
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.drawText(QPointF(0, metrics.ascent()), heading);
  const double rule = metrics.lineSpacing() * 1.2;
  painter.drawLine(QPointF(0, rule), QPointF(g.area.width(), rule));
}

void PrintPicture(QPainter& painter, const PageGeometry& g, const ReportContent& report) {
  painter.save();
  painter.translate(g.picture.topLeft());
  painter.scale(g.picture.width() / report.picture_size.width(),
                g.picture.height() / report.picture_size.height());
  painter.setClipRect(QRect(QPoint(0, 0), report.picture_size));
  report.paint_picture(painter);
  painter.restore();
}

void PrintLines(QPainter& painter, const QStringList& lines, double top, double line_height) {
  painter.setFont(FixedWidthFont());
  const QFontMetricsF metrics(painter.font(), painter.device());
  double y = top + metrics.ascent();
  for (const QString& line : lines) {
    painter.drawText(QPointF(0, y), line);
    y += line_height;
  }
}

}  // namespace

QString ReportHeading(const ReportContent& report, int number, int count) {
  return QStringLiteral("%1    Data date: %2    Page %3 of %4")
      .arg(report.file_name, report.data_date)
      .arg(number)
      .arg(count);
}

// Lines longer than `columns` broken at the last blank that fits, or at the width where a word
// is longer than that.
QStringList BrokenLines(const QStringList& source, int columns) {
  QStringList lines;
  const int width = std::max(1, columns);
  for (const QString& line : source) {
    if (line.size() <= width) {
      lines.append(line);
      continue;
    }
    QString rest = line;
    while (rest.size() > width) {
      const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), width);
      const qsizetype cut = blank > 0 ? blank : width;
      lines.append(rest.left(cut));
      rest = rest.mid(blank > 0 ? cut + 1 : cut);
    }
    lines.append(rest);
  }
  return lines;
}

QStringList ReportTextLines(const ReportContent& report, int columns) {
  QStringList source = report.results;
  source.append(QString());
  source.append(report.warnings.isEmpty() ? QStringLiteral("Warnings of the run: none")
                                          : QStringLiteral("Warnings of the run:"));
  source.append(report.warnings);
  if (!report.comparison.isEmpty()) {
    source.append(QString());
    source.append(report.comparison);
  }
  return BrokenLines(source, columns);
}

QStringList ReportDetailsLines(const ReportContent& report, int columns) {
  if (!report.details) return {};
  QStringList source{QString::fromLatin1(kRingDetailsHeading), QString()};
  for (const std::string& line :
       RingDetailsText(*report.details, static_cast<std::size_t>(std::max(1, columns)))) {
    source.append(QString::fromStdString(line));
  }
  return BrokenLines(source, columns);
}

QStringList ReportDiagnosisLines(const ReportContent& report, int columns) {
  if (report.diagnosis.isEmpty()) return {};
  QStringList source{QString::fromLatin1(kDiagnosisHeading), QString()};
  source.append(report.diagnosis);
  return BrokenLines(source, columns);
}

std::vector<ReportPage> ReportPages(const ReportContent& report, int columns, int first_page,
                                    int per_page) {
  std::vector<ReportPage> pages =
      PaginateReport(ReportTextLines(report, columns), first_page, per_page);
  for (const QStringList& section :
       {ReportDiagnosisLines(report, columns), ReportDetailsLines(report, columns)}) {
    if (section.isEmpty()) continue;
    const std::vector<ReportPage> more = PaginateReport(section, per_page, per_page);
    pages.insert(pages.end(), more.begin(), more.end());
  }
  return pages;
}

std::vector<ReportPage> PaginateReport(const QStringList& lines, int first_page, int per_page) {
  std::vector<ReportPage> pages(1);
  int room = std::max(1, first_page);
  for (const QString& line : lines) {
    if (room == 0) {
      pages.emplace_back();
      room = std::max(1, per_page);
    }
    pages.back().lines.append(line);
    --room;
  }
  return pages;
}

namespace {

// The report's pages on `device`, laid out for `resolution` pixels per inch; `begin` starts
// the painter on it (false: it could not, and nothing is painted). Returns the pages painted.
int PaintReport(QPagedPaintDevice& device, int resolution, const ReportContent& report,
                const std::function<bool(QPainter&)>& begin) {
  const PageGeometry g = GeometryOf(device, resolution, report);
  const std::vector<ReportPage> pages =
      ReportPages(report, g.columns, g.first_page_lines, g.page_lines);
  const int count = static_cast<int>(pages.size());
  QPainter painter;
  if (!begin(painter)) return 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) device.newPage();
    PrintHeading(painter, g, ReportHeading(report, i + 1, count));
    double top = g.heading_height;
    if (i == 0 && !g.picture.isEmpty()) {
      PrintPicture(painter, g, report);
      top = g.picture.bottom() + g.line_height * kGapLines;
    }
    PrintLines(painter, pages[static_cast<std::size_t>(i)].lines, top, g.line_height);
  }
  painter.end();
  return count;
}

}  // namespace

int PrintReport(QPrinter& printer, const ReportContent& report) {
  return PaintReport(printer, printer.resolution(), report, [&printer](QPainter& painter) {
    StartPrinting(painter, printer);  // throws when it cannot
    return true;
  });
}

void ExportReportPdf(const QString& path, const ReportContent& report) {
  // The pages as the PDF "printer" lays them out (its paper, margins and resolution), so that
  // the exported report reads as the printed one, line for line and page for page.
  QPrinter printer_like(QPrinter::HighResolution);
  printer_like.setOutputFormat(QPrinter::PdfFormat);
  printer_like.setPageOrientation(QPageLayout::Portrait);
  const PagedDocument document{QString(), printer_like.pageLayout(), printer_like.resolution()};
  WritePagedPdf(path, document, [&document, &report](QPagedPaintDevice& pdf) {
    const int pages = PaintReport(pdf, document.resolution, report,
                                  [&pdf](QPainter& painter) { return painter.begin(&pdf); });
    return pages > 0 ? QString() : QStringLiteral("the PDF could not be started");
  });
}

}  // namespace cz
