#include "store/damaged_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "store/sqlite_statement.h"

namespace cz {
namespace {

// The application id a results store carries ("CZRS"), as ResultsStore writes it.
constexpr int kResultsStoreApplicationId = 0x435a5253;

// How long the check waits for another program's lock before it tells nothing.
constexpr int kCheckBusyTimeoutMs = 2000;

bool IsDamageCode(int code) {
  return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

std::string DamageOfCode(int code) {
  if ((code & 0xff) == SQLITE_NOTADB) return "is not a database";
  return std::string("is damaged (") + sqlite3_errstr(code) + ")";
}

// One read-only connection to the store, closed with the object.
class ReadOnlyStore {
 public:
  explicit ReadOnlyStore(const std::string& path) {
    code_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (code_ == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, kCheckBusyTimeoutMs);
    }
  }
  ~ReadOnlyStore() { sqlite3_close(db_); }
  ReadOnlyStore(const ReadOnlyStore&) = delete;
  ReadOnlyStore& operator=(const ReadOnlyStore&) = delete;

  int code() const { return code_; }

  // The first column of every row of `sql` as text; code() tells whether it went to its end.
  std::vector<std::string> Column(const char* sql) {
    std::vector<std::string> values;
    SqliteStatement statement(db_, sql);
    code_ = statement.code();
    while (code_ == SQLITE_OK && (code_ = statement.Step()) == SQLITE_ROW) {
      values.push_back(statement.Text(0));
      code_ = SQLITE_OK;
    }
    if (code_ == SQLITE_DONE) code_ = SQLITE_OK;
    return values;
  }

 private:
  sqlite3* db_ = nullptr;
  int code_ = SQLITE_OK;
};

// What the header says is wrong: a database that is neither empty nor a results store.
std::string DamageOfHeader(ReadOnlyStore& store) {
  const std::vector<std::string> header = store.Column(
      "SELECT (SELECT application_id FROM pragma_application_id) || ' ' || "
      "(SELECT count(*) FROM sqlite_schema)");
  if (store.code() != SQLITE_OK) {
    return IsDamageCode(store.code()) ? DamageOfCode(store.code()) : "";
  }
  if (header.size() != 1) return "";
  const std::string ours = std::to_string(kResultsStoreApplicationId) + " ";
  if (header[0] == "0 0" || header[0].rfind(ours, 0) == 0) return "";
  return "is a database of another kind";
}

// The first finding of SQLite's check that says what is wrong, as one line (the check heads
// its findings with "*** in database main ***" and may put several in one row).
std::string FirstFinding(const std::vector<std::string>& findings) {
  for (const std::string& finding : findings) {
    std::size_t start = 0;
    while (start < finding.size()) {
      const std::size_t end = std::min(finding.find('\n', start), finding.size());
      const std::string line = finding.substr(start, end - start);
      if (!line.empty() && !line.starts_with("***")) return line;
      start = end + 1;
    }
  }
  return "no finding given";
}

std::string DamageOfQuickCheck(ReadOnlyStore& store) {
  const std::vector<std::string> findings = store.Column("PRAGMA quick_check");
  if (store.code() != SQLITE_OK) {
    return IsDamageCode(store.code()) ? DamageOfCode(store.code()) : "";
  }
  if (findings.empty() || findings[0] == "ok") return "";
  return "is damaged (" + FirstFinding(findings) + ")";
}

// Moves `from` to `to` when it exists; false with `error` set when it cannot be moved.
bool MoveIfThere(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error) {
  std::error_code code;
  if (!std::filesystem::exists(from, code)) return true;
  std::filesystem::rename(from, to, code);
  if (code) error = from.string() + ": " + code.message();
  return !code;
}

}  // namespace

std::string StoreDamage(const std::string& path) {
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  if (code || size == 0) return "";
  ReadOnlyStore store(path);
  if (store.code() != SQLITE_OK) {
    return IsDamageCode(store.code()) ? DamageOfCode(store.code()) : "";
  }
  const std::string header = DamageOfHeader(store);
  if (!header.empty()) return header;
  return DamageOfQuickCheck(store);
}

// Whether neither the store nor its log files are at `aside`; true when it cannot be told (the
// move then says what is wrong).
bool IsFree(const std::string& aside) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code code;
    if (std::filesystem::exists(aside + suffix, code)) return false;
  }
  return true;
}

std::string SetAsidePath(const std::string& path, const std::string& date) {
  const std::filesystem::path original(path);
  const std::string stem = original.stem().string();
  const std::string extension = original.extension().string();
  for (int n = 1;; ++n) {
    const std::string name =
        stem + ".damaged-" + date + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    const std::string aside = (original.parent_path() / name).string();
    if (IsFree(aside)) return aside;
  }
}

SetAsideOutcome SetAsideDamagedStore(const std::string& path, const std::string& date) {
  SetAsideOutcome outcome;
  outcome.damage = StoreDamage(path);
  if (outcome.damage.empty()) return outcome;
  const std::string aside = SetAsidePath(path, date);
  // The log first: a new store must never find the old store's log beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!MoveIfThere(path + suffix, aside + suffix, outcome.move_error)) return outcome;
  }
  if (!MoveIfThere(path, aside, outcome.move_error)) {
    std::string ignored;
    for (const char* suffix : {"-wal", "-shm"}) MoveIfThere(aside + suffix, path + suffix, ignored);
    return outcome;
  }
  outcome.aside_path = aside;
  return outcome;
}

}  // namespace cz
