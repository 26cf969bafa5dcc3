// The overlays over a finished picture: each painted in order from the painter's state as
// given, so that one overlay's pen, brush or origin never leaks into the next.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "draw/picture_colours.h"
#include "draw/picture_overlay.h"
#include "picture_test_support.h"

namespace cz {
namespace {

using testing::At;

// Moves the origin and takes a red pen, then marks its own origin.
void RedAndMoved(QPainter& painter, QSize) {
  painter.translate(10, 10);
  painter.setPen(QColor(kRed));
  painter.drawPoint(0, 0);
}

// Marks the origin with whatever pen the painter has.
void MarkTheOrigin(QPainter& painter, QSize) { painter.drawPoint(0, 0); }

TEST(PaintOverlays, EachOverlayStartsFromThePaintersStateAsGiven) {
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(kWhite);
  QPainter painter(&picture);
  painter.setPen(QColor(kBlack));
  PaintOverlays(painter, picture.size(), {RedAndMoved, MarkTheOrigin});
  painter.drawPoint(19, 19);  // the caller's pen after them
  painter.end();
  EXPECT_EQ(At(picture, 10, 10), kRed);
  EXPECT_EQ(At(picture, 0, 0), kBlack) << "the second overlay drew with the first one's state";
  EXPECT_EQ(At(picture, 19, 19), kBlack) << "the caller's pen changed";
}

// The copy with the overlays is the picture's own size; the picture itself is left untouched.
TEST(WithOverlays, PaintsOverACopy) {
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(kWhite);
  const QImage composed = WithOverlays(picture, {MarkTheOrigin});
  EXPECT_EQ(composed.size(), picture.size());
  EXPECT_EQ(At(composed, 0, 0), kBlack);
  EXPECT_EQ(At(picture, 0, 0), kWhite);
}

}  // namespace
}  // namespace cz
