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

#include <QIODevice>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace cz {

// Fills the open device with the file's bytes; returns what went wrong, or an empty text.
using FileContents = std::function<QString(QIODevice&)>;

// Writes the file at `path` whole or not at all. Returns why it could not be written (the
// reason alone, for the caller's message), or an empty text when the file is written. The
// contents are made in memory first: a failure of `contents` writes nothing.
QString SaveWholeFile(const QString& path, const FileContents& contents);
// The same with the path in the file system's encoding (a name that is no UTF-8 stays as it is).
QString SaveWholeFile(const std::string& native_path, const FileContents& contents);

// The same for bytes already in memory, with a path in the file system's encoding; the
// failure is "PATH: cannot write: reason".
std::string SaveWholeFile(const std::string& path, std::string_view bytes);

}  // namespace cz
