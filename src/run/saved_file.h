#pragma once
// Every file the two programs write (results texts, JSON states, pictures, summaries, charts,
// exports) goes through here: QSaveFile writes a temporary file beside the target, syncs it to
// disk and only then gives it the target's name, so a failure midway leaves the old file as it
// was and no temporary file behind. A file that is replaced keeps its permissions; a new one
// gets read and write as the user's file-creation mask allows.

#include <QIODevice>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace cz {

// Fills the open device with the file's bytes; returns what went wrong, or an empty text.
using FileContents = std::function<QString(QIODevice&)>;

// Writes the file at `path` whole or not at all. Returns why it could not be written (the
// reason alone, for the caller's message), or an empty text when the file is written. A symbolic
// link at `path` is replaced by the file, never followed: an output named by a link must not
// overwrite what the link points to (an input, say). When the write fails, the link stays.
QString SaveWholeFile(const QString& path, const FileContents& contents);

// The same for bytes already in memory, with a path in the file system's encoding; the
// failure is "PATH: cannot write: reason".
std::string SaveWholeFile(const std::string& path, std::string_view bytes);

}  // namespace cz
