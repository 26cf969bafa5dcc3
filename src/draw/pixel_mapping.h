#pragma once
// Turning a scaled offset (pixels, from millimetres times the picture's scale) into a whole
// pixel offset.
//
// Rounding is to the nearest integer with ties to even, done on the offset before it is added
// to the axis or the top of the throat, so that both halves of the section use the same
// offset and the picture stays symmetric about the axis.
//
// The levels come from the calculation and are not checked: a NaN, an infinity or a level
// thousands of metres deep must still give a defined pixel. Offsets are therefore clamped to
// +-kPixelOffsetLimit (far outside any picture, yet small enough that adding it to an image
// coordinate cannot overflow an int), and NaN gives 0.

#include <cmath>

namespace cz {

inline constexpr int kPixelOffsetLimit = 1 << 28;

inline int RoundToPixel(long double offset) {
  if (std::isnan(offset)) return 0;
  if (offset >= kPixelOffsetLimit) return kPixelOffsetLimit;
  if (offset <= -kPixelOffsetLimit) return -kPixelOffsetLimit;
  return static_cast<int>(std::nearbyint(offset));  // default mode: ties to even
}

}  // namespace cz
