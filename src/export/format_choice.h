#pragma once
// Which format a chosen file is written in, for every export of both programs: the file's own
// extension, else the first "*.ext" of the filter chosen in the save dialog (a name typed
// without an extension), and the extension then added to the name.

#include <optional>

#include <QString>
#include <QStringList>

namespace cz {

enum class PictureFormat { kPng, kPdf, kSvg };

// The extension a chosen file is written as, in lower case and without its dot: the path's
// own, else the first one the filter names ("PDF document (*.pdf)": "pdf"); empty when neither
// names one.
QString ChosenExtension(const QString& path, const QString& filter);

// The name filters of a picture export dialog, PNG first.
QStringList PictureFilters();

// The picture format of a chosen file (ChosenExtension); none for another extension.
std::optional<PictureFormat> PictureFormatOf(const QString& path, const QString& filter = {});

// "png", "pdf" or "svg".
QString ExtensionOf(PictureFormat format);

// Why a file of no picture format is not written, for the caller's sentence.
QString NoPictureFormatReason();

// The path with the format's extension added when it has none.
QString WithExtension(const QString& path, const QString& extension);

}  // namespace cz
