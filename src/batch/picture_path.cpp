#include "batch/picture_path.h"

#include <string>

namespace cz {
namespace {

// ASCII lower case: the extensions compared are ASCII, and no other letter lowers to one of
// theirs.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace

bool NamesPictureFormat(std::string_view native_path) {
  const std::size_t slash = native_path.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? native_path : native_path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = Lowered(name.substr(dot + 1));
  return extension == "png" || extension == "pdf" || extension == "svg";
}

}  // namespace cz
