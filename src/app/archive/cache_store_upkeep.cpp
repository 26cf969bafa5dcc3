/*
 * Turns the outcome of setting a damaged store aside into one sentence for the user, or an empty
 * string.
 */
#include "app/archive/cache_store_upkeep.h"

#include <QDate>
#include <QFile>

#include "store/damaged_store.h"

namespace cz {

QString SetAsideDamagedCache(const QString& store_path) {
  // In the file system's encoding, which the UTF-8 of toStdString alone need not match; decodeName
  // reverses it for display.
  const std::string path = QFile::encodeName(store_path).toStdString();
  const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
  const SetAsideOutcome outcome = SetAsideDamagedStore(path, date);
  if (outcome.damage.empty()) return {};
  const QString damage = QString::fromStdString(outcome.damage);
  if (outcome.aside_path.empty()) {
    return QStringLiteral(
               "The results store %1 %2 and could not be set aside (%3); the files "
               "run without it.")
        .arg(store_path, damage, QFile::decodeName(QByteArray::fromStdString(outcome.move_error)));
  }
  // One arg call with all three values fills the places in a single pass, so a path containing
  // "%2" stays as it is.
  return QStringLiteral(
             "The results store %1 %2. It has been set aside as %3 and a new store "
             "started; the runs it held are computed again.")
      .arg(store_path, damage, QFile::decodeName(QByteArray::fromStdString(outcome.aside_path)));
}

}  // namespace cz
