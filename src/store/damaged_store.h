#pragma once
// A results store kept as a cache (the desktop program's) holds nothing that cannot be computed
// again, so a damaged one is set aside under a dated name, its write-ahead log with it, and a
// new store takes its place; the old file stays for whoever wants to look at it.
//
// Damaged means that SQLite finds the file no database, finds it damaged (its quick check fails
// or a page cannot be read), or finds a database of another program. A store that is missing,
// empty, locked, full, read-only or of a later schema version is not damaged and is left alone.

#include <string>

namespace cz {

// What is wrong with the store at `path` ("is not a database", "is damaged (...)", "is a
// database of another kind"); empty when it is sound or when nothing can be told (a missing
// file, an empty one, a store locked by another program, one that cannot be opened).
std::string StoreDamage(const std::string& path);

// Where a damaged store `path` goes on `date` (yyyy-mm-dd): "results.sqlite" becomes
// "results.damaged-DATE.sqlite", or "results.damaged-DATE-2.sqlite" and on when that name or
// its -wal or -shm file is taken.
std::string SetAsidePath(const std::string& path, const std::string& date);

struct SetAsideOutcome {
  std::string damage;      // what was wrong (StoreDamage); empty when the store was left alone
  std::string aside_path;  // where the store now is; empty when it could not be moved
  std::string move_error;  // why it could not be moved
};

// Checks the store and, when it is damaged, moves it (with its -wal and -shm files) to
// SetAsidePath(path, date), so that the next store opened at `path` is a new one.
SetAsideOutcome SetAsideDamagedStore(const std::string& path, const std::string& date);

}  // namespace cz
