#pragma once
// Pictures as PNG files.

#include <string>

class QImage;

namespace cz {

// The PNG encoding of the picture (empty for a null picture).
std::string PngBytes(const QImage& picture);

}  // namespace cz
