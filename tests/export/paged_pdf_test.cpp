// A document of several pages as PDF: each page the caller asks for, on the page layout given,
// and nothing written when the caller cannot paint it.

#include "export/paged_pdf.h"

#include <gtest/gtest.h>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>
#include <string>

#include "export/write_failure.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

const PagedDocument kA5{
    "Three pages",
    QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)), 300};

// "/Type /Page" objects of a PDF written without compression of its object table.
int PageObjects(const std::string& pdf) {
  const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(
      QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(page));
}

TEST(PagedPdfTest, EveryPageAskedForIsWrittenOnTheLayoutGiven) {
  ScratchFolder folder;
  const std::string path = folder / "pages.pdf";
  int resolution_seen = 0;
  WritePagedPdf(QString::fromStdString(path), kA5, [&](QPagedPaintDevice& device) {
    resolution_seen = device.logicalDpiX();
    QPainter painter;
    if (!painter.begin(&device)) return QStringLiteral("not started");
    for (int page = 0; page < 3; ++page) {
      if (page > 0) device.newPage();
      painter.drawText(100, 100, QString::number(page + 1));
    }
    painter.end();
    return QString();
  });
  const std::string pdf = ReadWholeFile(path);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PageObjects(pdf), 3);
  EXPECT_EQ(resolution_seen, 300);
  EXPECT_NE(pdf.find("/MediaBox [0 0 420.000000 595.000000]"), std::string::npos)
      << "an A5 page, upright, in points";
}

TEST(PagedPdfTest, APaintThatFailsWritesNothingAndNamesTheFile) {
  ScratchFolder folder;
  const std::string path = folder / "kept.pdf";
  WriteWholeFile(path, "the report of yesterday");
  try {
    WritePagedPdf(QString::fromStdString(path), kA5, [](QPagedPaintDevice&) {
      return QStringLiteral("the pages cannot be laid out");
    });
    FAIL() << "no failure";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(failure.reason(), "the pages cannot be laid out");
    EXPECT_NE(std::string(failure.what()).find("kept.pdf"), std::string::npos) << failure.what();
  }
  EXPECT_EQ(ReadWholeFile(path), "the report of yesterday");
}

}  // namespace
}  // namespace cz::testing
