#include "export/paged_pdf.h"

#include <QIODevice>
#include <QPdfWriter>

#include "export/file_contents.h"
#include "export/write_failure.h"

namespace cz {

void WritePagedPdf(const QString& path, const PagedDocument& document, const PagesPaint& paint) {
  const QString why = SaveWholeFile(path, [&document, &paint](QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setResolution(document.resolution);
    pdf.setPageLayout(document.layout);
    pdf.setTitle(document.title);
    return paint(pdf);
  });
  if (!why.isEmpty()) throw WriteFailure(path, why);
}

}  // namespace cz
