#include "batch/atomic_file.h"

#include "run/saved_file.h"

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

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string error = SaveWholeFile(path, bytes);
  if (!error.empty()) throw OutputError(error);
}

void RemoveStaleOutput(const std::string& path) {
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
