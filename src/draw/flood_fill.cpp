#include "draw/flood_fill.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cz {
namespace {

constexpr QRgb kColourMask = 0x00ffffff;

class BorderFill {
 public:
  BorderFill(QImage& image, QRgb border, QRgb fill)
      : width_(image.width()),
        height_(image.height()),
        border_(border & kColourMask),
        fill_(fill | ~kColourMask),
        pixels_(image.bits()),
        bytes_per_line_(image.bytesPerLine()),
        reached_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

  void Run(int seed_x, int seed_y) {
    Push(seed_x, seed_y);
    while (!pending_.empty()) {
      const Seed seed = pending_.back();
      pending_.pop_back();
      if (Fillable(seed.x, seed.y)) FillSpan(seed.x, seed.y);
    }
  }

 private:
  struct Seed {
    int x;
    int y;
  };

  // The row's pixels. The image is detached once, when the fill takes its pixels (bits()), and
  // not again per pixel as scanLine() would check.
  QRgb* Row(int y) {
    return reinterpret_cast<QRgb*>(pixels_ + static_cast<std::ptrdiff_t>(y) * bytes_per_line_);
  }

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  bool Fillable(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    if (reached_[Index(x, y)] != 0) return false;
    return (Row(y)[x] & kColourMask) != border_;
  }

  void Push(int x, int y) { pending_.push_back({x, y}); }

  // Paints the widest run of fillable pixels through (x, y) on its row, then queues the start
  // of every fillable run that touches it on the rows above and below.
  void FillSpan(int x, int y) {
    int left = x;
    while (Fillable(left - 1, y)) --left;
    int right = x;
    while (Fillable(right + 1, y)) ++right;
    QRgb* row = Row(y);
    for (int i = left; i <= right; ++i) {
      reached_[Index(i, y)] = 1;
      row[i] = fill_;
    }
    QueueRuns(left, right, y - 1);
    QueueRuns(left, right, y + 1);
  }

  void QueueRuns(int left, int right, int y) {
    if (y < 0 || y >= height_) return;
    bool in_run = false;
    for (int i = left; i <= right; ++i) {
      const bool fillable = Fillable(i, y);
      if (fillable && !in_run) Push(i, y);
      in_run = fillable;
    }
  }

  const int width_;
  const int height_;
  const QRgb border_;
  const QRgb fill_;
  uchar* const pixels_;
  const qsizetype bytes_per_line_;
  std::vector<std::uint8_t> reached_;
  std::vector<Seed> pending_;
};

}  // namespace

void FloodFillToBorder(QImage& image, int x, int y, QRgb border, QRgb fill) {
  if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  if ((image.pixel(x, y) & kColourMask) == (border & kColourMask)) return;
  BorderFill(image, border, fill).Run(x, y);
}

}  // namespace cz
