#include "batch/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// Permissions of a new output file: read and write for all, less the file-creation mask. The
// mask is read once, before any worker thread writes (reading it means setting it).
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      Throw(path, "cannot write", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") {
    throw OutputError(path + ": cannot write: the path names a folder, not a file");
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string temporary = folder + "/." + name + ".XXXXXX";
  // Created anew (never an existing file), in the target's folder so that the rename below
  // stays within one file system.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Throw(path, "cannot write", errno);
  try {
    if (::fchmod(fd, NewFileMode()) != 0) Throw(path, "cannot write", errno);
    WriteAll(fd, bytes, path);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Throw(path, "cannot write", error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Throw(path, "cannot write", error);
  }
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
