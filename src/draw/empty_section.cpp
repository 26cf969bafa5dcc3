#include "draw/empty_section.h"

#include <new>

#include "draw/rysunek.h"

namespace cz {

QImage DrawEmptySection(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull()) {
    if (!size.isEmpty()) throw std::bad_alloc();
    return picture;
  }
  picture.fill(Qt::white);
  {
    piec drawing(picture);
    drawing.RysujOkno();
    drawing.RysujPiec();
  }  // freeing the drawing completes the picture
  return picture;
}

}  // namespace cz
