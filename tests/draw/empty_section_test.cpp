// The empty furnace section as the window shows it before a run: the same picture as the
// drawing's own two steps on a blank field, and nothing drawn for an empty drawing area.
#include <gtest/gtest.h>

#include <QImage>

#include "data/calc_state.h"
#include "draw/empty_section.h"
#include "draw/picture_colours.h"
#include "draw/rysunek.h"

namespace cz {
namespace {

TEST(DrawEmptySection, IsTheFrameAndTheOutlineOfTheFurnaceData) {
  ResetState();
  const QSize size(271, 357);  // the drawing area as designed
  QImage expected(size, QImage::Format_RGB32);
  expected.fill(kRed);  // whatever was there before
  {
    piec drawing(expected);
    drawing.RysujOkno();
    drawing.RysujPiec();
  }
  const QImage picture = DrawEmptySection(size);
  EXPECT_EQ(picture.size(), size);
  EXPECT_TRUE(picture == expected);
}

TEST(DrawEmptySection, AnEmptyAreaGivesANullPicture) {
  ResetState();
  for (const QSize size : {QSize(0, 0), QSize(0, 357), QSize(271, 0)}) {
    EXPECT_TRUE(DrawEmptySection(size).isNull()) << size.width() << "x" << size.height();
  }
}

}  // namespace
}  // namespace cz
