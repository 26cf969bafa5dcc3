// The cohesive zone and the reserve-zone line on the 800 x 610 picture.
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
using testing::RowOf;

class ZoneDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

TEST_F(ZoneDrawing, StoresTheSofteningPointsAsDrawnInMetres) {
  testing::ZoneLevels levels = testing::FlatZone(21000, 23000, 9000);
  levels.softening = {12345.6, 20600, 21000, 21500, 22000, 22500, 22595, 21000};
  testing::SetLevels(levels);
  testing::DrawZonePicture(800, 610);
  const CalcState& s = state();
  EXPECT_EQ(s.softening_point_radius[1], 0.27);  // point 1 is drawn 270 mm off the axis
  for (int k = 2; k <= 8; ++k) {
    EXPECT_NEAR(s.softening_point_radius[k], (k - 1) * 0.7266, 1e-12) << k;  // belly band
  }
  for (int k = 1; k <= 8; ++k) {
    EXPECT_DOUBLE_EQ(s.softening_point_depth[k], levels.softening[k - 1] / 1000) << k;
  }
}

TEST_F(ZoneDrawing, SofteningPointsAreStoredEvenWithoutAPicture) {
  testing::SetLevels(testing::FlatZone(2295, 3000, 1000));
  QImage image(10, 10, QImage::Format_RGB32);
  piec drawing(image);
  drawing.rysujstrefe();  // no RysujOkno: nothing drawn
  EXPECT_EQ(state().softening_point_radius[1], 0.27);
  EXPECT_DOUBLE_EQ(state().softening_point_radius[9 - 1], 7 * 0.4866);  // shaft top of line 8
  EXPECT_EQ(state().softening_point_depth[4], 2.295);
}

// A flat zone: 12 m (row 251) to 15 m (row 305), reserve zone at 9 m (row 197).
class FlatZoneDrawing : public ZoneDrawing {
 protected:
  void Draw(double reserve_mm) {
    testing::SetLevels(testing::FlatZone(12000, 15000, reserve_mm));
    image_ = QImage(800, 610, QImage::Format_RGB32);
    drawing_ = std::make_unique<piec>(image_);
    drawing_->RysujOkno();
    drawing_->RysujPiec();
    drawing_->rysujstrefe();
  }
  QRgb Pixel(int x, int y) const { return At(image_, x, y); }

  QImage image_;
  std::unique_ptr<piec> drawing_;
};

TEST_F(FlatZoneDrawing, IsAHorizontalTealBandFromWallToWall) {
  Draw(9000);
  ASSERT_EQ(RowOf(12000), 251);
  ASSERT_EQ(RowOf(15000), 305);
  for (int x = kAxisX - 80; x <= kAxisX + 80; ++x) {
    ASSERT_EQ(Pixel(x, 250), kWhite) << x;
    ASSERT_EQ(Pixel(x, 251), kBlack) << x;  // flat top
    for (int y = 252; y <= 304; ++y) ASSERT_EQ(Pixel(x, y), kTeal) << x << "," << y;
    ASSERT_EQ(Pixel(x, 305), kBlack) << x;  // flat bottom
    ASSERT_EQ(Pixel(x, 306), kWhite) << x;
  }
  // Across every row inside the band: teal out to the black walls, white beyond them.
  for (int y = 252; y <= 304; ++y) {
    for (const int side : {1, -1}) {
      int x = kAxisX;
      while (Pixel(x, y) == kTeal) x += side;
      ASSERT_GE(side * (x - kAxisX), 82) << "row " << y;
      ASSERT_LE(side * (x - kAxisX), 88) << "row " << y;
      while (Pixel(x, y) == kBlack) x += side;
      ASSERT_EQ(Pixel(x, y), kWhite) << "row " << y;  // outside the furnace
      ASSERT_LE(side * (x - kAxisX), 90) << "row " << y;
    }
  }
}

TEST_F(FlatZoneDrawing, ReserveZoneLineIsRedTwoPixelsThick) {
  Draw(9000);
  ASSERT_EQ(RowOf(9000), 197);
  for (int x = kAxisX - 76; x <= kAxisX + 76; ++x) {  // the walls at 9 m are 78 px out
    ASSERT_EQ(Pixel(x, 196), kWhite) << x;
    ASSERT_EQ(Pixel(x, 197), kRed) << x;
    ASSERT_EQ(Pixel(x, 198), kRed) << x;
    ASSERT_EQ(Pixel(x, 199), kWhite) << x;
  }
}

TEST_F(FlatZoneDrawing, RedLineLiesOverTheTealFill) {
  Draw(13500);
  const int row = RowOf(13500);
  for (int x = kAxisX - 80; x <= kAxisX + 80; ++x) {
    ASSERT_EQ(Pixel(x, row - 1), kTeal) << x;
    ASSERT_EQ(Pixel(x, row), kRed) << x;
    ASSERT_EQ(Pixel(x, row + 1), kRed) << x;
    ASSERT_EQ(Pixel(x, row + 2), kTeal) << x;
    ASSERT_EQ(Pixel(x, 251), kBlack) << x;  // the outline where the red line does not cross
  }
}

TEST_F(FlatZoneDrawing, LeavesPenRedWidthTwoAndBrushTeal) {
  Draw(9000);
  EXPECT_EQ(drawing_->canvas()->PenColor(), kRed);
  EXPECT_EQ(drawing_->canvas()->PenWidth(), 2);
  EXPECT_EQ(drawing_->canvas()->BrushColor(), kTeal);
}

TEST_F(ZoneDrawing, InvertedVZoneIsFilledInTheMiddleAndInBothLegs) {
  testing::SetLevels(testing::ConstructedZone());
  const QImage image = testing::DrawZonePicture(800, 610);
  EXPECT_EQ(At(image, kAxisX, RowOf(11000)), kTeal);   // on the axis, between A1 and B1
  EXPECT_EQ(At(image, kAxisX, RowOf(8000)), kWhite);   // above the zone
  EXPECT_EQ(At(image, kAxisX, RowOf(14000)), kWhite);  // under the apex of the lower boundary
  // The legs at the wall, between 21 m and 23.5 m, on both sides.
  const int leg_row = RowOf(22250);
  EXPECT_EQ(At(image, kAxisX + 92, leg_row), kTeal);
  EXPECT_EQ(At(image, kAxisX - 92, leg_row), kTeal);
  EXPECT_EQ(At(image, kAxisX + 60, leg_row), kWhite);  // inside the V, below the zone
}

TEST_F(ZoneDrawing, SeedOnTheOutlineFillsNothing) {
  testing::SetLevels(testing::FlatZone(12000, 12000, 9000));  // no height: seeds on black
  const QImage image = testing::DrawZonePicture(800, 610);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_NE(At(image, x, y), kTeal) << x << "," << y;
  }
}

}  // namespace
}  // namespace cz
