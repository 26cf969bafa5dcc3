// Inputs the drawing does not check: tiny and flat images, a scale of zero or below, levels
// that are not numbers, infinite or absurdly deep, points far outside the picture. None may
// crash, hang or leave a floating-point flag behind for the calculation to trip over.
#include <gtest/gtest.h>

#include <QImage>
#include <cfenv>
#include <climits>
#include <limits>
#include <vector>

#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "draw/rysunek.h"
#include "picture_test_support.h"

namespace cz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Size {
  int width;
  int height;
};

const std::vector<Size> kSizes = {{0, 0},   {1, 1},   {2, 2},   {1, 610},  {800, 1},
                                  {80, 75}, {80, 74}, {41, 10}, {800, 610}};

const std::vector<double> kOddLevels = {kNaN, kInf, -kInf, 1e300, -1e300, 1e12, -1e12, 0.0};

// The whole final picture, checking the flags right around the drawing calls.
void DrawEverything(const Size& size) {
  QImage image;
  if (size.width > 0 && size.height > 0)
    image = QImage(size.width, size.height, QImage::Format_RGB32);
  std::feclearexcept(FE_ALL_EXCEPT);
  {
    piec drawing(image);
    drawing.RysujOkno();
    drawing.RysujPiec();
    drawing.rysujstrefe();
    drawing.rysujokna();
    drawing.RysujPiec();
  }
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0)
      << size.width << " x " << size.height;
  EXPECT_EQ(image.width(), size.width);
  EXPECT_EQ(image.height(), size.height);
}

class DegenerateDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

TEST_F(DegenerateDrawing, AnyImageSizeWithAnOrdinaryZone) {
  for (const Size& size : kSizes) {
    testing::SetLevels(testing::ConstructedZone());
    testing::SetLayers(5);
    DrawEverything(size);
  }
}

TEST_F(DegenerateDrawing, LevelsAndLayersThatAreNoNumbers) {
  for (const double odd : kOddLevels) {
    for (const Size& size : {Size{800, 610}, Size{80, 74}, Size{1, 1}}) {
      testing::ZoneLevels levels = testing::ConstructedZone();
      levels.softening[0] = odd;
      levels.melting[7] = odd;
      levels.reserve[3] = odd;
      testing::SetLevels(levels);
      testing::SetLayers(4);
      state().coke_layer_thickness[1] = odd;
      state().ore_layer_thickness[8] = odd;
      DrawEverything(size);
      testing::SetLevels(testing::FlatZone(odd, odd, odd));
      testing::SetLayers(2);
      DrawEverything(size);
    }
  }
}

TEST_F(DegenerateDrawing, ZoneBelowTheTuyeresCollapsesOntoTheAxis) {
  testing::SetLevels(testing::FlatZone(26000, 28000, 9000));
  testing::SetLayers(2);
  const QImage image = testing::DrawWindowsPicture(800, 610);
  // Every radial line gives 0 below the tuyere level: the zone is drawn on the axis.
  EXPECT_EQ(state().softening_point_radius[5], 0.0);
  EXPECT_EQ(testing::At(image, testing::kAxisX, testing::RowOf(27000)), kBlack);
}

TEST_F(DegenerateDrawing, HugeWindowCountEnds) {
  testing::SetLevels(testing::ConstructedZone());
  for (const double layer_pair_m : {0.7, 0.0, 1e-9, -0.5}) {
    testing::SetLayers(INT_MAX);
    for (int k = 1; k <= 8; ++k) {
      state().ore_layer_thickness[k] = layer_pair_m - state().coke_layer_thickness[k];
    }
    DrawEverything({800, 610});
  }
}

TEST_F(DegenerateDrawing, OperationsWithoutRysujOknoDrawNothing) {
  testing::SetLevels(testing::ConstructedZone());
  testing::SetLayers(2);
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(kRed);
  piec drawing(image);
  drawing.RysujPiec();
  drawing.rysujstrefe();
  drawing.rysujokna();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(testing::At(image, x, y), kRed);
  }
  EXPECT_DOUBLE_EQ(state().coke_layer_thickness[9], 370.0);  // rescaled all the same
}

TEST_F(DegenerateDrawing, FlagsSetBeforeTheDrawingStaySet) {
  testing::SetLevels(testing::FlatZone(kNaN, kNaN, kNaN));
  QImage image(100, 100, QImage::Format_RGB32);
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);
  {
    piec drawing(image);
    drawing.RysujOkno();
    drawing.RysujPiec();
    drawing.rysujstrefe();
  }
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), FE_DIVBYZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace cz
