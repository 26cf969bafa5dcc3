// "&Print...": the window's client area on one page at its on-screen physical size.

#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPageLayout>
#include <QProcess>
#include <QStandardPaths>

#include "main_window_fixture.h"

namespace cz::testing {
namespace {

constexpr int kRenderDpi = 30;

class PrintTest : public MainWindowTest {
 protected:
  // The printer set-up confirmed with a PDF file as the printer.
  void PrintToPdf(const QString& path) {
    desktop_.printer_setup = [this, path](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      paint_rect_inches_ = printer.pageLayout().paintRect(QPageLayout::Inch);
      return true;
    };
    form1().Drukuj1Click();
  }

  QRectF paint_rect_inches_;
};

bool IsWhite(QRgb pixel) { return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250; }

TEST_F(PrintTest, PrintsTheClientAreaAtTheTopLeftScaledToItsScreenSize) {
  Start();
  const QString pdf = folder_ + "/window.pdf";

  PrintToPdf(pdf);

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_GT(file.size(), 1000);

  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed: the page is not looked at";
  const QString png_base = folder_ + "/page";
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", QString::number(kRenderDpi), "-png", "-singlefile",
                                         pdf, png_base}),
            0);
  const QImage page(png_base + ".png");
  ASSERT_FALSE(page.isNull());

  // The client area (grey window background, 1300 wide) fills the page's printable width; its
  // lower edge lies at its on-screen height in inches (96 pixels per inch) below the top of
  // the printable area.
  const double client_height_inches = (form1().height() - form1().centralWidget()->y()) / 96.0;
  const int bottom = qRound((paint_rect_inches_.top() + client_height_inches) * kRenderDpi);
  const int left = qRound(paint_rect_inches_.left() * kRenderDpi);
  const int right = qRound(paint_rect_inches_.right() * kRenderDpi);
  ASSERT_LT(bottom + 3, page.height());
  for (const int x : {left + 2, (left + right) / 2, right - 2}) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(IsWhite(page.pixel(x, bottom - 3))) << "inside the printed window";
    EXPECT_TRUE(IsWhite(page.pixel(x, bottom + 3))) << "below the printed window";
  }
  EXPECT_TRUE(IsWhite(page.pixel((left + right) / 2, page.height() - 2)));
}

TEST_F(PrintTest, CancellingThePrinterSetUpPrintsNothing) {
  Start();
  desktop_.printer_setup = nullptr;  // cancelled

  form1().Drukuj1Click();

  EXPECT_EQ(desktop_.printer_dialogs, 1);
  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_TRUE(QDir(folder_).entryList({"*.pdf"}).isEmpty());
}

TEST_F(PrintTest, APrinterThatCannotStartGivesAnErrorBox) {
  Start();

  PrintToPdf(folder_ + "/no-such-folder/window.pdf");

  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.contains("no-such-folder/window.pdf"));
  EXPECT_TRUE(form1().isVisible());
}

}  // namespace
}  // namespace cz::testing
