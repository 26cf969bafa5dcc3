#include "batch/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cz {
namespace {

// The system's description of an error code, safe to call from several threads.
std::string ErrorText(int error) {
  if (const char* text = strerrordesc_np(error)) return text;
  return "error " + std::to_string(error);
}

[[noreturn]] void Throw(const std::string& path, const std::string& what, int error) {
  throw OutputError(path + ": " + what + ": " + ErrorText(error));
}

}  // namespace

void RemoveStaleOutput(const std::string& path) {
  // Only a regular file (or a link) is an output of its own: a device, a FIFO or a socket, or
  // a link to one, is where the outputs go, never removed (as root, /dev/null could be).
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return;
    Throw(path, "cannot remove", errno);
  }
  struct stat file {};
  const bool special_file = !S_ISREG(link.st_mode) && !S_ISLNK(link.st_mode);
  const bool link_to_special_file =
      S_ISLNK(link.st_mode) && ::stat(path.c_str(), &file) == 0 && !S_ISREG(file.st_mode);
  if (special_file || link_to_special_file) return;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Throw(path, "cannot remove", errno);
}

void CreateOutputFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw OutputError(path + ": cannot create the output folder: " + error.message());
  if (!std::filesystem::is_directory(path, error)) {
    throw OutputError(path + ": cannot create the output folder: it is not a folder");
  }
}

}  // namespace cz
