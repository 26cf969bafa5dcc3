// The section is drawn half by half, partly in opposite directions; the picture must still be
// the same on both sides of the axis, pixel for pixel, apart from what is drawn on one side
// only: the labels and the title, the probe and tuyere lines, and the one pixel (two with the
// thick pen) at the left wall where the reserve-zone line ends, its last point being left out
// by the raster convention while its first point, at the right wall, is drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>
#include <utility>

#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "draw/rysunek.h"
#include "picture_test_support.h"

namespace cz {
namespace {

using testing::At;
using Pixel = std::pair<int, int>;

constexpr int kBelowTitle = 22;      // the title's rows are 5 to 20
constexpr int kRightOfLabels = 100;  // the labels end before x 100

int RowOfDepth(const piec& drawing, double depth_mm) {
  return drawing.top_y() + static_cast<int>(std::nearbyint(depth_mm * drawing.scale()));
}

// The left-half pixels that differ from their mirror image, outside the one-sided parts.
std::set<Pixel> Asymmetric(const QImage& image, const piec& drawing) {
  const int axis = drawing.axis_x();
  const int probe_row = RowOfDepth(drawing, 4910);
  const int tuyere_row = RowOfDepth(drawing, 25600);
  std::set<Pixel> differ;
  for (int y = kBelowTitle; y < image.height(); ++y) {
    if (y == probe_row || y == tuyere_row) continue;
    for (int i = 1; axis - i >= kRightOfLabels; ++i) {
      if (At(image, axis - i, y) != At(image, axis + i, y)) differ.emplace(axis - i, y);
    }
  }
  return differ;
}

// Where the reserve-zone line ends on the left: its last point, never drawn, and the pixel
// the thick pen adds below it on the right.
std::set<Pixel> ReserveLineLeftEnd(const piec& drawing) {
  const double c8 = state().reserve_zone_level_mm[8];
  const int offset = static_cast<int>(std::nearbyint(piec::funkcja(9, c8) * drawing.scale()));
  const int x = drawing.axis_x() - offset;
  return {{x, RowOfDepth(drawing, c8)}, {x, RowOfDepth(drawing, c8) + 1}};
}

bool IsSubset(const std::set<Pixel>& part, const std::set<Pixel>& whole) {
  for (const Pixel& p : part) {
    if (!whole.contains(p)) return false;
  }
  return true;
}

class PictureSymmetry : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    testing::SetLevels(testing::ConstructedZone());
    testing::SetLayers(12);
  }

  // Draws on a new width x height picture: the section, and as asked the zone and the windows
  // with the outline again.
  void Draw(int width, int height, bool zone, bool windows) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    drawing_ = std::make_unique<piec>(image_);
    drawing_->RysujOkno();
    drawing_->RysujPiec();
    if (zone) drawing_->rysujstrefe();
    if (windows) {
      drawing_->rysujokna();
      drawing_->RysujPiec();
    }
  }

  int Count(QRgb colour) const {
    int count = 0;
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) count += At(image_, x, y) == colour ? 1 : 0;
    }
    return count;
  }

  QImage image_;
  std::unique_ptr<piec> drawing_;
};

TEST_F(PictureSymmetry, EmptySection) {
  Draw(800, 610, false, false);
  EXPECT_TRUE(Asymmetric(image_, *drawing_).empty());
}

TEST_F(PictureSymmetry, ZonePictureButForTheReserveLinesLeftEnd) {
  Draw(800, 610, true, false);
  const std::set<Pixel> differ = Asymmetric(image_, *drawing_);
  EXPECT_TRUE(IsSubset(differ, ReserveLineLeftEnd(*drawing_)));
  EXPECT_GT(Count(kTeal), 3000);
  EXPECT_GT(Count(kRed), 300);
}

TEST_F(PictureSymmetry, WindowsPictureButForTheReserveLinesLeftEnd) {
  Draw(800, 610, true, true);
  EXPECT_TRUE(IsSubset(Asymmetric(image_, *drawing_), ReserveLineLeftEnd(*drawing_)));
  EXPECT_GT(Count(kSilver), 500);  // the bands are there to be compared
  EXPECT_GT(Count(kGreen), 200);
}

// The same on an odd-sized picture with levels that fall anywhere between pixels.
TEST_F(PictureSymmetry, OddSizeAndIrregularLevels) {
  testing::ZoneLevels levels = testing::ConstructedZone();
  for (int k = 0; k < 8; ++k) {
    levels.softening[k] += 37.3 * k;
    levels.melting[k] -= 11.9 * k;
    levels.reserve[k] += 123.4 * (k % 3);
  }
  testing::SetLevels(levels);
  for (const auto& [width, height] : {std::pair{803, 611}, std::pair{1201, 987}}) {
    testing::SetLayers(12);
    Draw(width, height, true, true);
    EXPECT_TRUE(IsSubset(Asymmetric(image_, *drawing_), ReserveLineLeftEnd(*drawing_)))
        << width << " x " << height;
    EXPECT_GT(Count(kSilver), 500);
  }
}

}  // namespace
}  // namespace cz
