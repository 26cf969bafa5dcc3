#pragma once
// SHA-256 of bytes fed in pieces, as 64 lower-case hexadecimal digits: the results store's key
// of a data file (nettle computes it).

#include <string>
#include <string_view>

#include <nettle/sha2.h>

namespace cz {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest of everything added; the hash starts again afterwards.
  std::string Hex();

 private:
  sha256_ctx context_;
};

}  // namespace cz
