// Another run's zone over the picture: grey dashes on a copy, exactly where that run's own
// picture has its outline and reserve-zone line.
#include "draw/comparison_overlay.h"

#include <gtest/gtest.h>

#include <QImage>

#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "picture_test_support.h"

namespace cz {
namespace {

using testing::ConstructedZone;
using testing::DrawZonePicture;
using testing::FlatZone;
using testing::SetLevels;

constexpr int kWidth = 800;
constexpr int kHeight = 610;

OverlayLevels LevelsOfState() {
  const CalcState& s = state();
  return {s.softening_level_mm, s.melting_level_mm, s.reserve_zone_level_mm};
}

// Whether a pixel within one pixel of (x, y) has the colour `rgb`.
bool Near(const QImage& image, int x, int y, QRgb rgb) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p(x + dx, y + dy);
      if (image.rect().contains(p) && (image.pixel(p) & 0xffffff) == (rgb & 0xffffff)) return true;
    }
  }
  return false;
}

class ComparisonOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

// The overlay of a zone on its own picture lies on that picture's black outline and red line.
TEST_F(ComparisonOverlayTest, FollowsTheLinesTheZoneDrawingDraws) {
  SetLevels(ConstructedZone());
  const QImage picture = DrawZonePicture(kWidth, kHeight);
  const QImage before = picture.copy();
  const QImage overlaid = WithComparisonOverlay(picture, LevelsOfState());
  EXPECT_EQ(picture, before) << "the picture itself is not drawn on";
  int grey = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (overlaid.pixelColor(x, y) != kOverlayColour) continue;
      ++grey;
      EXPECT_TRUE(Near(picture, x, y, kBlack) || Near(picture, x, y, kRed)) << x << "," << y;
    }
  }
  EXPECT_GT(grey, 500);
}

// A flat zone of another run at 15 m over a picture of a deeper zone: grey rows at its depths,
// dashed (gaps along the line), nothing grey elsewhere.
TEST_F(ComparisonOverlayTest, OtherZoneLiesAtItsOwnDepthsInDashes) {
  SetLevels(ConstructedZone());
  const QImage picture = DrawZonePicture(kWidth, kHeight);
  SetLevels(FlatZone(15000, 17000, 8000));
  const QImage overlaid = WithComparisonOverlay(picture, LevelsOfState());
  // Draw the flat zone alone to find the rows where its lines are.
  const QImage flat = DrawZonePicture(kWidth, kHeight);
  int grey_rows = 0;
  for (int y = 0; y < kHeight; ++y) {
    int grey = 0;
    int dashes = 0;  // runs of grey pixels along the row
    bool in_dash = false;
    for (int x = 0; x < kWidth; ++x) {
      const bool is_grey = overlaid.pixelColor(x, y) == kOverlayColour;
      if (is_grey) {
        ++grey;
        EXPECT_TRUE(Near(flat, x, y, kBlack) || Near(flat, x, y, kRed)) << x << "," << y;
      }
      if (is_grey && !in_dash) ++dashes;
      in_dash = is_grey;
    }
    if (grey > 100) {
      ++grey_rows;
      EXPECT_GT(dashes, 10) << "dashed, with gaps, in row " << y;
    }
  }
  EXPECT_GE(grey_rows, 3) << "the upper and lower boundary and the reserve-zone line";
}

}  // namespace
}  // namespace cz
