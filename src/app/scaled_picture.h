#pragma once
// A picture exported larger than the window shows it: the window's picture enlarged as a whole,
// its title, labels and line widths growing with it, painted from vectors (the picture's own
// coordinates at the window's size, scaled) and encoded as PNG. Made on a worker thread: it
// touches nothing but its arguments, reports how far it has come and stops when asked to.

#include <atomic>
#include <functional>

#include <QByteArray>
#include <QSize>

class QPainter;

namespace cz {

// Paints the picture `size` pixels large in the painter's current coordinates.
using PicturePainter = std::function<void(QPainter& painter, QSize size)>;

// Shared by the worker and the window that waits for it.
struct ExportProgress {
  static constexpr int kBusy = -1;  // a stage whose progress cannot be told
  std::atomic<int> percent{0};      // 0 to 100, or kBusy
  std::atomic<bool> cancelled{false};
};

// How many times larger than `shown` a picture of `exported` pixels is: the smaller of the two
// sides' ratios, so that text grown by it still fits the other side.
double ExportScale(QSize exported, QSize shown);

struct ScaledPng {
  enum class Outcome { kMade, kCancelled, kFailed };
  Outcome outcome = Outcome::kFailed;
  QByteArray bytes;  // the PNG file's bytes when made
};

// The picture `exported` pixels large, painted by `paint` at the size `exported` / `scale` (at
// least 1) and scaled up, as a PNG; cancelled as soon as `progress` says so. Throws
// std::bad_alloc when the picture does not fit in memory.
ScaledPng MakeScaledPng(QSize exported, double scale, const PicturePainter& paint,
                        ExportProgress& progress);

}  // namespace cz
