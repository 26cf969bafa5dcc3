#include "export/whole_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace cz {
namespace {

// The system's description of an error code, safe to call from several threads.
std::string ErrorText(int error) {
  if (const char* text = strerrordesc_np(error)) return text;
  return "error " + std::to_string(error);
}

// A file descriptor closed with the object.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now; returns the error code of the close, 0 when it went well.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all bytes to `fd`; returns the error code, 0 when all were written.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The standard stream (1 or 2) that the file at the path is, or nothing: an output named by
// /dev/stdout or by a link to /proc/self/fd/1 goes into the stream the program already writes,
// in order with what it wrote there, instead of replacing the file behind it.
std::optional<int> StandardStreamOf(const struct stat& file) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && SameFile(stream, file)) return fd;
  }
  return std::nullopt;
}

std::string WriteToStream(int fd, std::string_view bytes) {
  std::fflush(fd == STDOUT_FILENO ? stdout : stderr);
  const int error = WriteAll(fd, bytes);
  return error == 0 ? "" : ErrorText(error);
}

// A Unix socket is written by connecting to it, as a stream.
std::string WriteIntoSocket(const std::string& path, std::string_view bytes) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return "the socket's path is too long";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return ErrorText(errno);
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return ErrorText(errno);
  }
  const int error = WriteAll(socket.get(), bytes);
  return error == 0 ? "" : ErrorText(error);
}

// A device, a FIFO or a socket is written into as it is: no temporary file, no rename, so the
// device stays a device and a FIFO's reader gets the bytes. A FIFO nobody reads is an error,
// not a wait without end.
std::string WriteIntoSpecialFile(const std::string& path, const struct stat& file,
                                 std::string_view bytes) {
  if (S_ISSOCK(file.st_mode)) return WriteIntoSocket(path, bytes);
  Descriptor out(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (out.get() < 0) {
    return errno == ENXIO ? "no program is reading from it" : ErrorText(errno);
  }
  const int flags = ::fcntl(out.get(), F_GETFL);
  if (flags >= 0) ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
  int error = WriteAll(out.get(), bytes);
  if (error == 0) error = out.Close();
  return error == 0 ? "" : ErrorText(error);
}

// A temporary file beside `target`, created new (so the file-creation mask applies to it).
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderOf(target) + "/." + FileNameOf(target) + ".tmp-" + std::to_string(::getpid()) +
           "-" + std::to_string(counter++) + "-" + std::to_string(random() % 1000000);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A regular file (or none yet): the bytes go to a temporary file beside it, synced to disk,
// which then takes the file's name. A file replaced keeps its permissions.
std::string ReplaceRegularFile(const std::string& target, const struct stat* old_file,
                               std::string_view bytes) {
  std::string temporary;
  Descriptor out(CreateTemporaryBeside(target, temporary));
  if (out.get() < 0) return ErrorText(errno);
  int error = 0;
  if (old_file != nullptr && ::fchmod(out.get(), old_file->st_mode & 07777) != 0) error = errno;
  if (error == 0) error = WriteAll(out.get(), bytes);
  if (error == 0 && ::fsync(out.get()) != 0) error = errno;
  if (error == 0) error = out.Close();
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return ErrorText(error);
  }
  return "";
}

bool NamesAFolder(const std::string& path) {
  const std::string name = FileNameOf(path);
  struct stat status {};
  return path.empty() || path.back() == '/' || name == "." || name == ".." ||
         (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

// Why the bytes could not be written to the file at `path` (in the file system's encoding);
// empty when written.
std::string WhyNotWritten(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return "the path holds a NUL character";
  if (NamesAFolder(path)) return "the path names a folder, not a file";
  struct stat link {};
  const bool exists = ::lstat(path.c_str(), &link) == 0;
  if (!exists) return ReplaceRegularFile(path, nullptr, bytes);
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) {
    return S_ISLNK(link.st_mode) ? "the path is a link to nothing" : ErrorText(errno);
  }
  if (const std::optional<int> stream = StandardStreamOf(file)) {
    return WriteToStream(*stream, bytes);
  }
  if (!S_ISREG(file.st_mode)) return WriteIntoSpecialFile(path, file, bytes);
  if (!S_ISLNK(link.st_mode)) return ReplaceRegularFile(path, &file, bytes);
  // A link to a regular file: the file it points to is written, and the link stays.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return ErrorText(errno);
  const std::string target = resolved;
  std::free(resolved);
  return ReplaceRegularFile(target, &file, bytes);
}

}  // namespace

std::string SaveWholeFile(const std::string& native_path, std::string_view bytes) {
  return WhyNotWritten(native_path, bytes);
}

std::string CannotWriteLine(const std::string& path, const std::string& reason) {
  return path + ": cannot write: " + reason;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string reason = SaveWholeFile(path, bytes);
  if (!reason.empty()) throw OutputError(CannotWriteLine(path, reason));
}

}  // namespace cz
