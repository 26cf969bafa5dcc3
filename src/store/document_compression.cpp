#include "store/document_compression.h"

#include <zlib.h>

#include <cstdint>

namespace cz {
namespace {

constexpr std::size_t kLengthBytes = 4;

// zlib's best compression: a store is written once a run and read often.
constexpr int kCompressionLevel = Z_BEST_COMPRESSION;

}  // namespace

std::string CompressDocument(std::string_view document) {
  uLongf size = compressBound(static_cast<uLong>(document.size()));
  std::string stored(kLengthBytes + size, '\0');
  const auto length = static_cast<std::uint32_t>(document.size());
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    stored[i] = static_cast<char>((length >> (8 * (kLengthBytes - 1 - i))) & 0xff);
  }
  compress2(reinterpret_cast<Bytef*>(stored.data() + kLengthBytes), &size,
            reinterpret_cast<const Bytef*>(document.data()), static_cast<uLong>(document.size()),
            kCompressionLevel);
  stored.resize(kLengthBytes + size);
  return stored;
}

std::optional<std::string> UncompressDocument(std::string_view stored) {
  if (stored.size() < kLengthBytes) return std::nullopt;
  std::size_t length = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    length = (length << 8) | static_cast<unsigned char>(stored[i]);
  }
  if (length > kMaxDocumentBytes) return std::nullopt;
  std::string document(length, '\0');
  uLongf size = static_cast<uLongf>(length);
  uLong used = static_cast<uLong>(stored.size() - kLengthBytes);
  const int result =
      uncompress2(reinterpret_cast<Bytef*>(document.data()), &size,
                  reinterpret_cast<const Bytef*>(stored.data() + kLengthBytes), &used);
  if (result != Z_OK || size != length || used != stored.size() - kLengthBytes) {
    return std::nullopt;
  }
  return document;
}

}  // namespace cz
