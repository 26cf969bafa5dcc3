#pragma once
// The JSON documents and results texts of the results store, compressed with zlib: a run's
// document of some 36 KB takes some 11 KB. The stored bytes are the document's length (4 bytes,
// most significant first) followed by the zlib stream, the layout Qt's qCompress writes, so that
// either reads the other's.

#include <optional>
#include <string>
#include <string_view>

namespace cz {

// A document longer than this is not taken from the store's bytes (a damaged length would
// otherwise ask for gigabytes).
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024 * 1024;

// The stored bytes of a document.
std::string CompressDocument(std::string_view document);

// The document of stored bytes; nothing when the bytes are damaged (a wrong length, a broken
// stream, or bytes left over after it).
std::optional<std::string> UncompressDocument(std::string_view stored);

}  // namespace cz
