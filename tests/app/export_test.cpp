// File > "Export picture..." and "Export results...": PNG at the size asked for, PDF and SVG
// as vectors from the picture's own coordinates, the results text as UTF-8.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

#include "main_window_fixture.h"
#include "picture_probe.h"
#include "probe_variants.h"
#include "support/state_snapshot.h"

namespace cz::testing {
namespace {

// The steps the export tests share: RunSample first, so that there is a result to export, then
// ExportPicture with the answer the save dialog is to give.
class ExportTest : public MainWindowTest {
 protected:
  void RunSample() {
    Start();
    Load(SampleVariant("2023-11-05.pzd", {}));
    form1().Button1Click();
    // The run's own boxes must be exactly the expected ones before they are dropped; a later "no
    // boxes" then speaks of the export alone.
    ASSERT_EQ(desktop_.Describe(), kSampleRunBoxes);
    desktop_.boxes.clear();  // the boxes from here on are the export's
  }

  void ExportPicture(const QString& path, const QString& filter = "PNG picture (*.png)") {
    // The answer is set before the click, because the click itself asks the desktop for a file.
    desktop_.file_to_save = SaveChoice{path, filter};
    form1().ExportPictureClick();
  }
};

TEST_F(ExportTest, PngAtTheSizeAskedForWithTheScaleAndLegendOverIt) {
  RunSample();
  // Taken after the run, so the comparison at the end of the test covers only the two exports and
  // the legend's switch.
  const StateSnapshot before = SnapshotOf(state());
  desktop_.picture_size = QSize(2400, 1800);

  ExportPicture(folder_ + "/zone.png");

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  ASSERT_EQ(desktop_.size_dialogs.size(), 1u);
  EXPECT_EQ(desktop_.size_dialogs[0].first, form1().picture().DesignPicture().size())
      << "suggested";
  EXPECT_EQ(desktop_.size_dialogs[0].second, 10000);
  QImage png;
  ASSERT_TRUE(png.load(folder_ + "/zone.png"));
  EXPECT_EQ(png.size(), QSize(2400, 1800));
  // More than four times the teal pixels of the window's picture: a picture merely placed on a
  // larger sheet would keep its old count.
  EXPECT_GT(CountPixels(png, kZoneTeal),
            CountPixels(form1().picture().DesignPicture(), kZoneTeal) * 4)
      << "the zone fills the larger picture";
  // The second export keeps the size 2400 x 1800, so that the two images can differ only in what
  // this switch adds.
  form1().ScaleAndLegend1->setChecked(false);
  ExportPicture(folder_ + "/plain.png");
  QImage plain;
  ASSERT_TRUE(plain.load(folder_ + "/plain.png"));
  EXPECT_NE(png, plain) << "the scale and legend";
  EXPECT_EQ(DifferingFields(before, SnapshotOf(state())), std::vector<std::string>{});
}

// An exported picture tells where it comes from: the file and the data date at its foot, in
// the right half, with the scale and legend; in PNG (ink there that the window's picture has
// not) and in SVG (the text itself).
TEST_F(ExportTest, TheExportedPictureNamesItsFileAndDataDate) {
  RunSample();
  // The window's own size, so the export is not scaled and its foot can be compared with the
  // window's pixel by pixel.
  desktop_.picture_size = form1().picture().DesignPicture().size();
  ExportPicture(folder_ + "/named.png");
  ExportPicture(folder_ + "/named.svg", "SVG drawing (*.svg)");

  QImage png;
  ASSERT_TRUE(png.load(folder_ + "/named.png"));
  const QImage shown = form1().picture().ShownPicture();
  ASSERT_EQ(png.size(), shown.size());
  // The bottom 20 rows of the right half: for a picture of 400 x 300, the rectangle from (200,
  // 280), 200 wide and 20 high.
  const QRect foot(shown.width() / 2, shown.height() - 20, shown.width() / 2, 20);
  // Both are brought to one format first, since QImage counts a different format as a different
  // image and the check would then pass without any caption.
  EXPECT_NE(png.convertToFormat(QImage::Format_RGB32).copy(foot),
            shown.convertToFormat(QImage::Format_RGB32).copy(foot))
      << "the caption at the foot";
  QFile svg(folder_ + "/named.svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("2023-11-05.pzd, data of 2023-11-05 08:15"));
  EXPECT_TRUE(form1().picture().ShownPicture() == shown) << "the window shows no caption";
}

// The heights of the dark runs down column x, the picture's frame left out.
std::vector<int> DarkRunsDown(const QImage& image, int x, int from_y, int to_y) {
  // Dark is a grey value below 128, and to_y is not read itself. Greys 255, 0, 0, 255, 0 down the
  // column give the runs 2 and 1.
  std::vector<int> runs;
  int run = 0;
  for (int y = from_y; y < to_y; ++y) {
    if (qGray(image.pixel(x, y)) < 128) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that reaches to_y has met no light pixel to close it, so it is added here.
  if (run > 0) runs.push_back(run);
  return runs;
}

// The height of the title: the rows between the frame and the throat that hold a dark pixel,
// `unit` the picture's pixels per pixel of the window's picture.
int TitleHeight(const QImage& image, int unit) {
  // -1 stands for no dark row found yet; if it stays so, the height returned is 0.
  int first = -1;
  int last = -1;
  // The limits grow with `unit`, so both sizes search the same band of the drawing: rows 2 to 31
  // at unit 1, rows 4 to 63 at unit 2.
  for (int y = 2 * unit; y < 32 * unit; ++y) {
    for (int x = 2 * unit; x < image.width() - 2 * unit; ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (first < 0) first = y;
      last = y;
      // Leaves only the loop over x: one dark pixel settles the row. Light rows between the first
      // and last dark ones count too, so dark rows from 10 to 21 give 12.
      break;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(ExportTest, LargerThanTheWindowThePictureGrowsWholeTitleLabelsAndLines) {
  RunSample();
  // The legend would put dark and other pixels into the export that the design's picture does not
  // have, and upset the counts below.
  form1().ScaleAndLegend1->setChecked(false);
  const QImage shown = form1().picture().DesignPicture();
  const QSize twice = shown.size() * 2;
  desktop_.picture_size = twice;

  ExportPicture(folder_ + "/twice.png");

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  QImage png;
  ASSERT_TRUE(png.load(folder_ + "/twice.png"));
  png = png.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.size(), twice);
  const int teal = CountPixels(shown, kZoneTeal);
  // Twice the width and height is four times the area; 5000 teal pixels must become 20000, give or
  // take 2000 for the edges.
  EXPECT_NEAR(CountPixels(png, kZoneTeal), 4 * teal, 0.1 * 4 * teal) << "the zone's area";
  // Column 100 crosses only the probe and tuyere level lines, right of their labels.
  const std::vector<int> lines = DarkRunsDown(shown, 100, 1, shown.height() - 1);
  // Column 200 here is column 100 of the window's picture, and the wider margin of 4 rows keeps
  // the thicker frame out.
  const std::vector<int> grown = DarkRunsDown(png, 200, 4, png.height() - 4);
  ASSERT_EQ(lines.size(), 2u) << "the probe and tuyere levels";
  // Both sizes are asserted before the loop, which uses one index for the two lists.
  ASSERT_EQ(grown.size(), 2u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], 1);
    EXPECT_EQ(grown[i], 2) << "level line " << i << " twice as thick";
  }
  const int title = TitleHeight(shown, 1);
  // Without a title both heights would be 0 and the next check would pass. A title 12 rows high
  // must come out between 21 and 27.
  ASSERT_GT(title, 5);
  EXPECT_NEAR(TitleHeight(png, 2), 2 * title, 3) << "the title twice as high";
}

TEST_F(ExportTest, ALargeExportShowsProgressAndCancelWritesNothing) {
  RunSample();
  desktop_.picture_size = QSize(4000, 4000);
  bool dialog_seen = false;
  // The window's event loop runs during the export: the dialog is there to be cancelled.
  QTimer::singleShot(0, [&dialog_seen] {
    // The dialog belongs to the export and is not handed to the test, so it is looked for among
    // the application's open windows.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QProgressDialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      dialog_seen = true;
      const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
      ASSERT_EQ(buttons.size(), 1);
      EXPECT_EQ(buttons[0]->text(), "Cancel");
      buttons[0]->click();
    }
  });

  // The timer set above can fire only while this call handles events; an export that handled none
  // would leave dialog_seen false.
  ExportPicture(folder_ + "/large.png");

  EXPECT_TRUE(dialog_seen) << "a progress dialog with Cancel";
  EXPECT_EQ(desktop_.Describe(), "no boxes") << "a cancelled export is no error";
  // The further patterns also find a partly written file left under a temporary name.
  EXPECT_EQ(QDir(folder_).entryList({"*.png", "*.tmp", "*.png.*"}), QStringList());
}

TEST_F(ExportTest, WithoutScaleAndLegendThePngIsTheDesignsPicture) {
  RunSample();
  form1().ScaleAndLegend1->setChecked(false);
  desktop_.picture_size = form1().picture().DesignPicture().size();

  ExportPicture(folder_ + "/plain.png");

  QImage png;
  ASSERT_TRUE(png.load(folder_ + "/plain.png"));
  // Equal pixel for pixel, which needs the unscaled size set above; the format is converted
  // because QImage compares that as well.
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), form1().picture().DesignPicture());
}

TEST_F(ExportTest, SvgAndPdfAreVectorsOfTheSamePicture) {
  RunSample();
  ExportPicture(folder_ + "/zone.svg", "SVG drawing (*.svg)");
  // The path has no extension, so only the chosen filter tells that a PDF is wanted.
  ExportPicture(folder_ + "/zone", "PDF document (*.pdf)");
  EXPECT_EQ(desktop_.Describe(), "no boxes");
  EXPECT_TRUE(desktop_.size_dialogs.empty()) << "vectors need no size";

  QFile svg_file(folder_ + "/zone.svg");
  ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
  const QByteArray svg = svg_file.readAll();
  EXPECT_TRUE(svg.contains("<svg")) << "an SVG drawing";
  EXPECT_TRUE(svg.contains("<polyline") || svg.contains("<path")) << "lines, not an image";
  // A bitmap wrapped in an SVG would still hold "<svg", so an embedded image is ruled out
  // separately.
  EXPECT_FALSE(svg.contains("<image")) << "no embedded raster";
  EXPECT_TRUE(svg.contains("#008080")) << "the teal zone";

  // Rendered at the picture's size, the SVG puts the zone where the raster picture has it.
  QSvgRenderer renderer(svg);
  const QImage design = form1().picture().DesignPicture();
  // One SVG unit is one pixel of the design's picture, so the rendering below needs no scaling.
  EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), design.size()));
  QImage rendered(design.size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, and whatever the SVG does not paint would keep them.
  rendered.fill(Qt::white);
  {
    // The painter lives in a block of its own, so that it has ended before the image's pixels are
    // read.
    QPainter painter(&rendered);
    renderer.render(&painter);
  }
  const int design_teal = CountPixels(design, kZoneTeal);
  int both = 0;
  for (int y = 0; y < design.height(); ++y) {
    for (int x = 0; x < design.width(); ++x) {
      // Adds 1 where both pictures are exactly teal. Blended edge pixels do not count, hence the
      // 80 % below: of 1000 teal pixels more than 800 must agree.
      both += design.pixel(x, y) == kZoneTeal.rgb() && rendered.pixel(x, y) == kZoneTeal.rgb();
    }
  }
  EXPECT_GT(both, design_teal * 8 / 10) << "the same coordinates";

  QFile pdf(folder_ + "/zone.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the filter's extension is added";
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(ExportTest, TheResultsTextAsUtf8) {
  RunSample();
  desktop_.file_to_save = SaveChoice{folder_ + "/results.txt", "Results text, UTF-8 (*.txt)"};

  form1().ExportResultsClick();

  EXPECT_EQ(desktop_.Describe(), "no boxes");
  QFile file(folder_ + "/results.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The whole file is compared: the memo's text and one closing newline. Letters outside ASCII
  // would not survive another encoding.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), form1().Memo1->toPlainText() + "\n");
  ASSERT_EQ(desktop_.save_dialogs.size(), 1u);
  // The name suggested is the loaded file's, with .txt in place of .pzd.
  EXPECT_TRUE(desktop_.save_dialogs[0].suggested.endsWith("2023-11-05.txt"));
}

TEST_F(ExportTest, CancelledOrUnwritableExportsWriteNothingAndSaySo) {
  RunSample();
  // No choice stands for a save dialog that was cancelled.
  desktop_.file_to_save.reset();
  form1().ExportPictureClick();  // cancelled
  EXPECT_EQ(desktop_.Describe(), "no boxes");

  // With an empty filter only the extension is left to choose the format, and .bmp is none of the
  // three the message must list.
  ExportPicture(folder_ + "/picture.bmp", "");
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_TRUE(desktop_.errors()[0].text.contains(".png, .pdf or .svg"));

  // Dropped so that the count of one below is the next export's error, not this one.
  desktop_.boxes.clear();
  desktop_.picture_size = QSize(100, 100);
  // The folder does not exist, so the write itself fails, and the message must name the path.
  ExportPicture(folder_ + "/no-such-folder/zone.png");
  ASSERT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(desktop_.errors()[0].text.contains("no-such-folder/zone.png"));
  EXPECT_TRUE(QDir(folder_).entryList({"*.png", "*.bmp"}).isEmpty());
}

}  // namespace
}  // namespace cz::testing
