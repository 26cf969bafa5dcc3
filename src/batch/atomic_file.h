#pragma once
// The batch's output files: written whole or not at all (see run/saved_file.h), stale ones
// removed, the output folder created.

#include <stdexcept>
#include <string>
#include <string_view>

namespace cz {

// An output that cannot be written; what() is "PATH: reason".
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` as the file at `path`, replacing a file of that name (which keeps its
// permissions; a new file gets read and write as the user's file-creation mask allows). Throws
// OutputError.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the file at `path` left by an earlier batch, if there is one (a link is removed, not
// what it points to). A device, a FIFO or a socket, or a link to one, stays. Throws
// OutputError.
void RemoveStaleOutput(const std::string& path);

// Creates the output folder and the folders above it that are missing. Throws OutputError.
void CreateOutputFolder(const std::string& path);

}  // namespace cz
