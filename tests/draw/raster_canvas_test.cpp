#include "draw/raster_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "draw/canvas_text.h"
#include "draw/picture_colours.h"

namespace cz {
namespace {

QImage White(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kWhite);
  return image;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// The picture as text rows: '#' pen colour (black or red), '.' white, 'o' anything else.
std::vector<std::string> ToRows(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = At(image, x, y);
      row += (c == kBlack || c == kRed) ? '#' : c == kWhite ? '.' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(RasterCanvas, StartsWithBlackThinPenAndWhiteBrush) {
  QImage image = White(4, 4);
  const RasterCanvas canvas(image);
  EXPECT_EQ(canvas.PenColor(), kBlack);
  EXPECT_EQ(canvas.PenWidth(), 1);
  EXPECT_EQ(canvas.BrushColor(), kWhite);
  EXPECT_EQ(canvas.PenPos(), QPoint(0, 0));
}

TEST(RasterCanvas, LineStopsShortOfItsEndAndMovesThePen) {
  QImage image = White(7, 3);
  RasterCanvas canvas(image);
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  EXPECT_EQ(canvas.PenPos(), QPoint(5, 1));
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{".......", ".####..", "......."}));
  canvas.LineTo(5, 0);  // the next line starts at the old end point and draws it
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{".......", ".#####.", "......."}));
}

TEST(RasterCanvas, ClosedPolylineHasNoGap) {
  QImage image = White(6, 5);
  RasterCanvas canvas(image);
  canvas.MoveTo(1, 1);
  for (const QPoint p : {QPoint(4, 1), QPoint(4, 3), QPoint(1, 3), QPoint(1, 1)}) {
    canvas.LineTo(p);
  }
  EXPECT_EQ(ToRows(image),
            (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));
}

TEST(RasterCanvas, RectangleOverTheWholeImageFramesItsEdge) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(kRed);
  RasterCanvas canvas(image);
  canvas.Rectangle(0, 0, 6, 4);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{"######", "#....#", "#....#", "######"}));
}

TEST(RasterCanvas, RectangleRightAndBottomEdgesAreExclusive) {
  QImage image = White(7, 5);
  RasterCanvas canvas(image);
  canvas.SetBrushColor(kTeal);
  canvas.Rectangle(1, 1, 5, 4);
  EXPECT_EQ(ToRows(image),
            (std::vector<std::string>{".......", ".####..", ".#oo#..", ".####..", "......."}));
  EXPECT_EQ(At(image, 2, 2), kTeal);
}

// A width-2 line: one extra pixel below an x-major line, away from the axis beside a steeper
// one.
TEST(RasterCanvas, WidthTwoLineAddsOneNeighbourChosenSymmetrically) {
  QImage image = White(11, 6);
  RasterCanvas canvas(image);
  canvas.SetMirrorAxis(5);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(2);
  canvas.MoveTo(3, 1);
  canvas.LineTo(8, 1);  // level
  canvas.MoveTo(8, 2);
  canvas.LineTo(8, 5);  // right of the axis, downward
  canvas.MoveTo(2, 5);
  canvas.LineTo(2, 2);  // its mirror image, upward
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{
                               "...........",
                               "...#####...",
                               "...#######.",
                               ".##.....##.",
                               ".##.....##.",
                               ".##........",
                           }));
}

// At a corner of a run the corner pixel gets the neighbours of both lines, whichever of them
// is drawn first; only the run's own end pixel differs between the two directions.
TEST(RasterCanvas, WidthTwoCornerIsThickenedForBothLines) {
  const auto draw = [](QPoint a, QPoint b, QPoint c) {
    QImage image = White(12, 8);
    RasterCanvas canvas(image);
    canvas.SetMirrorAxis(0);
    canvas.SetPenWidth(2);
    canvas.MoveTo(a);
    canvas.LineTo(b);
    canvas.LineTo(c);
    return ToRows(image);
  };
  EXPECT_EQ(draw({8, 6}, {8, 2}, {2, 2}), (std::vector<std::string>{
                                              "............",
                                              "............",
                                              "...#######..",
                                              "...#######..",
                                              "........##..",
                                              "........##..",
                                              "........##..",
                                              "............",
                                          }));
  EXPECT_EQ(draw({2, 2}, {8, 2}, {8, 6}), (std::vector<std::string>{
                                              "............",
                                              "............",
                                              "..########..",
                                              "..########..",
                                              "........##..",
                                              "........##..",
                                              "............",
                                              "............",
                                          }));
}

TEST(RasterCanvas, WidthTwoLinesMirrorAboutTheAxis) {
  const int axis = 20;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 40);
  for (int i = 0; i < 500; ++i) {
    const QPoint from(coordinate(random), coordinate(random));
    const QPoint to(coordinate(random), coordinate(random));
    QImage right = White(41, 42);
    QImage left = White(41, 42);
    RasterCanvas right_canvas(right);
    RasterCanvas left_canvas(left);
    for (RasterCanvas* canvas : {&right_canvas, &left_canvas}) {
      canvas->SetMirrorAxis(axis);
      canvas->SetPenWidth(2);
    }
    right_canvas.MoveTo(from);
    right_canvas.LineTo(to);
    right_canvas.LineTo(from);                      // and back, so that both end pixels are drawn
    left_canvas.MoveTo(2 * axis - to.x(), to.y());  // the mirror image, from the other end
    left_canvas.LineTo(2 * axis - from.x(), from.y());
    left_canvas.LineTo(2 * axis - to.x(), to.y());
    for (int y = 0; y < 42; ++y) {
      for (int x = 0; x <= 40; ++x) {
        ASSERT_EQ(At(right, x, y), At(left, 2 * axis - x, y))
            << "(" << from.x() << "," << from.y() << ")->(" << to.x() << "," << to.y() << ") at "
            << x << "," << y;
      }
    }
  }
}

TEST(RasterCanvas, FloodFillPaintsWithTheBrush) {
  QImage image = White(5, 5);
  RasterCanvas canvas(image);
  canvas.Rectangle(0, 0, 5, 5);
  canvas.SetBrushColor(kSilver);
  canvas.FloodFill(2, 2, kBlack);
  EXPECT_EQ(At(image, 1, 1), kSilver);
  EXPECT_EQ(At(image, 3, 3), kSilver);
  EXPECT_EQ(At(image, 0, 2), kBlack);
}

TEST(RasterCanvas, ConvertsOtherFormatsToRgb32) {
  QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  RasterCanvas canvas(image);
  canvas.Rectangle(0, 0, 3, 3);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(At(image, 1, 1), kWhite);
  EXPECT_EQ(At(image, 0, 0), kBlack);
}

TEST(RasterCanvas, TextIsWrittenOverAnOpaqueBoxInTheBrushColour) {
  QImage image = White(200, 40);
  RasterCanvas canvas(image);
  canvas.SetBrushColor(kTeal);
  canvas.TextOut(10, 12, QStringLiteral("Below burden "));
  const int width = canvas.PenPos().x() - 10;
  EXPECT_EQ(canvas.PenPos().y(), 12);
  ASSERT_GT(width, 40);
  ASSERT_LT(width, 150);
  int black = 0;
  int box_rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool row_in_box = false;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = At(image, x, y);
      const bool in_columns = x >= 10 && x < 10 + width;
      if (c == kBlack) ++black;
      if (c != kWhite) {
        ASSERT_TRUE(in_columns && y >= 12) << x << "," << y;
      }
      if (in_columns && c != kWhite) row_in_box = true;
      // One colour per glyph pixel: no antialiasing grey.
      ASSERT_TRUE(c == kWhite || c == kTeal || c == kBlack) << x << "," << y;
    }
    if (row_in_box) ++box_rows;
  }
  EXPECT_GT(black, 30);
  EXPECT_GE(box_rows, 8);
  EXPECT_LE(box_rows, kMaxTextLineHeight);
  EXPECT_EQ(At(image, 10, 12), kTeal);  // the box's top left corner
}

}  // namespace
}  // namespace cz
