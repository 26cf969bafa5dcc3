// A picture made larger than it is shown: painted at the shown size and scaled, as a PNG; and
// stopped when cancelled.
#include "app/scaled_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace cz::testing {
namespace {

// A black one-pixel line across row 10 of the picture `size` pixels large.
void PaintLine(QPainter& painter, QSize size) {
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(QPointF(0, 10.5), QPointF(size.width(), 10.5));
}

std::vector<int> DarkRows(const QImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    if (qGray(image.pixel(x, y)) < 128) rows.push_back(y);
  }
  return rows;
}

TEST(ScaledPictureTest, TheScaleIsTheSmallerSidesRatio) {
  struct Case {
    QSize exported;
    QSize shown;
    double scale;
  };
  const Case cases[] = {
      {{2000, 1000}, {1000, 500}, 2.0}, {{3000, 1000}, {1000, 500}, 2.0},
      {{1000, 2000}, {1000, 500}, 1.0}, {{500, 250}, {1000, 500}, 0.5},
      {{500, 250}, {0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ExportScale(c.exported, c.shown), c.scale)
        << c.exported.width() << "x" << c.exported.height();
  }
}

TEST(ScaledPictureTest, LinesGrowWithTheScale) {
  for (const int scale : {1, 3}) {
    ExportProgress progress;
    const ScaledPng png = MakeScaledPng(QSize(100, 60) * scale, scale, PaintLine, progress);
    ASSERT_EQ(png.outcome, ScaledPng::Outcome::kMade);
    EXPECT_EQ(progress.percent, 100);
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.bytes, "PNG"));
    EXPECT_EQ(image.size(), QSize(100, 60) * scale);
    std::vector<int> expected;
    for (int y = 10 * scale; y < 11 * scale; ++y) expected.push_back(y);
    EXPECT_EQ(DarkRows(image, 50 * scale), expected) << "scale " << scale;
  }
}

TEST(ScaledPictureTest, CancelledBeforeItEndsItMakesNothing) {
  ExportProgress progress;
  progress.cancelled = true;
  int painted = 0;
  const ScaledPng png = MakeScaledPng(
      QSize(400, 400), 2, [&painted](QPainter&, QSize) { ++painted; }, progress);
  EXPECT_EQ(png.outcome, ScaledPng::Outcome::kCancelled);
  EXPECT_TRUE(png.bytes.isEmpty());
  EXPECT_EQ(painted, 0);
}

}  // namespace
}  // namespace cz::testing
