#pragma once
// A document of several pages as PDF, laid out as a printer lays out its pages: the printed
// report exported as a file. The caller paints the pages on the PDF device (it begins and ends
// its own painter, and asks for each new page); the file is written whole or not at all, so a
// failure keeps the file that was there.

#include <functional>

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace cz {

// What the PDF's pages are and what the document says of itself.
struct PagedDocument {
  QString title;       // the PDF's title
  QPageLayout layout;  // the page, its orientation and its margins
  int resolution;      // device pixels per inch, as the pages were laid out for
};

// Paints every page on `device`; returns why it could not (the reason alone), or an empty text.
using PagesPaint = std::function<QString(QPagedPaintDevice& device)>;

// Throws WriteFailure naming the file when it cannot be made or written.
void WritePagedPdf(const QString& path, const PagedDocument& document, const PagesPaint& paint);

}  // namespace cz
