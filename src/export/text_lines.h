#pragma once
// Text exports of the desktop (the results text, the diagnosis, the charging rings' table):
// UTF-8 lines, each ended by a line feed, written whole or not at all.

#include <QString>
#include <QStringList>

namespace cz {

// Throws WriteFailure naming the file when it cannot be written.
void WriteTextLines(const QString& path, const QStringList& lines);

}  // namespace cz
