#pragma once
// The file a fuzz target writes each input to before reading it: in a private folder under
// /dev/shm (or $TMPDIR, or /tmp) that lives as long as the process.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cz::fuzzing {

[[noreturn]] inline void Finding(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: finding: %s\n", target, what.c_str());
  std::abort();
}

// A path `name` in a fresh folder.
inline std::string MakeInputPath(const std::string& name) {
  const char* bases[] = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
  for (const char* base : bases) {
    if (base == nullptr || *base == '\0') continue;
    std::string folder = std::string(base) + "/cz-fuzz-XXXXXX";
    if (::mkdtemp(folder.data()) != nullptr) return folder + "/" + name;
  }
  Finding("fuzz", "no folder for the input file");
}

// Replaces the file's contents by the input.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Finding("fuzz", "cannot write the input file " + path);
  std::size_t written = 0;
  while (written < size) {
    const ssize_t count = ::write(fd, data + written, size - written);
    if (count <= 0) Finding("fuzz", "cannot write the input file " + path);
    written += static_cast<std::size_t>(count);
  }
  ::close(fd);
}

}  // namespace cz::fuzzing
