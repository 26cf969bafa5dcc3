// The coke-window bands on the 800 x 610 picture.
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

class WindowsDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

int CountColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += At(image, x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST_F(WindowsDrawing, ThicknessesBecomeMillimetresWithTheWallTakingRingEight) {
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(3);
  testing::DrawWindowsPicture(800, 610);
  const CalcState& s = state();
  for (int k = 1; k <= 8; ++k) {
    EXPECT_DOUBLE_EQ(s.coke_layer_thickness[k], 290.0 + 10.0 * k) << k;
    EXPECT_DOUBLE_EQ(s.ore_layer_thickness[k], 400.0) << k;
  }
  EXPECT_EQ(s.coke_layer_thickness[9], s.coke_layer_thickness[8]);
  EXPECT_EQ(s.ore_layer_thickness[9], s.ore_layer_thickness[8]);
  EXPECT_DOUBLE_EQ(s.coke_layer_thickness[9], 370.0);
}

// One band, its top edge at B1 = 13 m (row 269) and its bottom edge one coke layer lower
// (0.32 m on line 3: row 275). At 13.15 m (row 272) only the zone's legs, between radial
// lines 2 and 5 or so, lie inside the zone.
TEST_F(WindowsDrawing, BandAtTheLowerBoundaryApexStaysOnlyInsideTheLegs) {
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(1);
  const QImage image = testing::DrawWindowsPicture(800, 610);
  ASSERT_EQ(RowOf(13000), 269);
  ASSERT_EQ(RowOf(13150), 272);
  ASSERT_EQ(RowOf(13320), 275);
  const int line3 = 23;  // px: line 3 at 13.15 m, 1258 mm from the axis
  for (const int side : {1, -1}) {
    const int x = kAxisX + side * line3;
    EXPECT_EQ(At(image, x, 269), kGreen) << side;  // top edge
    for (int y = 270; y <= 274; ++y) EXPECT_EQ(At(image, x, y), kSilver) << side << "," << y;
    EXPECT_EQ(At(image, x, 275), kGreen) << side;  // bottom edge
    EXPECT_EQ(At(image, x, 276), kTeal) << side;   // the zone below the band
    // Toward the wall the band lay above the zone's upper boundary: white again.
    for (int offset = 50; offset <= 84; ++offset) {
      EXPECT_EQ(At(image, kAxisX + side * offset, 272), kWhite) << side << "," << offset;
    }
  }
  // Around the axis the band lay under the zone's lower boundary: white again.
  EXPECT_EQ(At(image, kAxisX, 272), kWhite);
  EXPECT_EQ(At(image, kAxisX + 3, 272), kWhite);
  EXPECT_EQ(At(image, kAxisX, 269), kBlack);  // the zone outline, drawn again over the band
}

TEST_F(WindowsDrawing, BandsBelowAFlatZoneDisappear) {
  testing::SetLevels(testing::FlatZone(12000, 15000, 9000));
  testing::SetLayers(3);
  const QImage image = testing::DrawWindowsPicture(800, 610);
  EXPECT_EQ(CountColour(image, kSilver), 0);
  EXPECT_EQ(CountColour(image, kGreen), 0);
  EXPECT_GT(CountColour(image, kTeal), 1000);  // the zone itself stays
}

TEST_F(WindowsDrawing, EqualThicknessesGiveLevelBandsFromWallToWall) {
  // A zone from 12 m to 15 m that the bands cross: the bands start at B1, so lift B1 alone.
  testing::ZoneLevels levels = testing::FlatZone(12000, 15000, 9000);
  levels.melting[0] = 12500;
  testing::SetLevels(levels);
  testing::SetLayers(3);
  for (int k = 1; k <= 8; ++k) state().coke_layer_thickness[k] = 0.3;
  const QImage image = testing::DrawWindowsPicture(800, 610);
  // Band 2 from 13.2 m (row 273) to 13.5 m (row 278), level across the furnace.
  ASSERT_EQ(RowOf(13200), 273);
  ASSERT_EQ(RowOf(13500), 278);
  for (int offset = 10; offset <= 80; ++offset) {
    for (const int side : {1, -1}) {
      const int x = kAxisX + side * offset;
      ASSERT_EQ(At(image, x, 273), kGreen) << x;
      ASSERT_EQ(At(image, x, 275), kSilver) << x;
      ASSERT_EQ(At(image, x, 278), kGreen) << x;
      ASSERT_EQ(At(image, x, 279), kTeal) << x;
    }
  }
}

TEST_F(WindowsDrawing, CokeLayerWithoutAPixelRowStaysUnfilled) {
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(4);
  for (int k = 1; k <= 8; ++k) state().coke_layer_thickness[k] = 0.0;
  const QImage image = testing::DrawWindowsPicture(800, 610);
  EXPECT_EQ(CountColour(image, kSilver), 0);
  EXPECT_GT(CountColour(image, kGreen), 0);  // the collapsed bands, inside the legs
}

TEST_F(WindowsDrawing, LeavesPenRedWidthTwoAndBrushWhite) {
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(2);
  QImage image(800, 610, QImage::Format_RGB32);
  piec drawing(image);
  drawing.RysujOkno();
  drawing.RysujPiec();
  drawing.rysujstrefe();
  drawing.rysujokna();
  EXPECT_EQ(drawing.canvas()->PenColor(), kRed);
  EXPECT_EQ(drawing.canvas()->PenWidth(), 2);
  EXPECT_EQ(drawing.canvas()->BrushColor(), kWhite);
  // The reserve-zone line, erased by the white fill above the zone, is drawn again.
  EXPECT_EQ(At(image, kAxisX, RowOf(7000)), kRed);
  EXPECT_EQ(At(image, kAxisX, RowOf(7000) + 1), kRed);
}

TEST_F(WindowsDrawing, NoCountNoBands) {
  testing::SetLevels(testing::ConstructedZone());
  for (const int count : {0, -1, -3}) {
    testing::SetLayers(count);
    const QImage image = testing::DrawWindowsPicture(800, 610);
    EXPECT_EQ(CountColour(image, kSilver), 0) << count;
    EXPECT_EQ(CountColour(image, kGreen), 0) << count;
    EXPECT_DOUBLE_EQ(state().coke_layer_thickness[1], 300.0) << count;  // rescaled all the same
  }
}

}  // namespace
}  // namespace cz
