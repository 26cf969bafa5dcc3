#include "store/run_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "run/sha256.h"

namespace cz {

std::string Sha256Hex(const std::string& bytes) {
  Sha256 hash;
  hash.Add(bytes);
  return hash.Hex();
}

std::optional<RunKey> RunKeyOfFile(const std::string& path) {
  // Opened under the path's own bytes, which need not be UTF-8; not blocking, so that a FIFO
  // given as a file is refused instead of waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<RunKey> key;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    Sha256 hash;
    // Read in pieces, so that a large file never sits in memory whole.
    char buffer[64 * 1024];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
      if (count > 0) hash.Add(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    if (count == 0) key = RunKey{hash.Hex(), CZ_VERSION};
  }
  ::close(fd);
  return key;
}

}  // namespace cz
