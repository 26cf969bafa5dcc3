#pragma once
// What the command line does with a batch as an archive: the results store (--store), from
// which runs are taken instead of computed where nothing asked for needs more than the store
// holds (it holds no picture, nor a results text in another number format), and into which
// every new run goes with its results text; and the trend chart of the batch (--trend).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive.h"
#include "batch/options.h"
#include "export/summary_csv.h"
#include "store/results_store.h"

namespace cz {

// A run's stored document as a batch takes it, read on a worker.
struct StoredDocument {
  bool readable = false;               // a run's document (an object whose "state" is one)
  std::optional<Diagnosis> diagnosis;  // of the document
  std::string text;                    // renamed for the run's path; only when read whole
};

// Reads the stored document for the run of `path`: whole (for --json), or only for its
// diagnosis. Not readable when `stored` is empty or no run's document.
StoredDocument ReadStoredDocument(const std::string& stored, const std::string& path, bool whole);

class ArchiveOutputs {
 public:
  // Opens the store of the options, if any; a store that cannot be used is reported on
  // standard error and the batch goes on without it.
  explicit ArchiveOutputs(const BatchOptions& options);

  // The stored run of file i when it may stand for a new run; safe on any thread.
  std::optional<FileRun> StoredRun(std::size_t i) const;
  // The same handed over, without a copy: once for each file, from any thread (each file's
  // from one thread). The file still counts as taken from the store afterwards.
  std::optional<FileRun> HandOverStoredRun(std::size_t i);

  // On a worker: what Keep will write of a new run in the store (its compressed bytes), or
  // nothing without a store.
  std::optional<RunBytes> BytesToKeep(const FileRun& run) const;

  // On the calling thread, in input order: saves a new run of file i in the store with the
  // bytes BytesToKeep made of it (none: nothing to store) and keeps what the trend needs. The
  // run's JSON document is let go unless --json wants it.
  void Keep(std::size_t i, FileRun& run, const std::optional<RunBytes>& bytes);

  // Whether the store could not be used, or not written, for any run of the batch.
  bool StoreFailed() const;
  // The diagnoses of every completed run of this version in the store, with their data dates,
  // as the furnace's history; nothing without a usable store.
  std::vector<std::pair<double, Diagnosis>> StoredDiagnoses();

  // Draws the trend of the files kept; returns the error text, empty when written.
  std::string WriteTrend(const std::string& path, PictureSize size) const;

 private:
  void ReportStoreProblem();
  // The stored documents of the files read whole, for --json.
  std::vector<StoredDocument> ReadWholeDocuments(const std::vector<std::size_t>& files,
                                                 unsigned workers);
  // Makes the stored run of file i (its document and results text read already, where they are
  // wanted) stand for a new run of it, unless what it lacks has to be computed.
  void TakeStoredRun(std::size_t i, FileRun run, StoredDocument* document,
                     std::optional<std::vector<std::string>>* report);
  // Puts the diagnosis of the stored document of the key into a completed run, and the document
  // itself where --json writes it; false when it cannot be read (then the file is to be
  // computed, and its row is forgotten).
  bool TakeStoredDocument(const RunKey& key, StoredDocument document, FileRun& run);
  // Puts the stored results text, titled for the run's path, into the run; false when the
  // store holds none in the batch's number format.
  bool TakeStoredReport(std::optional<std::vector<std::string>> report,
                        const std::string& stored_path, FileRun& run);

  const BatchOptions& options_;
  std::unique_ptr<ResultsStore> store_;
  bool store_problem_reported_ = false;
  std::vector<std::optional<RunKey>> keys_;          // of each file as listed, when storing
  std::vector<std::optional<FileRun>> stored_runs_;  // of each file that may be taken
  std::vector<char> from_store_;                     // whether file i's run is a stored one
  Archive archive_;                                  // the runs for the trend
};

// The summary's dialect of the options.
SummaryDialect SummaryDialectOf(const BatchOptions& options);

}  // namespace cz
