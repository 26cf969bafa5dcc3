// The empty furnace section on an 800 x 610 picture: axis at x 400, throat top at y 35,
// 535 px for the 29690 mm of the section (y 35 to 570).
#include <gtest/gtest.h>

#include <QImage>

#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "draw/raster_canvas.h"
#include "draw/rysunek.h"
#include "picture_test_support.h"

namespace cz {
namespace {

using testing::At;
using testing::kAxisX;

class FurnaceDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    image_ = QImage(800, 610, QImage::Format_RGB32);
    image_.fill(kRed);  // whatever was there before
    drawing_ = std::make_unique<piec>(image_);
    drawing_->RysujOkno();
    drawing_->RysujPiec();
  }

  QRgb Pixel(int x, int y) const { return At(image_, x, y); }

  // Black at x0 - offset and x0 + offset on row y, white just inside both.
  void ExpectWallsAt(int y, int offset) const {
    EXPECT_EQ(Pixel(kAxisX - offset, y), kBlack) << "left wall, row " << y;
    EXPECT_EQ(Pixel(kAxisX + offset, y), kBlack) << "right wall, row " << y;
    EXPECT_EQ(Pixel(kAxisX - offset + 1, y), kWhite) << "inside left wall, row " << y;
    EXPECT_EQ(Pixel(kAxisX + offset - 1, y), kWhite) << "inside right wall, row " << y;
    EXPECT_EQ(Pixel(kAxisX - offset - 1, y), kWhite) << "outside left wall, row " << y;
    EXPECT_EQ(Pixel(kAxisX + offset + 1, y), kWhite) << "outside right wall, row " << y;
  }

  QImage image_;
  std::unique_ptr<piec> drawing_;
};

TEST_F(FurnaceDrawing, CoordinateSystem) {
  EXPECT_EQ(drawing_->axis_x(), 400);
  EXPECT_EQ(drawing_->top_y(), 35);
  EXPECT_DOUBLE_EQ(drawing_->scale(), 535.0 / 29690.0);
  EXPECT_EQ(drawing_->min_x(), 40);
  EXPECT_EQ(drawing_->max_x(), 760);
  EXPECT_EQ(drawing_->min_y(), 35);
  EXPECT_EQ(drawing_->max_y(), 590);
}

TEST_F(FurnaceDrawing, WhiteFieldWithAOnePixelFrame) {
  for (int x = 0; x < 800; ++x) {
    ASSERT_EQ(Pixel(x, 0), kBlack) << x;
    ASSERT_EQ(Pixel(x, 609), kBlack) << x;
  }
  for (int y = 0; y < 610; ++y) {
    ASSERT_EQ(Pixel(0, y), kBlack) << y;
    ASSERT_EQ(Pixel(799, y), kBlack) << y;
  }
  EXPECT_EQ(Pixel(1, 1), kWhite);
  EXPECT_EQ(Pixel(798, 608), kWhite);
  EXPECT_EQ(Pixel(700, 300), kWhite);
}

TEST_F(FurnaceDrawing, ThroatIsClosedOnTopAndHalfWidth66) {
  for (int x = kAxisX - 66; x <= kAxisX + 66; ++x) ASSERT_EQ(Pixel(x, 35), kBlack) << x;
  EXPECT_EQ(Pixel(kAxisX - 67, 35), kWhite);
  EXPECT_EQ(Pixel(kAxisX + 67, 35), kWhite);
  for (int y = 36; y <= 75; ++y) ExpectWallsAt(y, 66);  // the throat wall, 2295 mm = 41 px
}

TEST_F(FurnaceDrawing, BellyHalfWidth98) {
  // Belly from 20595 mm (y 406) to 22595 mm (y 442).
  for (int y = 407; y <= 441; ++y) ExpectWallsAt(y, 98);
}

TEST_F(FurnaceDrawing, HearthHalfWidth88DownToItsBottomAtRow570) {
  // Hearth from 25464 mm (y 494) to 29690 mm (y 570 = H - 40).
  for (int y = 495; y <= 569; ++y) {
    if (y != 496) ExpectWallsAt(y, 88);  // row 496 carries the tuyere line outside
  }
  for (int x = kAxisX - 88; x <= kAxisX + 88; ++x) {
    if (x != kAxisX) {
      ASSERT_EQ(Pixel(x, 570), kBlack) << x;
    }
  }
  // Both halves end at the axis point of the hearth bottom, and a line stops short of its
  // end: that one pixel stays open.
  EXPECT_EQ(Pixel(kAxisX, 570), kWhite);
  EXPECT_EQ(Pixel(kAxisX, 571), kWhite);
  EXPECT_EQ(Pixel(kAxisX, 569), kWhite);
}

TEST_F(FurnaceDrawing, ProbeLevelAtRow123FromItsLabelToTheAxis) {
  for (int x = 80; x < kAxisX; ++x) ASSERT_EQ(Pixel(x, 123), kBlack) << x;
  EXPECT_EQ(Pixel(kAxisX, 123), kWhite);
  EXPECT_EQ(Pixel(kAxisX + 30, 123), kWhite);  // the right half has no probe line
  EXPECT_EQ(Pixel(200, 122), kWhite);
  EXPECT_EQ(Pixel(200, 124), kWhite);
}

TEST_F(FurnaceDrawing, TuyereLevelAtRow496FromItsLabelToTheLeftWall) {
  for (int x = 80; x <= kAxisX - 88; ++x) ASSERT_EQ(Pixel(x, 496), kBlack) << x;
  for (int x = kAxisX - 87; x < kAxisX + 88; ++x) ASSERT_EQ(Pixel(x, 496), kWhite) << x;
  EXPECT_EQ(Pixel(kAxisX + 88, 496), kBlack);  // the right wall
  EXPECT_EQ(Pixel(kAxisX + 89, 496), kWhite);
}

// Black glyph pixels in the rectangle [x1, x2) x [y1, y2).
int BlackIn(const QImage& image, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) count += At(image, x, y) == kBlack ? 1 : 0;
  }
  return count;
}

TEST_F(FurnaceDrawing, LabelsAndTitleWhereTheyBelong) {
  EXPECT_GT(BlackIn(image_, 10, 107, 80, 123), 30);  // "Below burden " at (10, 107)
  EXPECT_GT(BlackIn(image_, 10, 124, 80, 139), 30);  // "probe level" at (10, 123)
  EXPECT_GT(BlackIn(image_, 10, 488, 80, 496), 10);  // "Tuyeres level" at (10, 488)
  EXPECT_GT(BlackIn(image_, 240, 5, 560, 21), 100);  // the title at (240, 5)
  EXPECT_EQ(BlackIn(image_, 1, 1, 799, 5), 0);       // nothing above the title
  EXPECT_EQ(BlackIn(image_, 1, 5, 240, 21), 0);      // nor left of it
  EXPECT_EQ(BlackIn(image_, 10, 140, 80, 480), 0);   // nor between the labels
}

TEST_F(FurnaceDrawing, OnlyBlackAndWhite) {
  for (int y = 0; y < 610; ++y) {
    for (int x = 0; x < 800; ++x) {
      const QRgb c = Pixel(x, y);
      ASSERT_TRUE(c == kBlack || c == kWhite) << x << "," << y;
    }
  }
}

TEST_F(FurnaceDrawing, LeavesThePenBlackThin) {
  EXPECT_EQ(drawing_->canvas()->PenColor(), kBlack);
  EXPECT_EQ(drawing_->canvas()->PenWidth(), 1);
}

// (W - 40) div 2 truncates toward zero, also for widths under 40: W = 3 gives 2, not 1.
TEST(FurnaceAxis, OddWidthRoundsTheAxisDown) {
  struct WidthAxis {
    int width;
    int axis;
  };
  for (const WidthAxis& c :
       {WidthAxis{800, 400}, WidthAxis{801, 400}, WidthAxis{802, 401}, WidthAxis{271, 135},
        WidthAxis{3, 2}, WidthAxis{1, 1}, WidthAxis{0, 0}}) {
    QImage image(c.width, 100, QImage::Format_RGB32);
    piec drawing(image);
    EXPECT_EQ(drawing.max_x(), c.width);
    drawing.RysujOkno();
    EXPECT_EQ(drawing.axis_x(), c.axis) << c.width;
  }
}

TEST(FurnaceScale, FullSectionSpansFrom35ToHMinus40) {
  for (int height : {610, 357, 76}) {
    QImage image(300, height, QImage::Format_RGB32);
    piec drawing(image);
    EXPECT_EQ(drawing.max_y(), height);
    drawing.RysujOkno();
    EXPECT_DOUBLE_EQ(drawing.scale() * 29690, height - 75.0) << height;
  }
}

}  // namespace
}  // namespace cz
