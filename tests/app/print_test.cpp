// "&Print...": the window's client area on one page at its on-screen physical size.

#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPageLayout>
#include <QProcess>
#include <QStandardPaths>

#include "main_window_fixture.h"
#include "probe_variants.h"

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

struct FitCase {
  const char* name;
  QSize window;                          // the main window's size when printed
  QPageLayout::Orientation orientation;  // the one offered in the dialog
};

class PrintFitTest : public PrintTest, public ::testing::WithParamInterface<FitCase> {};

// The whole client area, status bar included, is on the page: as large as the printable area
// allows with its proportions kept, in the orientation that gives it the most room.
TEST_P(PrintFitTest, PrintsTheWholeWindowScaledToFitThePage) {
  Start();
  Load(SampleVariant("2023-11-05.pzd", {}));
  form1().resize(GetParam().window);
  form1().Button1Click();
  ASSERT_EQ(desktop_.Describe(), kSampleRunBoxes);
  desktop_.boxes.clear();  // the boxes from here on are the printing's
  QPageLayout::Orientation offered = QPageLayout::Portrait;
  const QString pdf = folder_ + "/window.pdf";
  desktop_.printer_setup = [&](QPrinter& printer) {
    offered = printer.pageLayout().orientation();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    paint_rect_inches_ = printer.pageLayout().paintRect(QPageLayout::Inch);
    return true;
  };

  form1().Drukuj1Click();

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_EQ(offered, GetParam().orientation);
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed: the page is not looked at";
  const QString png_base = folder_ + "/page";
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", QString::number(kRenderDpi), "-png", "-singlefile",
                                         pdf, png_base}),
            0);
  const QImage page(png_base + ".png");
  ASSERT_FALSE(page.isNull());

  // Where the client area lands: scaled to the printable area, from its top left corner.
  const QSizeF client(form1().width(), form1().height() - form1().centralWidget()->y());
  const double scale = std::min(paint_rect_inches_.width() / client.width(),
                                paint_rect_inches_.height() / client.height());
  const int left = qRound(paint_rect_inches_.left() * kRenderDpi);
  const int top = qRound(paint_rect_inches_.top() * kRenderDpi);
  const int right = left + qRound(client.width() * scale * kRenderDpi);
  const int bottom = top + qRound(client.height() * scale * kRenderDpi);
  ASSERT_LE(right, page.width());
  ASSERT_LE(bottom, page.height());
  const bool fills_width = qAbs(client.width() * scale - paint_rect_inches_.width()) < 0.01;
  const bool fills_height = qAbs(client.height() * scale - paint_rect_inches_.height()) < 0.01;
  EXPECT_TRUE(fills_width || fills_height) << "as large as the page allows";
  // The window's grey just inside each corner of that rectangle: nothing of it is cut off.
  for (const QPoint corner : {QPoint(left + 2, top + 2), QPoint(right - 3, top + 2),
                              QPoint(left + 2, bottom - 3), QPoint(right - 3, bottom - 3)}) {
    SCOPED_TRACE(::testing::Message() << corner.x() << "," << corner.y());
    EXPECT_FALSE(IsWhite(page.pixel(corner))) << "inside the printed window";
  }
  if (bottom + 3 < page.height()) {
    EXPECT_TRUE(IsWhite(page.pixel((left + right) / 2, bottom + 3))) << "below the window";
  }
  if (right + 3 < page.width()) {
    EXPECT_TRUE(IsWhite(page.pixel(right + 3, (top + bottom) / 2))) << "right of the window";
  }
  // The drawing area's teal, printed: the picture is on the page.
  int teal = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const QRgb p = page.pixel(x, y);
      teal += qRed(p) < 60 && qGreen(p) > 100 && qBlue(p) > 100 ? 1 : 0;
    }
  }
  EXPECT_GT(teal, 0) << "the cohesive zone is printed";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PrintFitTest,
    ::testing::Values(FitCase{"Designed", QSize(1300, 781), QPageLayout::Landscape},
                      FitCase{"Wide", QSize(1900, 1000), QPageLayout::Landscape},
                      FitCase{"Tall", QSize(900, 1300), QPageLayout::Portrait}),
    [](const auto& info) { return std::string(info.param.name); });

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
