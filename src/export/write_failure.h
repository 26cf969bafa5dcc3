#pragma once
// A file an export cannot write, told in the sentence of each program: the desktop's boxes say
// "Cannot write file PATH:\nreason.", the command line's standard error "PATH: cannot write:
// reason" (whole_file.h, CannotWriteLine), as every message of its names the file first.

#include <stdexcept>
#include <string>

#include <QString>

namespace cz {

// The desktop's sentence.
QString CannotWriteText(const QString& path, const QString& reason);

// Thrown by the export writers; what() is the desktop's sentence.
class WriteFailure : public std::runtime_error {
 public:
  // `path` as the user chose it.
  WriteFailure(const QString& path, const QString& reason);
  // `native_path` in the file system's encoding, kept byte for byte for the command line.
  WriteFailure(const std::string& native_path, const QString& reason);

  const QString& reason() const { return reason_; }
  // The command line's sentence, with the path's own bytes.
  std::string CommandLineText() const;

 private:
  std::string native_path_;
  QString reason_;
};

}  // namespace cz
