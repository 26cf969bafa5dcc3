#pragma once
// Output files written whole or not at all: the bytes go to a temporary file beside the target,
// which then takes the target's name in one step. A failure midway leaves the target as it was.

#include <stdexcept>
#include <string>
#include <string_view>

namespace cz {

// An output that cannot be written; what() is "PATH: reason".
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` as the file at `path`, replacing a file of that name. The new file gets the
// usual permissions (read and write as the user's file-creation mask allows). Throws
// OutputError.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the file at `path` left by an earlier batch, if there is one (a link is removed, not
// what it points to). Throws OutputError.
void RemoveStaleOutput(const std::string& path);

// Creates the output folder and the folders above it that are missing. Throws OutputError.
void CreateOutputFolder(const std::string& path);

}  // namespace cz
