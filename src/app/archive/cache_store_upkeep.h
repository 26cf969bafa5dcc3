#pragma once
// The desktop program's results store is a cache: a damaged one is set aside (renamed with the
// date, damaged_store.h) and a new one started, and the user is told so once, instead of a box
// about the damage at every opening.

#include <QString>

namespace cz {

// Sets the store at `store_path` aside when it is damaged, dated with today's local date. The
// sentence to show the user, naming both files (or why the store could not be moved); empty
// when the store was left as it is.
QString SetAsideDamagedCache(const QString& store_path);

}  // namespace cz
