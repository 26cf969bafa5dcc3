#include "store/results_store.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/iso_date_time.h"
#include "run/run_message.h"

namespace cz {
namespace {

// Marks the file as a results store of this program, so that another program's database is
// never taken for one ("CZRS").
constexpr int kApplicationId = 0x435a5253;

constexpr const char* kCreateSchema = R"sql(
CREATE TABLE runs (
  digest TEXT NOT NULL,              -- SHA-256 of the file's bytes
  version TEXT NOT NULL,             -- program version that ran it
  path TEXT NOT NULL,                -- the file as it was given
  name TEXT NOT NULL,                -- its file name
  data_date TEXT,                    -- ISO 8601, yyyy-mm-ddThh:mm; NULL when not read
  data_date_days REAL,               -- days since 1899-12-30
  outcome TEXT NOT NULL,             -- ok, warning, impossible probe data, error
  message TEXT NOT NULL,             -- the error, or the warnings shown
  error TEXT NOT NULL,               -- the error alone
  warnings TEXT NOT NULL,            -- JSON array of {"title", "text"}, in order
  loaded INTEGER NOT NULL,           -- the file was read
  completed INTEGER NOT NULL,        -- the run went to its end
  zone_top_m REAL,
  zone_foot_m REAL,
  active_height_m REAL,
  coke_windows INTEGER,              -- -1 or 0: flat zone
  window_area_total_m2 REAL,
  reserve_zone_axis_m REAL,
  reserve_zone_wall_m REAL,
  flame_temp_degC REAL,
  hot_metal_t_per_day REAL,
  state_json TEXT NOT NULL,          -- the whole JSON document of the run
  stored_at TEXT NOT NULL,           -- UTC, ISO 8601
  PRIMARY KEY (digest, version)
) WITHOUT ROWID;
)sql";

constexpr const char* kRowColumns =
    "path, name, data_date_days, outcome, error, warnings, loaded, completed, zone_top_m, "
    "zone_foot_m, active_height_m, coke_windows, window_area_total_m2, reserve_zone_axis_m, "
    "reserve_zone_wall_m, flame_temp_degC, hot_metal_t_per_day";

// One prepared statement, finalised with the object.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int code() const { return code_; }
  sqlite3_stmt* get() const { return statement_; }

  void Bind(int index, const std::string& text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  // NaN has no REAL in SQLite: it is stored as NULL and read back as NaN.
  void Bind(int index, double value) {
    if (std::isnan(value)) {
      sqlite3_bind_null(statement_, index);
    } else {
      sqlite3_bind_double(statement_, index, value);
    }
  }
  void Bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
  void BindNull(int index) { sqlite3_bind_null(statement_, index); }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return code_ = sqlite3_step(statement_); }

  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }
  double Real(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
      return std::numeric_limits<double>::quiet_NaN();
    }
    return sqlite3_column_double(statement_, column);
  }
  int Integer(int column) const { return sqlite3_column_int(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_ = SQLITE_OK;
};

Outcome OutcomeOfName(const std::string& name) {
  for (const Outcome outcome :
       {Outcome::kOk, Outcome::kWarning, Outcome::kImpossibleProbeData, Outcome::kError}) {
    if (name == OutcomeName(outcome)) return outcome;
  }
  return Outcome::kError;
}

std::string WarningsJson(const std::vector<ShownWarning>& warnings) {
  nlohmann::json list = nlohmann::json::array();
  for (const ShownWarning& warning : warnings) {
    list.push_back({{"title", warning.title}, {"text", warning.text}});
  }
  return list.dump();
}

std::vector<ShownWarning> WarningsOfJson(const std::string& text) {
  std::vector<ShownWarning> warnings;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return warnings;
  for (const nlohmann::json& item : list) {
    if (item.is_object() && item.value("text", nlohmann::json()).is_string()) {
      warnings.push_back({item.value("title", ""), item.value("text", "")});
    }
  }
  return warnings;
}

// The run of a row selected with kRowColumns.
FileRun RunOfRow(const Statement& row) {
  FileRun run;
  run.path = row.Text(0);
  run.data_date = row.Real(2);
  run.outcome = OutcomeOfName(row.Text(3));
  run.error = row.Text(4);
  run.warnings = WarningsOfJson(row.Text(5));
  run.loaded = row.Integer(6) != 0;
  run.completed = row.Integer(7) != 0;
  HeadlineResults& h = run.headline;
  h.zone_top = row.Real(8);
  h.zone_foot = row.Real(9);
  h.active_height = row.Real(10);
  h.coke_window_count = row.Integer(11);
  h.window_area_total = row.Real(12);
  h.reserve_zone_axis = row.Real(13);
  h.reserve_zone_wall = row.Real(14);
  h.flame_temp = row.Real(15);
  h.hot_metal_per_day = row.Real(16);
  return run;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NowUtcIso() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// What an SQLite result code means for the person who chose the store.
std::string ProblemOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "is locked by another program";
    case SQLITE_FULL:
      return "is full (no room left on its disk)";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "is damaged or is not a database";
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "cannot be written (read-only)";
    case SQLITE_CANTOPEN:
      return "cannot be opened";
    default:
      return std::string("cannot be used (") + sqlite3_errstr(code) + ")";
  }
}

}  // namespace

ResultsStore::ResultsStore(std::string path, std::chrono::milliseconds busy_timeout)
    : path_(std::move(path)) {
  Open(busy_timeout);
}

ResultsStore::~ResultsStore() { sqlite3_close(db_); }

void ResultsStore::Fail(const std::string& doing, int code) {
  if (problem_.empty()) {
    problem_ = "results store " + path_ + ": " + ProblemOf(code) + " (while " + doing +
               "); going on without it, the store is left as it is";
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

void ResultsStore::Open(std::chrono::milliseconds busy_timeout) {
  const int code =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (code != SQLITE_OK) return Fail("opening it", code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busy_timeout.count()));
  CheckOrCreateSchema();
}

void ResultsStore::CheckOrCreateSchema() {
  // Reading the header finds a file that is no database at all, before anything is written.
  int application_id = 0;
  int version = 0;
  int objects = 0;
  {
    Statement header(db_,
                     "SELECT (SELECT application_id FROM pragma_application_id), "
                     "(SELECT user_version FROM pragma_user_version), "
                     "(SELECT count(*) FROM sqlite_schema)");
    if (header.code() != SQLITE_OK) return Fail("reading its header", header.code());
    if (header.Step() != SQLITE_ROW) return Fail("reading its header", header.code());
    application_id = header.Integer(0);
    version = header.Integer(1);
    objects = header.Integer(2);
  }
  if (application_id == 0 && version == 0 && objects == 0) {
    // A new, empty database: ours to lay out, in one transaction.
    char* error = nullptr;
    const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                               "PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kStoreSchemaVersion) +
                               "; COMMIT;";
    const int code = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (code != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return Fail("creating its table", code);
    }
  } else if (application_id != kApplicationId) {
    problem_ = "results store " + path_ +
               ": is a database of another kind, not a results store; going on without it, "
               "the file is left as it is";
    return Fail("", SQLITE_OK);
  } else if (version != kStoreSchemaVersion) {
    problem_ = "results store " + path_ + ": has schema version " + std::to_string(version) +
               ", but this program knows version " + std::to_string(kStoreSchemaVersion) +
               "; going on without it, the store is left as it is";
    return Fail("", SQLITE_OK);
  }
  // Write-ahead log: readers and one writer at a time from several programs at once.
  Statement wal(db_, "PRAGMA journal_mode = WAL");
  if (wal.code() != SQLITE_OK || wal.Step() != SQLITE_ROW) {
    return Fail("turning on its write-ahead log", wal.code());
  }
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

std::optional<FileRun> ResultsStore::Find(const RunKey& key) {
  if (!usable()) return std::nullopt;
  Statement select(
      db_, (std::string("SELECT ") + kRowColumns + " FROM runs WHERE digest = ?1 AND version = ?2")
               .c_str());
  if (select.code() != SQLITE_OK) return Fail("reading a run", select.code()), std::nullopt;
  select.Bind(1, key.digest);
  select.Bind(2, key.version);
  const int code = select.Step();
  if (code == SQLITE_ROW) return RunOfRow(select);
  if (code != SQLITE_DONE) Fail("reading a run", code);
  return std::nullopt;
}

std::map<std::string, FileRun> ResultsStore::FindAll(const std::string& version) {
  std::map<std::string, FileRun> runs;
  if (!usable()) return runs;
  Statement select(
      db_,
      (std::string("SELECT ") + kRowColumns + ", digest FROM runs WHERE version = ?1").c_str());
  if (select.code() != SQLITE_OK) return Fail("reading the runs", select.code()), runs;
  select.Bind(1, version);
  int code;
  while ((code = select.Step()) == SQLITE_ROW) runs.emplace(select.Text(17), RunOfRow(select));
  if (code != SQLITE_DONE) {
    Fail("reading the runs", code);
    runs.clear();
  }
  return runs;
}

std::string ResultsStore::Document(const RunKey& key) {
  if (!usable()) return "";
  Statement select(db_, "SELECT state_json FROM runs WHERE digest = ?1 AND version = ?2");
  if (select.code() != SQLITE_OK) return Fail("reading a run", select.code()), "";
  select.Bind(1, key.digest);
  select.Bind(2, key.version);
  const int code = select.Step();
  if (code == SQLITE_ROW) return select.Text(0);
  if (code != SQLITE_DONE) Fail("reading a run", code);
  return "";
}

bool ResultsStore::Save(const RunKey& key, const FileRun& run) {
  if (!usable()) return false;
  // BEGIN IMMEDIATE takes the write lock at once (waiting up to the busy timeout), so that a
  // second writer never fails half-way through.
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail("saving a run", code), false;
  {
    Statement insert(db_,
                     "INSERT INTO runs (digest, version, path, name, data_date, data_date_days, "
                     "outcome, message, error, warnings, loaded, completed, zone_top_m, "
                     "zone_foot_m, active_height_m, coke_windows, window_area_total_m2, "
                     "reserve_zone_axis_m, reserve_zone_wall_m, flame_temp_degC, "
                     "hot_metal_t_per_day, state_json, stored_at) VALUES (?1, ?2, ?3, ?4, ?5, "
                     "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
                     "?21, ?22, ?23) ON CONFLICT (digest, version) DO NOTHING");
    code = insert.code();
    if (code == SQLITE_OK) {
      insert.Bind(1, key.digest);
      insert.Bind(2, key.version);
      insert.Bind(3, run.path);
      insert.Bind(4, FileNameOf(run.path));
      std::string date = run.dated() ? FormatIsoDateTime(run.data_date) : "";
      if (date.size() > 10) date[10] = 'T';
      if (date.empty())
        insert.BindNull(5);
      else
        insert.Bind(5, date);
      if (run.loaded)
        insert.Bind(6, run.data_date);
      else
        insert.BindNull(6);
      insert.Bind(7, std::string(OutcomeName(run.outcome)));
      insert.Bind(8, RunMessage(run));
      insert.Bind(9, run.error);
      insert.Bind(10, WarningsJson(run.warnings));
      insert.Bind(11, run.loaded ? 1 : 0);
      insert.Bind(12, run.completed ? 1 : 0);
      if (run.completed) {
        const HeadlineResults& h = run.headline;
        insert.Bind(13, h.zone_top);
        insert.Bind(14, h.zone_foot);
        insert.Bind(15, h.active_height);
        insert.Bind(16, h.coke_window_count);
        insert.Bind(17, h.window_area_total);
        insert.Bind(18, h.reserve_zone_axis);
        insert.Bind(19, h.reserve_zone_wall);
        insert.Bind(20, h.flame_temp);
        insert.Bind(21, h.hot_metal_per_day);
      }
      insert.Bind(22, run.document);
      insert.Bind(23, NowUtcIso());
      if (insert.Step() == SQLITE_DONE)
        code = SQLITE_OK;
      else
        code = insert.code();
    }
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fail("saving a run", code), false;
  }
  return true;
}

long long ResultsStore::RunCount() {
  if (!usable()) return -1;
  Statement count(db_, "SELECT count(*) FROM runs");
  if (count.code() != SQLITE_OK || count.Step() != SQLITE_ROW) {
    return Fail("counting its runs", count.code()), -1;
  }
  return sqlite3_column_int64(count.get(), 0);
}

}  // namespace cz
