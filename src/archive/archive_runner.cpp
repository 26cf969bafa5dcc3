#include "archive/archive_runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "archive/parallel_runner.h"
#include "archive/stored_run_reading.h"
#include "store/results_store.h"

namespace cz {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochInDays = 25569.0;  // 1970-01-01 counted from 1899-12-30

// The modification time of a file as a local date-time in days, or 0 when there is none.
double FileTimeInDays(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  std::tm local{};
  const std::time_t seconds = status.st_mtime;
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  const double local_seconds = static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff);
  return kUnixEpochInDays + local_seconds / kSecondsPerDay;
}

FileRunSettings ArchiveFileSettings(bool keep_document) {
  FileRunSettings settings;
  settings.keep_document = keep_document;  // the store keeps the whole state
  settings.keep_digest = true;             // the row's key: the bytes the run read
  return settings;
}

// The key of a computed run: that of the bytes it read, which may differ from the bytes the
// file held when it was listed; empty when the file was not read whole.
RunKey KeyOfComputedRun(const FileRun& run) {
  return run.digest.empty() ? RunKey{} : RunKey{run.digest, CZ_VERSION};
}

}  // namespace

void DateRow(ArchiveRow& row) {
  row.dated_by_file_time = !row.run.loaded;
  row.date = row.run.loaded ? row.run.data_date : FileTimeInDays(row.run.path);
}

ArchiveRunReport RunArchiveFiles(const std::vector<std::string>& paths,
                                 const ArchiveRunSettings& settings,
                                 const std::function<void(ArchiveRow&&)>& deliver) {
  ArchiveRunReport report;
  ResultsStore* store =
      settings.store != nullptr && settings.store->usable() ? settings.store : nullptr;
  const auto note_store_problem = [&] {
    if (store != nullptr && !store->usable()) {
      report.store_problem = store->problem();
      store = nullptr;
    }
  };
  // A store that cannot be used, or is read from only, says so once.
  if (settings.store != nullptr) report.store_problem = settings.store->problem();

  // The rows the store holds of the files, at once; the rest are to run. The files' digests
  // are taken on the workers.
  std::vector<std::optional<RunKey>> keys(paths.size());
  std::map<std::string, FileRun> stored;
  if (store != nullptr) {
    RunInInputOrder<std::optional<RunKey>>(
        paths.size(), settings.workers, [&](std::size_t i) { return RunKeyOfFile(paths[i]); },
        [&](std::size_t i, std::optional<RunKey>&& key) { keys[i] = std::move(key); });
    std::vector<std::string> digests;
    for (const std::optional<RunKey>& key : keys) {
      if (key) digests.push_back(key->digest);
    }
    stored = store->FindAll(CZ_VERSION, digests);
  }
  note_store_problem();

  std::size_t done = 0;
  const auto step = [&] {
    ++done;
    if (settings.progress) settings.progress(done, paths.size());
  };
  std::vector<std::string> to_run;
  std::vector<std::pair<std::size_t, const FileRun*>> listed;  // file and its stored run
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const auto found = keys[i] ? stored.find(keys[i]->digest) : stored.end();
    if (found == stored.end()) {
      to_run.push_back(paths[i]);
    } else {
      listed.emplace_back(i, &found->second);
    }
  }
  // The shape class and the verdicts of a stored run are in its brief (or else its document):
  // those of a block read from the store here, taken apart on the workers.
  constexpr std::size_t kBlock = 1024;
  for (std::size_t start = 0; start < listed.size(); start += kBlock) {
    const std::size_t count = std::min(kBlock, listed.size() - start);
    std::vector<RunKey> completed;  // the keys of the block's completed runs
    for (std::size_t k = 0; k < count; ++k) {
      const auto [i, run] = listed[start + k];
      if (run->completed) completed.push_back(*keys[i]);
    }
    std::vector<DocumentDiagnosis> read = ReadStoredDiagnoses(*store, completed, settings.workers);
    std::size_t next = 0;  // in `read`
    for (std::size_t k = 0; k < count; ++k) {
      const auto [i, run] = listed[start + k];
      ArchiveRow row{*run, *keys[i], 0, false, true};
      row.run.path = paths[i];
      if (run->completed) row.run.diagnosis = std::move(read[next++].diagnosis);
      DateRow(row);
      ++report.from_store;
      deliver(std::move(row));
      step();
    }
  }
  note_store_problem();

  const auto cancelled = [&] { return settings.cancel != nullptr && settings.cancel->load(); };
  const bool keep_document = store != nullptr && !store->read_only();
  // A run computed on a worker, with what the store keeps of it made there too: the
  // compression is most of a save's time, and the saves follow one another on this thread.
  struct Computed {
    FileRun run;
    RunKey key;
    std::optional<RunBytes> bytes;  // for a store that is written
  };
  RunInInputOrder<std::optional<Computed>>(
      to_run.size(), settings.workers,
      [&](std::size_t i) -> std::optional<Computed> {
        if (cancelled()) return std::nullopt;
        if (settings.before_reading) settings.before_reading(to_run[i]);
        Computed computed{RunProbeFile(to_run[i], ArchiveFileSettings(keep_document)), {}, {}};
        computed.key = KeyOfComputedRun(computed.run);
        if (keep_document && !computed.key.digest.empty()) {
          computed.bytes = BytesToStore(computed.key, computed.run);
        }
        computed.run.document.clear();
        return computed;
      },
      [&](std::size_t, std::optional<Computed>&& computed) {
        if (!computed) {
          ++report.cancelled;
          return;
        }
        ArchiveRow row{std::move(computed->run), std::move(computed->key), 0, false, false};
        if (computed->bytes) {
          store->Save(row.key, row.run, *computed->bytes);
          note_store_problem();
        }
        DateRow(row);
        ++report.computed;
        deliver(std::move(row));
        step();
      });
  return report;
}

}  // namespace cz
