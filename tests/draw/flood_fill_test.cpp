#include "draw/flood_fill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "draw/picture_colours.h"

namespace cz {
namespace {

// A small picture from text rows: '#' black, '.' white, 'r' red, 'g' green.
QImage FromRows(const std::vector<std::string>& rows) {
  QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
               QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const char c = rows[y][x];
      image.setPixel(x, y, c == '#' ? kBlack : c == 'r' ? kRed : c == 'g' ? kGreen : kWhite);
    }
  }
  return image;
}

// The picture as text rows, teal as 't'.
std::vector<std::string> ToRows(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xff000000u;
      row += c == kBlack ? '#' : c == kRed ? 'r' : c == kGreen ? 'g' : c == kTeal ? 't' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::string> kClosedBox = {
    "........", ".#####..", ".#.r.#..", ".#.g.#..", ".#####..", "........",
};

TEST(FloodFill, ClosedOutlineFillsItsInsideOnly) {
  QImage image = FromRows(kClosedBox);
  FloodFillToBorder(image, 2, 2, kBlack, kTeal);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{
                               "........",
                               ".#####..",
                               ".#ttt#..",
                               ".#ttt#..",
                               ".#####..",
                               "........",
                           }));
}

TEST(FloodFill, GapInTheOutlineLeaksOut) {
  QImage image = FromRows({
      "........",
      ".#####..",
      ".#...#..",
      ".#......",
      ".#####..",
      "........",
  });
  FloodFillToBorder(image, 2, 2, kBlack, kTeal);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{
                               "tttttttt",
                               "t#####tt",
                               "t#ttt#tt",
                               "t#tttttt",
                               "t#####tt",
                               "tttttttt",
                           }));
}

TEST(FloodFill, DiagonalLineIsABorder) {
  QImage image = FromRows({
      "#....",
      ".#...",
      "..#..",
      "...#.",
      "....#",
  });
  FloodFillToBorder(image, 3, 0, kBlack, kTeal);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{
                               "#tttt",
                               ".#ttt",
                               "..#tt",
                               "...#t",
                               "....#",
                           }));
}

TEST(FloodFill, SeedOnTheBorderOrOutsideFillsNothing) {
  const std::vector<std::pair<int, int>> seeds = {{1, 1}, {-1, 2}, {8, 2}, {2, -1}, {2, 6}};
  for (const auto& [x, y] : seeds) {
    QImage image = FromRows(kClosedBox);
    FloodFillToBorder(image, x, y, kBlack, kTeal);
    EXPECT_EQ(ToRows(image), kClosedBox) << x << "," << y;
  }
}

TEST(FloodFill, OtherBorderColourPaintsOverBlack) {
  QImage image = FromRows({
      "ggggg",
      "g#.#g",
      "ggggg",
  });
  FloodFillToBorder(image, 2, 1, kGreen, kTeal);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{"ggggg", "gtttg", "ggggg"}));
}

TEST(FloodFill, FillInTheRegionsOwnColourStillStops) {
  QImage image = FromRows({
      "rrrrr",
      "r###r",
      "r#.#r",
      "r###r",
  });
  FloodFillToBorder(image, 0, 0, kBlack, kRed);  // red over red, around the box
  FloodFillToBorder(image, 2, 2, kBlack, kWhite);
  EXPECT_EQ(ToRows(image), (std::vector<std::string>{"rrrrr", "r###r", "r#.#r", "r###r"}));
}

TEST(FloodFill, FillInTheBorderColourStops) {
  QImage image = FromRows(kClosedBox);
  FloodFillToBorder(image, 2, 2, kBlack, kBlack);
  EXPECT_EQ(ToRows(image)[2], ".#####..");
  EXPECT_EQ(ToRows(image)[0], "........");
}

TEST(FloodFill, WholeLargeImageFills) {
  QImage image(3000, 3000, QImage::Format_RGB32);
  image.fill(kWhite);
  FloodFillToBorder(image, 1500, 1500, kBlack, kTeal);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y) | 0xff000000u, kTeal);
  }
  EXPECT_EQ(image.pixel(2999, 2999) | 0xff000000u, kTeal);
}

// A serpentine passage one pixel wide through the whole image: a fill that recursed per pixel
// or per span would nest a million levels deep.
TEST(FloodFill, LongSerpentinePassageFills) {
  const int size = 2001;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(kWhite);
  for (int x = 1; x < size; x += 2) {
    const int gap_row = (x / 2) % 2 == 0 ? size - 1 : 0;
    for (int y = 0; y < size; ++y) {
      if (y != gap_row) image.setPixel(x, y, kBlack);
    }
  }
  FloodFillToBorder(image, 0, 0, kBlack, kTeal);
  EXPECT_EQ(image.pixel(size - 1, size / 2) | 0xff000000u, kTeal);  // the far end
  EXPECT_EQ(image.pixel(1000, 0) | 0xff000000u, kTeal);             // a passage, at its top
  EXPECT_EQ(image.pixel(1001, 7) | 0xff000000u, kBlack);
}

}  // namespace
}  // namespace cz
