#pragma once
// The printed report of a run: the picture drawn for the page at the printer's resolution, then
// the whole results text in a fixed-width font over as many pages as it needs, then the
// warnings of the run, then (each from a page of its own) the diagnosis and the ring-by-ring
// details tables; every page
// headed with the probe data file's name, the data date and its page number ("Page 2 of 5").

#include <functional>
#include <optional>
#include <vector>

#include <QSize>
#include <QString>
#include <QStringList>

#include "report/ring_details.h"

class QPainter;
class QPrinter;

namespace cz {

struct ReportContent {
  QString file_name;                   // the probe data file of the run
  QString data_date;                   // the data date, as written
  QStringList results;                 // the results text, line by line
  QStringList warnings;                // the warnings list of the run, line by line
  std::optional<RingDetails> details;  // the ring details tables; none: no such section
  QStringList diagnosis;               // the diagnosis of the run, line by line; empty: none
  QStringList comparison;              // the comparison with another run; empty: none
  QSize picture_size;                  // the picture's own size in pixels
  // Paints the picture in its own pixel coordinates (vectors, so that it is sharp at any
  // resolution); none: no picture.
  std::function<void(QPainter&)> paint_picture;
};

// What goes on the pages, worked out before anything is printed.
struct ReportPage {
  QStringList lines;  // lines of text on the page (results, then warnings), wrapped to fit
};

// The heading's text of page `number` of `count`.
QString ReportHeading(const ReportContent& report, int number, int count);

// The text lines of the report (the results, a blank line, "Warnings of the run:" and the
// warnings), each broken into lines of at most `columns` characters, at blanks where it can.
QStringList ReportTextLines(const ReportContent& report, int columns);

// The heading line of the details section, above its tables.
inline constexpr const char* kRingDetailsHeading = "Ring details of the run";

// The details section's lines (its heading, a blank line, the tables set in blocks of columns
// that fit `columns` characters), broken as the text lines are; none when the report has none.
QStringList ReportDetailsLines(const ReportContent& report, int columns);

// The heading line of the diagnosis section.
inline constexpr const char* kDiagnosisHeading = "Diagnosis of the run";

// The diagnosis section's lines (its heading, a blank line, the diagnosis), broken as the text
// lines are; none when the report has no diagnosis.
QStringList ReportDiagnosisLines(const ReportContent& report, int columns);

// Every page of the report: the text lines from the first page (below the picture), then the
// diagnosis lines from a new page, then the details lines from a new page.
std::vector<ReportPage> ReportPages(const ReportContent& report, int columns, int first_page,
                                    int per_page);

// Spreads `lines` over pages: `first_page` lines fit on the first page (below the picture),
// `per_page` on every other page (at least one each).
std::vector<ReportPage> PaginateReport(const QStringList& lines, int first_page, int per_page);

// Prints the report on `printer` (a printer or a PDF file). Returns the number of pages.
// Throws std::runtime_error when the printer cannot be started.
int PrintReport(QPrinter& printer, const ReportContent& report);

// The same report as a PDF file at `path`, on the pages the PDF printer gives it, written whole
// or not at all. Throws WriteFailure naming the file when it cannot.
void ExportReportPdf(const QString& path, const ReportContent& report);

}  // namespace cz
