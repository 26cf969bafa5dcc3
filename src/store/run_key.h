#pragma once
// What identifies a run in the results store: the SHA-256 of the probe data file's bytes and
// the version of the program that ran it. The same bytes under another name are the same run;
// a changed file, or a new program, is a new one.

#include <optional>
#include <string>

namespace cz {

struct RunKey {
  std::string digest;   // SHA-256 of the file's bytes, 64 lower-case hexadecimal digits
  std::string version;  // the program version that ran it

  bool operator==(const RunKey&) const = default;
};

// The SHA-256 of some bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

// The key of a file for this program's version; nothing when the file cannot be read.
std::optional<RunKey> RunKeyOfFile(const std::string& path);

}  // namespace cz
