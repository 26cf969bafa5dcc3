#include "store/results_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/iso_date_time.h"
#include "run/run_message.h"
#include "store/document_compression.h"
#include "store/sqlite_statement.h"

namespace cz {
namespace {

// Marks the file as a results store of this program, so that another program's database is
// never taken for one ("CZRS").
constexpr int kApplicationId = 0x435a5253;

// The schema versions whose rows this program also reads: documents stored as text (1), and
// compressed documents without briefs (2).
constexpr int kTextDocumentSchemaVersion = 1;
constexpr int kNoBriefSchemaVersion = 2;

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
  state_json BLOB NOT NULL,          -- the whole JSON document of the run, compressed
                                     -- (document_compression.h); text in rows of schema 1
  stored_at TEXT NOT NULL,           -- UTC, ISO 8601
  results_text BLOB,                 -- the results text, compressed; NULL when not kept
  results_format TEXT,               -- its decimal and thousands separators
  PRIMARY KEY (digest, version)
) WITHOUT ROWID;
)sql";

// The briefs beside the runs (run_brief.h), a few kilobytes each: in a table of their own, where a
// reopen reaches them without passing over the documents, and with rowids, so that a brief lies
// whole in its table's page.
constexpr const char* kCreateBriefTable = R"sql(
CREATE TABLE run_briefs (
  digest TEXT NOT NULL,              -- the run's key, as in runs
  version TEXT NOT NULL,
  brief BLOB NOT NULL,               -- the document's diagnosis entry, MessagePack, compressed
  results_text BLOB,                 -- a copy of the row's results text; NULL when it has none
  results_format TEXT,               -- its decimal and thousands separators
  brief_sha256 TEXT NOT NULL,        -- SHA-256 over the key and the bytes above
  PRIMARY KEY (digest, version)
);
)sql";

constexpr const char* kRowColumns =
    "path, name, data_date_days, outcome, error, warnings, loaded, completed, zone_top_m, "
    "zone_foot_m, active_height_m, coke_windows, window_area_total_m2, reserve_zone_axis_m, "
    "reserve_zone_wall_m, flame_temp_degC, hot_metal_t_per_day";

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

// The run of a row selected with kRowColumns; `warning_lists`, when given, holds the warning
// lists read so far by their JSON text.
FileRun RunOfRow(
    const SqliteStatement& row,
    std::unordered_map<std::string, std::vector<ShownWarning>>* warning_lists = nullptr) {
  FileRun run;
  run.path = row.Text(0);
  run.data_date = row.Real(2);
  run.outcome = OutcomeOfName(row.Text(3));
  run.error = row.Text(4);
  if (warning_lists == nullptr) {
    run.warnings = WarningsOfJson(row.Text(5));
  } else {
    std::string text = row.Text(5);
    auto found = warning_lists->find(text);
    if (found == warning_lists->end()) {
      std::vector<ShownWarning> warnings = WarningsOfJson(text);
      found = warning_lists->emplace(std::move(text), std::move(warnings)).first;
    }
    run.warnings = found->second;
  }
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

// The document of the first column of a row as stored: compressed, or as text in a store of
// schema 1.
// A results text of a row as stored, from its two columns from `column` on.
std::optional<StoredText> TextOfColumns(const SqliteStatement& row, int column) {
  if (!row.IsBlob(column)) return std::nullopt;
  return StoredText{std::string(row.Blob(column)), row.Text(column + 1)};
}

// The document of a row selected as state_json, stored_at, results_text, results_format.
StoredDocumentBytes DocumentOfColumns(const SqliteStatement& row) {
  StoredDocumentBytes stored;
  stored.compressed = row.IsBlob(0);
  stored.bytes = stored.compressed ? std::string(row.Blob(0)) : row.Text(0);
  stored.stored_at = row.Text(1);
  stored.text = TextOfColumns(row, 2);
  return stored;
}

// The results text as stored: its lines, each ended by a line feed.
std::string ResultsTextOf(const std::vector<std::string>& report) {
  std::string text;
  for (const std::string& line : report) text += line + "\n";
  return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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

bool IsDamage(int code) {
  return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Binds a brief as parameters 3 to 6: its bytes, its check, its results text and format.
void BindBrief(SqliteStatement& insert, const StoredBrief& brief) {
  insert.BindBlob(3, brief.bytes);
  insert.Bind(4, brief.check);
  if (brief.text) {
    insert.BindBlob(5, brief.text->bytes);
    insert.Bind(6, brief.text->format);
  } else {
    insert.BindNull(5);
    insert.BindNull(6);
  }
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

std::string FormatKey(const NumberFormat& format) {
  return {format.decimal_separator, format.thousands_separator};
}

ResultsStore::ResultsStore(std::string path, std::chrono::milliseconds busy_timeout)
    : path_(std::move(path)) {
  Open(busy_timeout);
}

ResultsStore::~ResultsStore() { sqlite3_close_v2(db_); }

void ResultsStore::Fail(const std::string& doing, int code) {
  if (problem_.empty()) {
    problem_ = "results store " + path_ + ": " + ProblemOf(code) + " (while " + doing +
               "); going on without it, the store is left as it is";
  }
  // A statement of the failing read may still be open: the connection then closes when it is
  // finalized, instead of staying open for good (as sqlite3_close would leave it).
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void ResultsStore::Open(std::chrono::milliseconds busy_timeout) {
  busy_timeout_ = busy_timeout;
  read_only_ = CannotBeWritten(path_);
  const int flags = read_only_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (code != SQLITE_OK) return Fail("opening it", code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busy_timeout.count()));
  if (read_only_) return CheckReadOnlySchema();
  CheckOrCreateSchema();
}

// The store as an SQLite URI that reads the file as it stands, without the shared-memory file
// a write-ahead log needs (which a read-only folder cannot hold).
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// In a read-only folder no other program can be writing the store through a write-ahead log
// when there is no log file beside it: the file alone is the whole store, read as it stands.
void ResultsStore::ReopenAsImmutable() {
  struct stat status {};
  if (::access(FolderOf(path_).c_str(), W_OK) == 0 ||
      ::stat((path_ + "-wal").c_str(), &status) == 0) {
    return;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  const int code =
      sqlite3_open_v2(ImmutableUri(path_).c_str(), &db_,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (code == SQLITE_OK) sqlite3_extended_result_codes(db_, 1);
}

bool ResultsStore::CannotBeWritten(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;  // to be created
  return ::access(path.c_str(), W_OK) != 0 || ::access(FolderOf(path).c_str(), W_OK) != 0;
}

// The header, read once: application id, schema version and number of schema objects.
std::optional<ResultsStore::Header> ResultsStore::ReadHeader(bool fail) {
  std::optional<Header> result;
  {
    SqliteStatement header(db_,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), "
                           "(SELECT count(*) FROM sqlite_schema)");
    if (header.code() == SQLITE_OK && header.Step() == SQLITE_ROW) {
      result = Header{header.Integer(0), header.Integer(1), header.Integer(2)};
    } else if (fail) {
      const int code = header.code();
      return Fail("reading its header", code), std::nullopt;
    }
  }
  return result;
}

// Whether the header is that of a results store of this schema; sets the problem otherwise.
bool ResultsStore::IsOurs(const Header& header) {
  if (header.application_id != kApplicationId) {
    problem_ = "results store " + path_ +
               ": is a database of another kind, not a results store; going on without it, "
               "the file is left as it is";
    Fail("", SQLITE_OK);
    return false;
  }
  if (header.version < kTextDocumentSchemaVersion || header.version > kStoreSchemaVersion) {
    problem_ = "results store " + path_ + ": has schema version " + std::to_string(header.version) +
               ", but this program knows versions " + std::to_string(kTextDocumentSchemaVersion) +
               " to " + std::to_string(kStoreSchemaVersion) +
               "; going on without it, the store is left as it is";
    Fail("", SQLITE_OK);
    return false;
  }
  has_briefs_ = header.version == kStoreSchemaVersion;
  return true;
}

void ResultsStore::CheckReadOnlySchema() {
  std::optional<Header> header = ReadHeader(false);
  if (!header) {
    // Read again, as the file alone where that is safe; a second failure closes the store.
    ReopenAsImmutable();
    header = ReadHeader();
  }
  if (!header || !IsOurs(*header)) return;
  problem_ = "results store " + path_ +
             ": cannot be written (read-only); the runs it holds are used, new runs are not "
             "stored";
}

void ResultsStore::CheckOrCreateSchema() {
  // Reading the header finds a file that is no database at all, before anything is written.
  std::optional<Header> header = ReadHeader();
  if (!header) return;
  if (header->IsEmpty()) {
    // A new, empty database, ours to lay out, under the write lock; the header is read again
    // once the lock is held, since another program may have laid it out in the meantime.
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail("creating its table", code);
    header = ReadHeader();
    if (!header) return;  // closed, and with it the transaction
    if (header->IsEmpty()) {
      const std::string create = std::string(kCreateSchema) + kCreateBriefTable +
                                 "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kStoreSchemaVersion) +
                                 ";";
      code = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
      header = Header{kApplicationId, kStoreSchemaVersion, 1};
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return Fail("creating its table", code);
    }
  }
  if (!IsOurs(*header)) return;
  if (header->version != kStoreSchemaVersion && !Upgrade(header->version)) return;
  TurnOnWriteAheadLog();
}

bool ResultsStore::Upgrade(int from_version) {
  // Its rows stay as they are: text documents are read as text, and a run without a brief is
  // read from its document (and given its brief then). New rows are compressed and briefed,
  // which a program that knows the older schema only would not read or keep up, so the store
  // says this program's schema from now on. A store of schema 2 that cannot be raised now
  // (locked by another program, full) is used as it is, without briefs, as the program before
  // them used it; one of schema 1 cannot take compressed rows and is not used.
  const auto cannot_raise = [&](int code) {
    if (from_version == kTextDocumentSchemaVersion || IsDamage(code)) {
      return Fail("raising its schema version", code), false;
    }
    return true;
  };
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return cannot_raise(code);
  // Another program may have raised it in the meantime.
  const std::optional<Header> header = ReadHeader();
  if (!header) return false;  // closed, and with it the transaction
  std::string upgrade;
  if (header->version == kTextDocumentSchemaVersion) {
    upgrade +=
        "ALTER TABLE runs ADD COLUMN results_text BLOB; ALTER TABLE runs ADD COLUMN "
        "results_format TEXT;";
  }
  if (header->version <= kNoBriefSchemaVersion) {
    upgrade += std::string(kCreateBriefTable) +
               "PRAGMA user_version = " + std::to_string(kStoreSchemaVersion);
  }
  code = sqlite3_exec(db_, upgrade.c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return cannot_raise(code);
  }
  has_briefs_ = true;
  return true;
}

void ResultsStore::TurnOnWriteAheadLog() {
  // Write-ahead log: readers and one writer at a time from several programs at once. The
  // switch of a new store needs it to itself for a moment, and SQLite does not wait for that:
  // another program opening the same new store is waited for here, up to the busy timeout.
  const auto give_up = std::chrono::steady_clock::now() + busy_timeout_;
  for (;;) {
    SqliteStatement wal(db_, "PRAGMA journal_mode = WAL");
    const int code = wal.code() == SQLITE_OK ? wal.Step() : wal.code();
    if (code == SQLITE_ROW) break;
    if ((code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= give_up) {
      return Fail("turning on its write-ahead log", code);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

std::optional<FileRun> ResultsStore::Find(const RunKey& key) {
  if (!usable()) return std::nullopt;
  SqliteStatement select(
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
  return FindInPass(version, nullptr);
}

std::map<std::string, FileRun> ResultsStore::FindAll(const std::string& version,
                                                     const std::vector<std::string>& digests) {
  const std::unordered_set<std::string> wanted(digests.begin(), digests.end());
  return FindInPass(version, &wanted);
}

std::map<std::string, FileRun> ResultsStore::FindInPass(
    const std::string& version, const std::unordered_set<std::string>* wanted) {
  std::map<std::string, FileRun> runs;
  if (!usable()) return runs;
  SqliteStatement select(
      db_,
      (std::string("SELECT ") + kRowColumns + ", digest FROM runs WHERE version = ?1").c_str());
  if (select.code() != SQLITE_OK) return Fail("reading the runs", select.code()), runs;
  select.Bind(1, version);
  int code;
  // The runs of an archive share a few warning lists: each list is read from its JSON once.
  std::unordered_map<std::string, std::vector<ShownWarning>> warning_lists;
  while ((code = select.Step()) == SQLITE_ROW) {
    std::string digest = select.Text(17);
    if (wanted != nullptr && !wanted->contains(digest)) continue;
    runs.emplace(std::move(digest), RunOfRow(select, &warning_lists));
  }
  if (code != SQLITE_DONE) {
    Fail("reading the runs", code);
    runs.clear();
  }
  return runs;
}

std::string DocumentOfBytes(const StoredDocumentBytes& stored) {
  if (!stored.compressed) return stored.bytes;
  return UncompressDocument(stored.bytes).value_or("");
}

std::string ResultsStore::Document(const RunKey& key) {
  return DocumentOfBytes(DocumentAsStored(key));
}

StoredDocumentBytes ResultsStore::DocumentAsStored(const RunKey& key) {
  if (!usable()) return {};
  SqliteStatement select(db_,
                         "SELECT state_json, stored_at, results_text, results_format FROM runs "
                         "WHERE digest = ?1 AND version = ?2");
  if (select.code() != SQLITE_OK)
    return Fail("reading a run", select.code()), StoredDocumentBytes{};
  select.Bind(1, key.digest);
  select.Bind(2, key.version);
  const int code = select.Step();
  if (code == SQLITE_ROW) return DocumentOfColumns(select);
  if (code != SQLITE_DONE) Fail("reading a run", code);
  return {};
}

RunBytes BytesToStore(const RunKey& key, const FileRun& run,
                      const std::optional<NumberFormat>& report_format) {
  RunBytes bytes;
  bytes.document = CompressDocument(run.document);
  if (report_format && run.completed && !run.report.empty()) {
    bytes.text = StoredText{CompressDocument(ResultsTextOf(run.report)), FormatKey(*report_format)};
  }
  bytes.brief = BriefOfRun(key, run, bytes.text);
  return bytes;
}

bool ResultsStore::Save(const RunKey& key, const FileRun& run,
                        const std::optional<NumberFormat>& report_format) {
  if (!usable() || read_only_) return false;
  return Save(key, run, BytesToStore(key, run, report_format));
}

bool ResultsStore::Save(const RunKey& key, const FileRun& run, const RunBytes& bytes) {
  if (!usable() || read_only_) return false;
  // BEGIN IMMEDIATE takes the write lock at once (waiting up to the busy timeout), so that a
  // second writer never fails half-way through.
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail("saving a run", code), false;
  // A row that is there keeps its document, and with it its brief.
  const bool new_row = !Find(key).has_value();
  if (!usable()) return false;  // closed, and with it the transaction
  const std::optional<StoredText>& text = bytes.text;
  {
    SqliteStatement insert(
        db_,
        "INSERT INTO runs (digest, version, path, name, data_date, data_date_days, "
        "outcome, message, error, warnings, loaded, completed, zone_top_m, "
        "zone_foot_m, active_height_m, coke_windows, window_area_total_m2, "
        "reserve_zone_axis_m, reserve_zone_wall_m, flame_temp_degC, "
        "hot_metal_t_per_day, state_json, stored_at, results_text, results_format) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25) "
        // A row that is there stays; it only gains the results text it lacks.
        "ON CONFLICT (digest, version) DO UPDATE SET results_text = "
        "excluded.results_text, results_format = excluded.results_format WHERE "
        "runs.results_text IS NULL AND excluded.results_text IS NOT NULL");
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
      insert.BindBlob(22, bytes.document);
      insert.Bind(23, NowUtcIso());
      if (text) {
        insert.BindBlob(24, text->bytes);
        insert.Bind(25, text->format);
      }
      if (insert.Step() == SQLITE_DONE)
        code = SQLITE_OK;
      else
        code = insert.code();
    }
  }
  // A row that gained its results text now has a brief without it: the next reopen makes it
  // anew from the row.
  if (code == SQLITE_OK && (new_row || sqlite3_changes(db_) > 0)) {
    code = SaveBrief(key, new_row ? bytes.brief : std::nullopt);
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fail("saving a run", code), false;
  }
  return true;
}

int ResultsStore::SaveBrief(const RunKey& key, const std::optional<StoredBrief>& brief) {
  if (!has_briefs_) return SQLITE_OK;
  // A brief left by a row forgotten since is replaced; a run without a document has none.
  SqliteStatement insert(db_, brief ? "INSERT OR REPLACE INTO run_briefs (digest, version, "
                                      "brief, brief_sha256, results_text, results_format) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                                    : "DELETE FROM run_briefs WHERE digest = ?1 AND version = ?2");
  if (insert.code() != SQLITE_OK) return insert.code();
  insert.Bind(1, key.digest);
  insert.Bind(2, key.version);
  if (brief) BindBrief(insert, *brief);
  return insert.Step() == SQLITE_DONE ? SQLITE_OK : insert.code();
}

std::optional<std::vector<std::string>> ResultsTextOfBytes(std::string_view bytes) {
  const std::optional<std::string> text = UncompressDocument(bytes);
  if (!text) return std::nullopt;
  return LinesOf(*text);
}

std::optional<std::vector<std::string>> ResultsStore::ResultsText(const RunKey& key,
                                                                  const NumberFormat& format) {
  const std::optional<std::string> bytes = ResultsTextsAsStored({key}, format).front();
  if (!bytes) return std::nullopt;
  return ResultsTextOfBytes(*bytes);
}

std::vector<std::optional<std::string>> ResultsStore::ResultsTextsAsStored(
    const std::vector<RunKey>& keys, const NumberFormat& format) {
  std::vector<std::optional<std::string>> texts(keys.size());
  if (!usable()) return texts;
  // One statement for them all, its parameters bound anew for each key.
  SqliteStatement select(db_,
                         "SELECT results_text FROM runs WHERE digest = ?1 AND version = ?2 AND "
                         "results_format = ?3");
  if (select.code() != SQLITE_OK) return Fail("reading a run", select.code()), texts;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    select.Reset();
    select.Bind(1, keys[i].digest);
    select.Bind(2, keys[i].version);
    select.Bind(3, FormatKey(format));
    const int code = select.Step();
    if (code == SQLITE_ROW) {
      if (select.IsBlob(0)) texts[i] = std::string(select.Blob(0));
    } else if (code != SQLITE_DONE) {
      Fail("reading a run", code);
      return std::vector<std::optional<std::string>>(keys.size());
    }
  }
  return texts;
}

std::vector<std::optional<StoredBrief>> ResultsStore::Briefs(const std::vector<RunKey>& keys) {
  std::vector<std::optional<StoredBrief>> briefs(keys.size());
  const bool read =
      ReadBriefs(keys, [&](std::size_t i, StoredBrief&& brief) { briefs[i] = std::move(brief); });
  if (!read) return std::vector<std::optional<StoredBrief>>(keys.size());
  // A digest listed again has the brief of its first place.
  std::unordered_map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto [place, added] = first.emplace(keys[i].digest + '\n' + keys[i].version, i);
    if (!added && !briefs[i]) briefs[i] = briefs[place->second];
  }
  return briefs;
}

bool ResultsStore::ReadBriefs(const std::vector<RunKey>& keys,
                              const std::function<void(std::size_t, StoredBrief&&)>& take) {
  if (!usable()) return false;
  if (!has_briefs_) return true;
  // Many keys of one version (an archive reopened) are read in one pass over the table, in its
  // order; a few are looked up.
  constexpr std::size_t kPassFrom = 64;
  const bool one_version = std::all_of(keys.begin(), keys.end(), [&](const RunKey& key) {
    return key.version == keys.front().version;
  });
  const bool pass = keys.size() >= kPassFrom && one_version;
  SqliteStatement select(db_, pass ? "SELECT brief, brief_sha256, digest, results_text, "
                                     "results_format FROM run_briefs WHERE version = ?2"
                                   : "SELECT brief, brief_sha256, digest, results_text, "
                                     "results_format FROM run_briefs WHERE digest = ?1 AND "
                                     "version = ?2");
  if (select.code() != SQLITE_OK) return Fail("reading a run", select.code()), false;
  std::unordered_map<std::string, std::size_t> wanted;  // digest: its first place in `keys`
  if (pass) {
    for (std::size_t i = keys.size(); i-- > 0;) wanted[keys[i].digest] = i;
  }
  const auto read = [&](std::size_t i) {
    take(i, StoredBrief{std::string(select.Blob(0)), TextOfColumns(select, 3), select.Text(1)});
  };
  int code = SQLITE_DONE;
  if (pass) {
    select.Bind(2, keys.front().version);
    while ((code = select.Step()) == SQLITE_ROW) {
      const auto found = wanted.find(select.Text(2));
      if (found != wanted.end()) read(found->second);
    }
  } else {
    // Each key looked up once, at its first place.
    std::unordered_map<std::string, std::size_t> looked_up;
    for (std::size_t i = 0; i < keys.size() && code == SQLITE_DONE; ++i) {
      if (!looked_up.emplace(keys[i].digest + '\n' + keys[i].version, i).second) continue;
      select.Reset();
      select.Bind(1, keys[i].digest);
      select.Bind(2, keys[i].version);
      code = select.Step();
      if (code == SQLITE_ROW) {
        read(i);
        code = SQLITE_DONE;
      }
    }
  }
  if (code != SQLITE_DONE) {
    Fail("reading a run", code);
    return false;
  }
  return true;
}

void ResultsStore::FillBriefs(const std::vector<BriefFill>& fills) {
  if (fills.empty() || !usable() || read_only_ || !has_briefs_) return;
  // The briefs only spare later reopens some reading: a store that is locked or full now goes
  // on without them, at once and with nothing said; the next reopen tries again.
  sqlite3_busy_timeout(db_, 0);
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, static_cast<int>(busy_timeout_.count()));
  if (code != SQLITE_OK) return;
  {
    // Only while the row is the one the document was read from: stored at the same time, with
    // a document of the same length.
    SqliteStatement insert(
        db_,
        "INSERT OR REPLACE INTO run_briefs (digest, version, brief, brief_sha256, results_text, "
        "results_format) SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE EXISTS (SELECT 1 FROM runs WHERE "
        "digest = ?1 AND version = ?2 AND stored_at = ?7 AND length(CAST(state_json AS BLOB)) = "
        "?8 AND results_text IS ?5)");
    code = insert.code();
    for (std::size_t i = 0; code == SQLITE_OK && i < fills.size(); ++i) {
      const BriefFill& fill = fills[i];
      insert.Reset();
      insert.Bind(1, fill.key.digest);
      insert.Bind(2, fill.key.version);
      BindBrief(insert, fill.brief);
      insert.Bind(7, fill.document.stored_at);
      sqlite3_bind_int64(insert.get(), 8, static_cast<sqlite3_int64>(fill.document.bytes.size()));
      code = insert.Step() == SQLITE_DONE ? SQLITE_OK : insert.code();
    }
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // A store found damaged on the way says so as any read would.
  if (IsDamage(code)) Fail("saving a run", code);
}

bool ResultsStore::Forget(const RunKey& key) {
  if (!usable() || read_only_) return usable();
  // The brief first: a row is never left with the brief of a document it no longer has.
  for (const char* table : {"run_briefs", "runs"}) {
    if (!has_briefs_ && std::string_view(table) == "run_briefs") continue;
    SqliteStatement remove(
        db_, (std::string("DELETE FROM ") + table + " WHERE digest = ?1 AND version = ?2").c_str());
    if (remove.code() != SQLITE_OK) return Fail("removing a damaged run", remove.code()), false;
    remove.Bind(1, key.digest);
    remove.Bind(2, key.version);
    if (remove.Step() != SQLITE_DONE) return Fail("removing a damaged run", remove.code()), false;
  }
  return true;
}

long long ResultsStore::BytesOnDisk() const {
  long long bytes = 0;
  for (const std::string& file : {path_, path_ + "-wal"}) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) bytes += status.st_size;
  }
  return bytes;
}

std::optional<ResultsStore::PruneReport> ResultsStore::Prune(const std::string& kept_version) {
  if (!usable() || read_only_) return std::nullopt;
  PruneReport report;
  report.bytes_before = BytesOnDisk();
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail("removing the runs of other versions", code), std::nullopt;
  if (has_briefs_) {
    SqliteStatement remove(db_, "DELETE FROM run_briefs WHERE version <> ?1");
    code = remove.code();
    if (code == SQLITE_OK) {
      remove.Bind(1, kept_version);
      code = remove.Step() == SQLITE_DONE ? SQLITE_OK : remove.code();
    }
  }
  if (code == SQLITE_OK) {
    SqliteStatement remove(db_, "DELETE FROM runs WHERE version <> ?1");
    code = remove.code();
    if (code == SQLITE_OK) {
      remove.Bind(1, kept_version);
      code = remove.Step() == SQLITE_DONE ? SQLITE_OK : remove.code();
    }
  }
  report.runs_removed = sqlite3_changes64(db_);
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Fail("removing the runs of other versions", code), std::nullopt;
  }
  // The file shrinks by the room the rows took, and the log is emptied into it.
  code = sqlite3_exec(db_, "VACUUM; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail("giving its free room back (vacuum)", code), std::nullopt;
  report.bytes_after = BytesOnDisk();
  return report;
}

long long ResultsStore::RunCount() {
  if (!usable()) return -1;
  SqliteStatement count(db_, "SELECT count(*) FROM runs");
  if (count.code() != SQLITE_OK || count.Step() != SQLITE_ROW) {
    return Fail("counting its runs", count.code()), -1;
  }
  return sqlite3_column_int64(count.get(), 0);
}

}  // namespace cz
