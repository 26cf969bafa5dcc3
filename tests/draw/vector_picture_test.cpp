// The vector picture and the annotations use the raster picture's coordinates: every corner of
// the lines the vector picture draws is a pixel the raster picture drew in the same colour,
// and the overlays never change the raster picture itself.

#include <gtest/gtest.h>

#include <QPainter>

#include "draw/picture_annotations.h"
#include "draw/picture_colours.h"
#include "draw/section_geometry.h"
#include "draw/vector_picture.h"
#include "picture_test_support.h"

namespace cz::testing {
namespace {

QRgb Opaque(const QImage& image, QPoint p) { return image.pixel(p) | 0xff000000u; }

// How many pixels of `image` have `colour`, and how many of those `also` accepts.
template <class Also>
std::pair<int, int> CountColour(const QImage& image, QRgb colour, Also also) {
  int all = 0;
  int accepted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Opaque(image, QPoint(x, y)) != colour) continue;
      ++all;
      accepted += also(QPoint(x, y)) ? 1 : 0;
    }
  }
  return {all, accepted};
}

TEST(VectorPictureTest, TheOutlinesCornersAreTheRasterPicturesPixels) {
  ResetState();
  SetLevels(ConstructedZone());
  const QSize size(816, 668);
  const CalcState kept = state();
  const QImage raster = DrawZonePicture(size.width(), size.height());
  const SectionMapping m = SectionMapping::For(size);

  // The furnace outline's corners are black in the raster picture (the hearth bottom's last
  // corner on the axis is the end of a raster line, not drawn).
  for (const int side : {SectionMapping::kRight, SectionMapping::kLeft}) {
    const QPolygon outline = FurnaceOutlineHalf(m, side);
    for (int i = 0; i + 1 < outline.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "side " << side << " corner " << i);
      EXPECT_EQ(Opaque(raster, outline[i]), kBlack);
    }
  }
  // The reserve-zone line's corners are red.
  const QPolygon reserve = ReserveZoneLine(m, kept);
  for (int i = 1; i + 1 < reserve.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Opaque(raster, reserve[i]), kRed);
  }
  // The zone lies inside its outline: the raster picture's teal is inside the polygon.
  const QPolygon zone = ZoneOutline(m, kept);
  const auto [teal, teal_inside] =
      CountColour(raster, kTeal, [&](QPoint p) { return zone.containsPoint(p, Qt::OddEvenFill); });
  ASSERT_GT(teal, 1000);
  EXPECT_GT(teal_inside, teal * 95 / 100);
}

TEST(VectorPictureTest, PaintsTheSamePictureFromTheKeptStateWithoutChangingIt) {
  ResetState();
  SetLevels(ConstructedZone());
  SetLayers(3);
  const CalcState kept = state();
  const QSize size(816, 668);
  const QImage raster = DrawWindowsPicture(size.width(), size.height());
  QImage vector(size, QImage::Format_RGB32);
  vector.fill(Qt::white);
  {
    QPainter painter(&vector);
    PaintVectorPicture(painter, size, kept, VectorContent::kFinal);
  }
  // Pixels of the same colour in both, for each colour of the picture.
  for (const QRgb colour : {kTeal, kSilver, kRed}) {
    SCOPED_TRACE(::testing::Message() << std::hex << colour);
    const auto [in_raster, in_both] =
        CountColour(raster, colour, [&](QPoint p) { return Opaque(vector, p) == colour; });
    ASSERT_GT(in_raster, 50);
    EXPECT_GT(in_both, in_raster * 7 / 10);
  }
  EXPECT_EQ(kept.coke_layer_thickness[1], 0.30) << "the kept state stays in metres";
}

TEST(PictureAnnotationsTest, TheLegendStatesTheRunsLevelsAndWindows) {
  ResetState();
  SetLevels(ConstructedZone());
  SetLayers(4);
  const PictureLegend legend = LegendOf(state(), true);
  EXPECT_DOUBLE_EQ(legend.zone_top_m, 9.0);
  EXPECT_DOUBLE_EQ(legend.zone_bottom_m, 23.5);
  EXPECT_DOUBLE_EQ(legend.reserve_top_m, 7.0);
  EXPECT_DOUBLE_EQ(legend.reserve_bottom_m, 12.5);
  const std::vector<LegendLine> lines = LegendLines(legend);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].colour, kTeal);
  EXPECT_EQ(lines[0].value, "9.00 - 23.50 m");
  EXPECT_EQ(lines[1].colour, kRed);
  EXPECT_EQ(lines[1].value, "7.00 - 12.50 m");
  EXPECT_EQ(lines[2].colour, kSilver);
  EXPECT_EQ(lines[2].value, "4");
  state().coke_window_count = -1;
  EXPECT_EQ(LegendLines(LegendOf(state(), true))[2].value, "none, the zone is too flat");
  EXPECT_EQ(LegendLines(LegendOf(state(), false))[2].value, "not computed");
}

// The legend's box beside the throat, right of its wall, in the design's picture and in the
// narrowest the window lays out: there its captions and values take a row each.
TEST(PictureAnnotationsTest, TheLegendStaysRightOfTheThroat) {
  ResetState();
  SetLevels(ConstructedZone());
  SetLayers(4);
  const PictureLegend legend = LegendOf(state(), true);
  for (const QSize size : {QSize(816, 668), QSize(500, 450)}) {
    SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage annotated = WithOverlays(image, {ScaleAndLegendOverlay(legend)});
    const SectionMapping m = SectionMapping::For(size);
    int leftmost = size.width();
    int lowest = 0;
    for (int y = 1; y < m.DepthY(10000); ++y) {
      for (int x = 1; x < size.width() - 50; ++x) {
        if (qGray(annotated.pixel(x, y)) >= 128) continue;
        leftmost = std::min(leftmost, x);
        lowest = std::max(lowest, y);
      }
    }
    ASSERT_LT(leftmost, size.width()) << "a legend is drawn";
    EXPECT_GT(leftmost, m.x0 + m.Px(3650)) << "right of the throat's wall";
    EXPECT_GT(lowest, m.y0 + 40) << "three lines or more";
  }
}

TEST(PictureAnnotationsTest, TheScaleMarksEveryMetreOfTheSectionAtItsDepth) {
  const QSize size(816, 668);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image;
  const QImage annotated = WithOverlays(image, {ScaleAndLegendOverlay(std::nullopt)});
  EXPECT_EQ(image, blank) << "the picture itself is not drawn on";
  const SectionMapping m = SectionMapping::For(size);
  const int line_x = size.width() - 34;
  for (int metre = 0; metre <= 29; ++metre) {
    SCOPED_TRACE(metre);
    const int y = m.DepthY(metre * 1000);
    EXPECT_LT(qGray(annotated.pixel(line_x - 3, y)), 128) << "a tick at every metre";
    EXPECT_EQ(qGray(annotated.pixel(line_x - 3, y + 2)), 255) << "and nothing between";
  }
}

}  // namespace
}  // namespace cz::testing
