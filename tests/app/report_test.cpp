// "Print report...": the picture drawn for the page, the whole results text over numbered pages
// headed with the file name and the data date, the warnings of the run at the end; and the
// same report exported as PDF.

#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/report_printing.h"
#include "main_window_fixture.h"
#include "probe_variants.h"

namespace cz::testing {
namespace {

QString Collapsed(QString text) {
  return text.replace(QRegularExpression("\\s+"), " ").trimmed();
}

// Without any white space: a line cut into pieces at the page's width reads as it was.
QString Squeezed(QString text) { return text.remove(QRegularExpression("\\s+")); }

class ReportTest : public MainWindowTest {
 protected:
  void RunVariant(const LineChanges& changes) {
    Start();
    Load(SampleVariant("2023-11-05.pzd", changes));
    form1().Button1Click();
    ASSERT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  }

  // The report printed on a PDF "printer"; its text, page by page, read back with pdftotext.
  QStringList PrintedPages() {
    const QString pdf = folder_ + "/report.pdf";
    desktop_.printer_setup = [pdf](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    form1().PrintReportClick();
    EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
    return PdfPages(pdf);
  }

  QStringList PdfPages(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) return {};
    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  }

  // Every line of the results text and every warning appear in the pages, in order, and every
  // page is headed with the file, the date and "Page k of N".
  void ExpectWholeReport(const QStringList& pages) {
    ASSERT_FALSE(pages.isEmpty());
    const int count = static_cast<int>(pages.size());
    QStringList expected = form1().Memo1->toPlainText().split('\n');
    expected.append(form1().WarningLines());
    QString all;
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i + 1);
      const QString heading = Collapsed(pages[i].section('\n', 0, 0));
      EXPECT_TRUE(heading.contains("2023-11-05.pzd")) << heading.toStdString();
      EXPECT_TRUE(heading.contains("Data date:")) << heading.toStdString();
      EXPECT_TRUE(heading.endsWith(QString("Page %1 of %2").arg(i + 1).arg(count)))
          << heading.toStdString();
      all += pages[i] + "\n";
    }
    const QString text = Squeezed(all);
    qsizetype from = 0;
    for (const QString& line : expected) {
      const QString wanted = Squeezed(line);
      if (wanted.isEmpty()) continue;
      const qsizetype at = text.indexOf(wanted, from);
      ASSERT_GE(at, 0) << "missing or out of order: " << wanted.toStdString();
      from = at + wanted.size();
    }
  }
};

TEST_F(ReportTest, PrintsEveryResultsLineOnNumberedPages) {
  RunVariant({});
  const QStringList pages = PrintedPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  EXPECT_GE(pages.size(), 3) << "191 lines do not fit below the picture on two pages";
  ExpectWholeReport(pages);
  EXPECT_TRUE(Collapsed(pages.last()).contains("Warnings of the run: none"));
}

TEST_F(ReportTest, EndsWithTheWarningsOfTheRun) {
  RunVariant(FlatZone());
  ASSERT_EQ(form1().WarningLines().size(), 1);
  const QStringList pages = PrintedPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  ExpectWholeReport(pages);
  EXPECT_TRUE(Collapsed(pages.last()).contains("Strefa jest zbyt płaska"));
}

TEST_F(ReportTest, TheReportExportedAsPdfIsThePrintedOne) {
  RunVariant({});
  const QString pdf = folder_ + "/exported";
  desktop_.file_to_save = SaveChoice{pdf, "Report as PDF (*.pdf)"};
  form1().ExportResultsClick();
  EXPECT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
  ASSERT_TRUE(QFile::exists(pdf + ".pdf")) << "the filter's extension is added";
  const QStringList pages = PdfPages(pdf + ".pdf");
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  ExpectWholeReport(pages);
}

TEST_F(ReportTest, NoReportBeforeARun) {
  Start();
  form1().PrintReportClick();
  EXPECT_EQ(desktop_.printer_dialogs, 0);
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_TRUE(desktop_.errors()[0].text.contains("no results"));
}

TEST(ReportPagesTest, SpreadsTheLinesOverPagesWithFewerOnTheFirst) {
  QStringList lines;
  for (int i = 0; i < 25; ++i) lines.append(QString::number(i));
  const std::vector<ReportPage> pages = PaginateReport(lines, 5, 10);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].lines, lines.mid(0, 5));
  EXPECT_EQ(pages[1].lines, lines.mid(5, 10));
  EXPECT_EQ(pages[2].lines, lines.mid(15, 10));
  EXPECT_EQ(PaginateReport({}, 5, 10).size(), 1u) << "a report has a first page";
}

TEST(ReportPagesTest, LongLinesAreBrokenNotLostAndTheWarningsFollowTheResults) {
  ReportContent report;
  report.results = {"short", QString(45, 'x')};
  report.warnings = {"06:00:00  Uwaga! text"};
  const QStringList lines = ReportTextLines(report, 20);
  EXPECT_EQ(lines, (QStringList{"short", QString(20, 'x'), QString(20, 'x'), QString(5, 'x'), "",
                                "Warnings of the run:", "06:00:00  Uwaga!", "text"}));
  report.file_name = "/data/2023-11-05.pzd";
  report.data_date = "06:00 05 November 2023";
  EXPECT_EQ(ReportHeading(report, 2, 5),
            "/data/2023-11-05.pzd    Data date: 06:00 05 November 2023    Page 2 of 5");
}

}  // namespace
}  // namespace cz::testing
