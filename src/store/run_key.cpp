#include "store/run_key.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace cz {
namespace {

// The digest as 64 lower-case hexadecimal digits.
std::string HexOf(const unsigned char* digest, unsigned int size) {
  constexpr const char* kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * size);
  for (unsigned int i = 0; i < size; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xf];
  }
  return hex;
}

// OpenSSL's SHA-256, which uses the processor's SHA instructions where it has them: some ten
// times Qt's on the machines here, and the keys of a year of files are some 100 MB.
struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

}  // namespace

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    return {};
  }
  return HexOf(digest, size);
}

std::optional<RunKey> RunKeyOfFile(const std::string& path) {
  // Opened under the path's own bytes, which need not be UTF-8; not blocking, so that a FIFO
  // given as a file is refused instead of waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<RunKey> key;
  const DigestContext context(EVP_MD_CTX_new());
  if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1 &&
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    // Read in pieces, so that a large file never sits in memory whole.
    char buffer[64 * 1024];
    ssize_t count;
    bool hashed = true;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
      if (count > 0) hashed = hashed && EVP_DigestUpdate(context.get(), buffer, count) == 1;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (count == 0 && hashed && EVP_DigestFinal_ex(context.get(), digest, &size) == 1) {
      key = RunKey{HexOf(digest, size), CZ_VERSION};
    }
  }
  ::close(fd);
  return key;
}

}  // namespace cz
