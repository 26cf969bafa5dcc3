#include "draw/section_mapping.h"

#include "draw/rysunek.h"

namespace cz {

QPoint SectionMapping::Radial(int k, long double depth_mm, int side) const {
  const int offset = Px(piec::funkcja(k, static_cast<double>(depth_mm)));
  return QPoint(x0 + side * offset, DepthY(depth_mm));
}

}  // namespace cz
