#pragma once
// Every file the two programs write (results texts, JSON states, pictures, summaries, charts,
// exports) goes through here: the bytes go to a temporary file beside the target, synced to
// disk, which only then takes the target's name, so a failure midway leaves the old file as it
// was and no temporary file behind. A file that is replaced keeps its permissions; a new one
// gets read and write as the user's file-creation mask allows. A path that is no regular file
// (a device such as /dev/null, a FIFO, a socket, or a link to one) is written into directly;
// a path that is the program's standard output or error (/dev/stdout, a link to
// /proc/self/fd/1) gets the bytes on that stream; a link to a regular file writes that file
// and stays a link. Paths are bytes in the file system's encoding, whatever they hold.
// The standard library and POSIX only; file_contents.h is its face for contents made by Qt.

#include <stdexcept>
#include <string>
#include <string_view>

namespace cz {

// Writes `bytes` as the file at `path` (in the file system's encoding), whole or not at all.
// Returns why it could not be written (the reason alone, for the caller's message), or an
// empty text when the file is written.
std::string SaveWholeFile(const std::string& native_path, std::string_view bytes);

// The command line's sentence for a file it cannot write: "PATH: cannot write: reason".
std::string CannotWriteLine(const std::string& path, const std::string& reason);

// An output of the command line that cannot be written; what() is "PATH: reason".
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SaveWholeFile for the command line: throws OutputError with CannotWriteLine's sentence.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace cz
