#pragma once
// One prepared SQLite statement of the results store, finalised with the object: its
// parameters bound by number (from 1), stepped row by row, its columns read by number (from 0).
// A NaN figure has no REAL in SQLite: it is bound as NULL and a NULL is read back as NaN, so a
// missing result stays missing through the store.

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cz {

class SqliteStatement {
 public:
  // Prepares `sql` on the open connection; code() tells whether it could be prepared.
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // SQLITE_OK after the preparation, then the code of the last Step().
  int code() const { return code_; }
  sqlite3_stmt* get() const { return statement_; }

  void Bind(int index, const std::string& text);
  void Bind(int index, double value);  // NaN: NULL
  void Bind(int index, int value);
  void BindBlob(int index, const std::string& bytes);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Makes the statement ready to be stepped again with new parameters (SQLITE_OK after).
  void Reset();

  // The column as text, all its bytes (empty for NULL).
  std::string Text(int column) const;
  // The column as a real; NaN for NULL.
  double Real(int column) const;
  int Integer(int column) const;
  bool IsBlob(int column) const;
  // The column's bytes, valid until the next Step() or the end of the statement.
  std::string_view Blob(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_ = 0;  // SQLITE_OK
};

}  // namespace cz
