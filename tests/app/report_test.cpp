// "Print report...": the picture drawn for the page, the whole results text over numbered pages
// headed with the file name and the data date, the warnings of the run at the end; and the
// same report exported as PDF.

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/printing/report_printing.h"
#include "main_window_fixture.h"
#include "probe_variants.h"
#include "report/ring_details.h"

namespace cz::testing {
namespace {

QString Collapsed(QString text) { return text.replace(QRegularExpression("\\s+"), " ").trimmed(); }

// Without any white space: a line cut into pieces at the page's width reads as it was.
QString Squeezed(QString text) { return text.remove(QRegularExpression("\\s+")); }

// The page (0-based) on which the ring details begin: the first whose text below the heading
// starts with the section's heading; the page count when there is none.
int FirstPageHeaded(const QStringList& pages, const char* heading) {
  for (int i = 0; i < pages.size(); ++i) {
    if (Collapsed(pages[i].section('\n', 1)).startsWith(heading)) return i;
  }
  return static_cast<int>(pages.size());
}

int FirstDetailsPage(const QStringList& pages) {
  return FirstPageHeaded(pages, kRingDetailsHeading);
}

// The results part ends on the page before the diagnosis, which comes before the details.
int FirstDiagnosisPage(const QStringList& pages) {
  return FirstPageHeaded(pages, kDiagnosisHeading);
}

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
  RunVariant(InBurdenCentreWorking());
  const QStringList pages = PrintedPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  EXPECT_GE(pages.size(), 3) << "191 lines do not fit below the picture on two pages";
  ExpectWholeReport(pages);
  EXPECT_TRUE(Collapsed(pages[FirstDiagnosisPage(pages) - 1]).contains("Warnings of the run: none"))
      << "the warnings end the results part";
}

TEST_F(ReportTest, EndsWithTheWarningsOfTheRun) {
  RunVariant(FlatZone());
  ASSERT_EQ(form1().WarningLines().size(), 2);  // all rings at the cap; the zone too flat
  const QStringList pages = PrintedPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  ExpectWholeReport(pages);
  EXPECT_TRUE(Collapsed(pages[FirstDiagnosisPage(pages) - 1]).contains("Strefa jest zbyt płaska"));
  // The diagnosis page: the flat zone's verdict, then the ring details.
  const int diagnosis = FirstDiagnosisPage(pages);
  ASSERT_LT(diagnosis, FirstDetailsPage(pages));
  EXPECT_TRUE(Collapsed(pages[diagnosis]).contains("Zone shape: flat"));
  EXPECT_TRUE(Collapsed(pages[diagnosis]).contains("Strefa kohezji płaska – brak okien koksowych"));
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
  // Page for page and line for line as printed: the same paper, margins and fonts.
  EXPECT_EQ(pages, PrintedPages());
}

// A report that cannot be written says which file and why, in the sentence of every export,
// and leaves what was there as it was.
TEST_F(ReportTest, AReportPdfNotWrittenSaysWhichFileAndWhy) {
  RunVariant({});
  const QString missing = folder_ + "/no-such-folder/report.pdf";
  desktop_.file_to_save = SaveChoice{missing, "Report as PDF (*.pdf)"};
  form1().ExportResultsClick();
  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.startsWith("Cannot write file ")) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.contains("no-such-folder/report.pdf:\n"));
  EXPECT_FALSE(QFile::exists(missing));

  // A folder in the file's place: nothing replaces it, and it says so.
  const QString taken = folder_ + "/taken.pdf";
  ASSERT_TRUE(QDir(folder_).mkdir("taken.pdf"));
  desktop_.file_to_save = SaveChoice{taken, "Report as PDF (*.pdf)"};
  form1().ExportResultsClick();
  ASSERT_EQ(desktop_.errors().size(), 2u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[1].text.contains("taken.pdf:\n")) << desktop_.Describe();
  EXPECT_TRUE(QFileInfo(taken).isDir());
}

// The tables of the details window, ring by ring, on pages of their own after the results, each
// line as the details text has it (fixed width, so its columns stay under each other).
TEST_F(ReportTest, TheRingDetailsFollowOnPagesOfTheirOwnUnderTheSameHeading) {
  RunVariant({});
  const QStringList pages = PrintedPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the pages are not read";
  const int first = FirstDetailsPage(pages);
  ASSERT_LT(first, pages.size()) << "no page begins with the details heading";
  EXPECT_GE(first, 3) << "the results come first";
  ExpectWholeReport(pages);  // headed and numbered on every page, details pages included
  const RingDetails details = RingDetailsOf(state());
  const QString page_text = pages.mid(first).join("\n");
  const QString text = Squeezed(page_text);
  qsizetype from = 0;
  for (const std::string& line : RingDetailsText(details)) {
    if (line.starts_with(' ')) continue;  // a header line: set again over each block of columns
    // A row's label and its first figures, in order (wide rows go on in further blocks).
    const QString wanted = Squeezed(QString::fromStdString(line.substr(0, 64)));
    if (wanted.isEmpty()) continue;
    const qsizetype at = text.indexOf(wanted, from);
    ASSERT_GE(at, 0) << "missing or out of order: " << line;
    from = at + wanted.size();
  }
  EXPECT_TRUE(text.contains(Squeezed(QString::fromStdString(details.caps_line))));
  // Every figure of every table is on the pages, the last ring's and window's too.
  for (const DetailsTable& table : details.tables) {
    for (const DetailsRow& row : table.rows) {
      EXPECT_TRUE(page_text.contains(QString::fromStdString(row.texts.back())))
          << table.title << ": " << row.label;
    }
  }
}

// Set in blocks of columns, a table's lines never pass the page's width, and each block has
// the header of its own columns.
TEST(RingDetailsPrintTest, WideTablesAreSetInBlocksOfColumnsThatFit) {
  CalcState s;
  s.softening_level[8] = 23.125;
  const RingDetails details = RingDetailsOf(s);
  const std::vector<std::string> wide = RingDetailsText(details);
  const std::vector<std::string> narrow = RingDetailsText(details, 90);
  for (std::size_t i = 0; i + 1 < narrow.size(); ++i) EXPECT_LE(narrow[i].size(), 90u) << narrow[i];
  EXPECT_GT(narrow.size(), wide.size());
  bool ring8_header_then_value = false;
  for (std::size_t i = 0; i + 1 < narrow.size(); ++i) {
    if (narrow[i].starts_with("Softening level [m]") &&
        narrow[i].find("23.125") != std::string::npos) {
      // Its block's header stands above, with the last ring's column at the same place.
      std::size_t h = i;
      while (h > 0 && !narrow[h].starts_with(' ')) --h;
      const std::size_t at = narrow[i].find("23.125") + 5;
      ring8_header_then_value = narrow[h].size() >= at && narrow[h][at] != ' ';
    }
  }
  EXPECT_TRUE(ring8_header_then_value);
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
  report.details = RingDetailsOf(CalcState());
  const std::vector<ReportPage> pages = ReportPages(report, 30, 2, 4);
  ASSERT_GE(pages.size(), 4u);
  EXPECT_EQ(pages[1].lines.last(), "06:00:00  Uwaga! text") << "6 text lines on 2 pages";
  EXPECT_EQ(pages[2].lines.mid(0, 2), (QStringList{kRingDetailsHeading, ""}))
      << "the details begin on a page of their own";
  report.file_name = "/data/2023-11-05.pzd";
  report.data_date = "06:00 05 November 2023";
  EXPECT_EQ(ReportHeading(report, 2, 5),
            "/data/2023-11-05.pzd    Data date: 06:00 05 November 2023    Page 2 of 5");
}

}  // namespace
}  // namespace cz::testing
