#include "draw/raster_canvas.h"

#include <algorithm>

#include "draw/canvas_text.h"
#include "draw/flood_fill.h"
#include "draw/picture_colours.h"
#include "draw/raster_line.h"

namespace cz {
namespace {

// The widest pen drawn: far beyond the 2 pixels of the reserve-zone line, and small enough
// that the widened bounds below cannot overflow.
constexpr int kMaxPenWidth = 64;

}  // namespace

RasterCanvas::RasterCanvas(QImage& image)
    : image_(image), pen_colour_(kBlack), brush_colour_(kWhite) {
  if (!image_.isNull() && image_.format() != QImage::Format_RGB32) {
    image_ = image_.convertToFormat(QImage::Format_RGB32);
  }
}

void RasterCanvas::Plot(int x, int y) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = pen_colour_ | 0xff000000u;
}

void RasterCanvas::PlotThick(int x, int y, bool x_major) {
  Plot(x, y);
  const int extra = std::clamp(pen_width_, 1, kMaxPenWidth) - 1;
  if (extra == 0) return;
  // Far outside, no neighbour can reach the image (and stepping could overflow).
  if (x < -extra || y < -extra || x >= image_.width() + extra || y >= image_.height() + extra) {
    return;
  }
  int step_x = 0;
  int step_y = 0;
  if (x_major) {
    step_y = 1;
  } else if (!mirror_axis_) {
    step_x = 1;
  } else if (x != *mirror_axis_) {
    step_x = x > *mirror_axis_ ? 1 : -1;
  } else {
    step_y = 1;
  }
  for (int i = 1; i <= extra; ++i) Plot(x + i * step_x, y + i * step_y);
}

void RasterCanvas::LineTo(QPoint point) {
  const QPoint from = pen_pos_;
  const bool corner = run_continues_ && from != point;
  const bool previous_x_major = last_line_x_major_;
  const bool x_major = IsXMajor(from, point);
  pen_pos_ = point;
  if (from != point) {
    run_continues_ = true;
    last_line_x_major_ = x_major;
  }
  if (image_.isNull()) return;
  const int extra = std::clamp(pen_width_, 1, kMaxPenWidth) - 1;
  const QRect bounds(-extra, -extra, image_.width() + 2 * extra, image_.height() + 2 * extra);
  ForEachLinePixel(from, point, bounds, [&](int x, int y) { PlotThick(x, y, x_major); });
  if (corner && extra > 0) PlotThick(from.x(), from.y(), previous_x_major);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (image_.isNull()) return;
  // The frame's outermost columns and rows; 64-bit so that no corner can overflow.
  const long long frame_left = std::min(x1, x2);
  const long long frame_top = std::min(y1, y2);
  const long long frame_right = static_cast<long long>(std::max(x1, x2)) - 1;
  const long long frame_bottom = static_cast<long long>(std::max(y1, y2)) - 1;
  const int left = static_cast<int>(std::max(frame_left, 0LL));
  const int top = static_cast<int>(std::max(frame_top, 0LL));
  const int right = static_cast<int>(std::min(frame_right, image_.width() - 1LL));
  const int bottom = static_cast<int>(std::min(frame_bottom, image_.height() - 1LL));
  for (int y = top; y <= bottom; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = left; x <= right; ++x) {
      const bool on_frame =
          x == frame_left || x == frame_right || y == frame_top || y == frame_bottom;
      row[x] = (on_frame ? pen_colour_ : brush_colour_) | 0xff000000u;
    }
  }
}

void RasterCanvas::TextOut(int x, int y, const QString& text) {
  const int width = DrawOpaqueText(image_, x, y, text, brush_colour_, kBlack);
  MoveTo(x + width, y);
}

void RasterCanvas::FloodFill(int x, int y, QRgb border) {
  FloodFillToBorder(image_, x, y, border, brush_colour_);
}

}  // namespace cz
