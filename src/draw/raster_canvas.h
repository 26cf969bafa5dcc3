#pragma once
// The canvas the furnace section is drawn on: a pen (colour, width), a brush (colour), a pen
// position, and the operations move-to, line-to, rectangle, text-out and flood fill, acting
// directly on the pixels of a QImage in the order they are called.
//
// Lines follow the raster convention: a line is drawn from the pen position up to, not
// including, its end point, and the pen position moves to the end point. The pixels of a
// one-pixel line are those of raster_line.h. A wider pen adds, to every pixel of that line,
// (width - 1) neighbours in one direction:
//
// - below the pixel (larger y) for an x-major line (at least as wide as it is tall);
// - away from the mirror axis for a steeper line: to the right of the axis, to the right;
//   to its left, to the left; on the axis column itself, below. Without a mirror axis, to the
//   right.
//
// At a corner of a run of lines (a line that starts where the previous one ended, with no
// move in between), the corner pixel gets the neighbours of both lines that meet there, as a
// joint; otherwise it would take those of whichever line happens to start there, which
// depends on the direction the run is drawn in.
//
// So a run of lines and its mirror image about the axis get mirrored thick pixels, whichever
// way each is drawn. A width of 0 or less draws as 1.
//
// Nothing is antialiased: the fills rely on closed one-colour outlines.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <optional>

namespace cz {

class RasterCanvas {
 public:
  // Draws on `image`, which must outlive the canvas. An image that is not Format_RGB32 is
  // converted to it first. The pen starts black, width 1, at (0, 0); the brush white.
  explicit RasterCanvas(QImage& image);

  void SetPenColor(QRgb colour) { pen_colour_ = colour; }
  void SetPenWidth(int width) { pen_width_ = width; }
  void SetBrushColor(QRgb colour) { brush_colour_ = colour; }
  // The column about which the picture is symmetric; decides the side of a thick line.
  void SetMirrorAxis(int x) { mirror_axis_ = x; }

  QRgb PenColor() const { return pen_colour_; }
  int PenWidth() const { return pen_width_; }
  QRgb BrushColor() const { return brush_colour_; }
  QPoint PenPos() const { return pen_pos_; }

  void MoveTo(int x, int y) { MoveTo(QPoint(x, y)); }
  void MoveTo(QPoint point) {
    pen_pos_ = point;
    run_continues_ = false;
  }
  void LineTo(int x, int y) { LineTo(QPoint(x, y)); }
  void LineTo(QPoint point);

  // The rectangle with corners (x1, y1) and (x2, y2), right and bottom edges exclusive: its
  // interior filled with the brush, a one-pixel frame in the pen colour on its outermost
  // pixels. Rectangle(0, 0, W, H) on a W x H image frames the image's edge.
  void Rectangle(int x1, int y1, int x2, int y2);

  // Writes the text with its top left corner at (x, y) over an opaque box in the brush colour,
  // in black (canvas_text.h); the pen position moves to (x + text width, y).
  void TextOut(int x, int y, const QString& text);

  // Paints with the brush every pixel reachable from (x, y) that is not `border` (flood_fill.h).
  void FloodFill(int x, int y, QRgb border);

 private:
  void Plot(int x, int y);
  void PlotThick(int x, int y, bool x_major);

  QImage& image_;
  QRgb pen_colour_;
  int pen_width_ = 1;
  QRgb brush_colour_;
  QPoint pen_pos_{0, 0};
  std::optional<int> mirror_axis_;
  bool run_continues_ = false;     // the pen position is where the last line ended
  bool last_line_x_major_ = true;  // that line's kind, for the thickening of a corner
};

}  // namespace cz
