#include "export/picture_files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "export/write_failure.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

const PictureDocument kDocument{"Test picture", QPageSize(QSizeF(2, 1), QPageSize::Inch),
                                "the test picture cannot be encoded"};

void PaintCross(QPainter& painter) {
  painter.setPen(QPen(Qt::red, 4));
  painter.drawLine(0, 0, 192, 96);
  painter.drawLine(0, 96, 192, 0);
}

// Each format makes its own kind of file, at the size asked for.
TEST(PictureFilesTest, APaintedPictureIsWrittenInTheFormatAsked) {
  ScratchFolder folder;
  const QSize size(192, 96);
  for (const PictureFormat format :
       {PictureFormat::kPng, PictureFormat::kPdf, PictureFormat::kSvg}) {
    const std::string path = folder / ("cross." + ExtensionOf(format).toStdString());
    WritePaintedPicture(QString::fromStdString(path), format, size, kDocument, PaintCross);
    const std::string bytes = ReadWholeFile(path);
    SCOPED_TRACE(path);
    switch (format) {
      case PictureFormat::kPng: {
        QImage png;
        ASSERT_TRUE(png.load(QString::fromStdString(path)));
        EXPECT_EQ(png.size(), size);
        EXPECT_EQ(png.pixelColor(0, 48), Qt::white) << "on white";
        EXPECT_EQ(png.pixelColor(96, 48).red(), 255) << "the cross at the centre";
        break;
      }
      case PictureFormat::kPdf:
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_NE(bytes.find("/MediaBox [0 0 144.000000 72.000000]"), std::string::npos)
            << "2 x 1 inch";
        break;
      case PictureFormat::kSvg: {
        QSvgRenderer svg(QByteArray::fromStdString(bytes));
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
        EXPECT_NE(bytes.find("<title>Test picture</title>"), std::string::npos);
        break;
      }
    }
  }
}

// A path that cannot be written is named in the desktop's sentence and in the command line's,
// and nothing is left where the picture was to go; a picture beyond the size limit is refused
// before anything is drawn.
TEST(PictureFilesTest, AFailureNamesTheFileInEachProgramsSentence) {
  ScratchFolder folder;
  const std::string nowhere = folder / "no-such-folder/cross.svg";
  try {
    WritePaintedPicture(nowhere, PictureFormat::kSvg, QSize(192, 96), kDocument, PaintCross);
    FAIL() << "written";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "Cannot write file " + nowhere + ":\nNo such file or directory.");
    EXPECT_EQ(failure.CommandLineText(), nowhere + ": cannot write: No such file or directory");
  }
  for (const QSize size : {QSize(10001, 10), QSize(10, 10001), QSize(0, 10)}) {
    SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
    bool painted = false;
    EXPECT_THROW(WritePaintedPicture(folder / "big.svg", PictureFormat::kSvg, size, kDocument,
                                     [&painted](QPainter&) { painted = true; }),
                 WriteFailure);
    EXPECT_FALSE(painted);
  }
  EXPECT_THROW(WritePngPicture(QString::fromStdString(folder / "null.png"), QImage()),
               WriteFailure);
  EXPECT_THROW(WritePngBytes(QString::fromStdString(folder / "empty.png"), QByteArray()),
               WriteFailure);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// The raster picture's PNG reads back as the same pixels; a null picture has no PNG.
TEST(PictureFilesTest, PngBytesReadBackAsThePicture) {
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 128));
  picture.setPixelColor(3, 2, Qt::black);
  const std::string png = PngBytes(picture);
  QImage back;
  ASSERT_TRUE(back.loadFromData(QByteArray::fromStdString(png), "PNG"));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_EQ(PngBytes(QImage()), "");
}

}  // namespace
}  // namespace cz::testing
