#pragma once
// The results store: an SQLite database with one row per run of a probe data file, keyed by the
// file's SHA-256 and the program version, holding the file's path and name, its data date,
// outcome and message, every summary figure and the whole JSON state of the run.
//
// A store that cannot be used (locked by another program for longer than the busy timeout,
// full, damaged, not a results store, or of a schema version this program does not know) is
// never changed: the store says what is wrong once, in problem(), and from then on finds
// nothing and saves nothing, so the caller goes on without it. A store that cannot be written
// (a read-only file, or one in a read-only folder) is read from and not written, and says so
// in problem(). Rows are only ever added; a key
// that is there already keeps its row. Two programs may share one store at once (write-ahead
// log, busy timeout).

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/number_format.h"
#include "run/file_run.h"
#include "store/run_brief.h"
#include "store/run_key.h"

struct sqlite3;

namespace cz {

// The schema version this program writes and reads (PRAGMA user_version): 3, the JSON
// documents compressed, the results texts kept and each run's brief (run_brief.h) in a table of
// its own. A store of version 1 (documents as text) or 2 (no briefs) is read as it is and, where
// it can be written, raised to 3; its runs gain their briefs as they are reopened.
inline constexpr int kStoreSchemaVersion = 3;

// How long a store waits for another program's write before it gives up as locked.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{5000};

// A run's JSON document as the store holds it: compressed, or as text in a store of schema 1.
struct StoredDocumentBytes {
  std::string bytes;
  bool compressed = false;
  std::string stored_at;           // when its row was stored (UTC, ISO 8601)
  std::optional<StoredText> text;  // the row's results text, when it has one
};

// The number format of a results text as the store keys it: its two separators.
std::string FormatKey(const NumberFormat& format);

// A brief to be added for a stored run that lacks one (or whose brief did not check), made from
// the document read as `document` gives it: kept only while the run's row is still that one.
struct BriefFill {
  RunKey key;
  StoredBrief brief;
  StoredDocumentBytes document;
};

// The results text of stored bytes (ResultsStore::ResultsTextsAsStored), as its lines; nothing
// when the bytes are damaged. Safe on any thread.
std::optional<std::vector<std::string>> ResultsTextOfBytes(std::string_view bytes);

// The document itself, as ResultsStore::Document gives it: empty when its compressed bytes are
// damaged or there is none. Safe on any thread.
std::string DocumentOfBytes(const StoredDocumentBytes& stored);

// What Save writes of a run beside its row's plain fields, made on any thread: the document
// compressed, the results text compressed with its number format (a completed run's, when a
// format is given), and the run's brief with that text (kept for a row that is new).
struct RunBytes {
  std::string document;
  std::optional<StoredText> text;
  std::optional<StoredBrief> brief;
};
RunBytes BytesToStore(const RunKey& key, const FileRun& run,
                      const std::optional<NumberFormat>& report_format = std::nullopt);

class ResultsStore {
 public:
  // Opens the store at `path`, creating it (and its schema) when the file does not exist or is
  // empty. Never throws: a store that cannot be used has its problem() set.
  explicit ResultsStore(std::string path,
                        std::chrono::milliseconds busy_timeout = kStoreBusyTimeout);
  ~ResultsStore();
  ResultsStore(const ResultsStore&) = delete;
  ResultsStore& operator=(const ResultsStore&) = delete;

  const std::string& path() const { return path_; }

  // Whether the store is in use (perhaps for reading only); false after any other problem.
  bool usable() const { return db_ != nullptr; }

  // Whether runs are read from it but not saved: the file or its folder cannot be written.
  bool read_only() const { return read_only_; }

  // What made the store unusable or read-only, as a sentence naming the store; empty while it
  // is in full use.
  const std::string& problem() const { return problem_; }

  // The run stored under the key, without its JSON document (path as it was stored).
  std::optional<FileRun> Find(const RunKey& key);

  // Every run stored for `version`, by digest, without their JSON documents: one query, for
  // opening a large archive at once.
  std::map<std::string, FileRun> FindAll(const std::string& version);

  // The same of the runs of `digests` alone: the pass goes over every row of the version, so
  // that a damage anywhere in them is found as FindAll finds it, before anything is written,
  // but only the rows of the digests are taken apart and kept.
  std::map<std::string, FileRun> FindAll(const std::string& version,
                                         const std::vector<std::string>& digests);

  // The JSON document of the stored run; empty when there is none.
  std::string Document(const RunKey& key);
  // The same as stored, to be decoded with DocumentOfBytes (on another thread); empty bytes
  // when there is none.
  StoredDocumentBytes DocumentAsStored(const RunKey& key);

  // Adds the run under the key in one transaction, unless the key is there already (then the
  // stored row stays as it is, but for a results text it lacks). Returns whether the store holds
  // the key afterwards. The caller saves whole runs only, never reads stopped after the check. With
  // `report_format`, a completed run's results text (written in that number format) is kept too,
  // also in a row that is there already without one.
  bool Save(const RunKey& key, const FileRun& run,
            const std::optional<NumberFormat>& report_format = std::nullopt);
  // The same with the bytes made beforehand by BytesToStore(key, run, report_format), so that
  // the compression (most of a save's time) runs on the thread that computed the run.
  bool Save(const RunKey& key, const FileRun& run, const RunBytes& bytes);

  // The results text of the stored run, when it was kept in this number format.
  std::optional<std::vector<std::string>> ResultsText(const RunKey& key,
                                                      const NumberFormat& format);
  // The same of each key as stored, to be decoded with ResultsTextOfBytes (on other threads):
  // nothing for a key without a text in this number format.
  std::vector<std::optional<std::string>> ResultsTextsAsStored(const std::vector<RunKey>& keys,
                                                               const NumberFormat& format);

  // The brief of each key as stored, to be read with ReadBrief (on other threads): nothing for
  // a key without one (a run stored before briefs were kept, or a store that cannot be raised).
  std::vector<std::optional<StoredBrief>> Briefs(const std::vector<RunKey>& keys);
  // The same handed over as each is read, so that reading them may go on meanwhile:
  // `take(i, brief)` with i the first place of the brief's key in `keys` (a key listed again
  // has the brief of its first place). False when the store could not be read: then every
  // brief handed over is to be forgotten.
  bool ReadBriefs(const std::vector<RunKey>& keys,
                  const std::function<void(std::size_t, StoredBrief&&)>& take);

  // Adds the briefs in one transaction, each replacing the run's brief, where the run's row is
  // still the one whose document it was made from. Nothing when the store cannot be written.
  void FillBriefs(const std::vector<BriefFill>& fills);

  // Removes the run stored under the key (a row that cannot be trusted), so that a new run
  // takes its place. Returns whether the store is still usable.
  bool Forget(const RunKey& key);

  // What a prune removed.
  struct PruneReport {
    long long runs_removed = 0;
    long long bytes_before = 0;  // the store's file and its write-ahead log
    long long bytes_after = 0;
  };

  // Removes the runs of every program version but `kept_version` and gives the room back to
  // the disk (VACUUM). Nothing when the store cannot be written; then problem() says why.
  std::optional<PruneReport> Prune(const std::string& kept_version);

  // Number of rows; -1 when unusable.
  long long RunCount();

 private:
  struct Header {
    int application_id = 0;
    int version = 0;  // user_version
    int objects = 0;  // tables and indexes
    bool IsEmpty() const { return application_id == 0 && version == 0 && objects == 0; }
  };

  // FindAll's pass, keeping the runs of `wanted` (every run when none).
  std::map<std::string, FileRun> FindInPass(const std::string& version,
                                            const std::unordered_set<std::string>* wanted);
  void Open(std::chrono::milliseconds busy_timeout);
  static bool CannotBeWritten(const std::string& path);
  // The header; nothing when it cannot be read, and then, with `fail`, the store is closed
  // with the problem.
  std::optional<Header> ReadHeader(bool fail = true);
  void ReopenAsImmutable();
  bool IsOurs(const Header& header);
  void CheckReadOnlySchema();
  void CheckOrCreateSchema();
  void TurnOnWriteAheadLog();
  long long BytesOnDisk() const;
  // Raises a store of schema 1 or 2 to this program's; false when the store is closed for it.
  bool Upgrade(int from_version);
  // Keeps the brief of a run just added, with its results text, or (none) removes that of a row
  // that gained a text (within Save's transaction); an SQLite result code.
  int SaveBrief(const RunKey& key, const std::optional<StoredBrief>& brief);
  // Records the problem of the last SQLite call, `doing` saying what the store was doing, and
  // closes the store.
  void Fail(const std::string& doing, int code);

  std::string path_;
  sqlite3* db_ = nullptr;
  bool read_only_ = false;
  bool has_briefs_ = false;  // the store has its table of briefs
  std::chrono::milliseconds busy_timeout_{0};
  std::string problem_;
};

}  // namespace cz
