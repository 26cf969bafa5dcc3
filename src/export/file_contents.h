#pragma once
// The whole-file writer (whole_file.h) for contents that Qt makes on a device: a picture
// encoder, a PDF or SVG painter, a text stream. The contents are made in memory first, so a
// failure of `contents` writes nothing and leaves the old file as it was.

#include <QIODevice>
#include <QString>
#include <functional>
#include <string>

namespace cz {

// Fills the open device with the file's bytes; returns what went wrong, or an empty text.
using FileContents = std::function<QString(QIODevice&)>;

// Writes the file at `path` whole or not at all. Returns why it could not be written (the
// reason alone, for the caller's message), or an empty text when the file is written.
QString SaveWholeFile(const QString& path, const FileContents& contents);
// The same with the path in the file system's encoding (a name that is no UTF-8 stays as it is).
QString SaveWholeFile(const std::string& native_path, const FileContents& contents);

}  // namespace cz
