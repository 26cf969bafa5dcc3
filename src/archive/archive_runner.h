#pragma once
// Runs the files of an archive: those the results store holds come from it, the others run on
// several worker threads at once, each worker with its own calculation state, through the same
// one-file run as the command line; every new run is saved in the store.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_row.h"

namespace cz {

class ResultsStore;

struct ArchiveRunSettings {
  unsigned workers = 1;                       // threads running files at once
  ResultsStore* store = nullptr;              // none: every file is computed
  const std::atomic<bool>* cancel = nullptr;  // set: no further file starts
  // Files done (from the store or run) of all, after each; called on the calling thread.
  std::function<void(std::size_t done, std::size_t total)> progress;
  // Called on the worker just before a file to be computed is read (the tests change the file
  // there, as a probe PC rewriting it during the run would).
  std::function<void(const std::string& path)> before_reading;
};

struct ArchiveRunReport {
  std::size_t from_store = 0;  // files whose run came from the store
  std::size_t computed = 0;    // files run now
  std::size_t cancelled = 0;   // files left out by the cancel
  std::string store_problem;   // why the store could not be used, once; empty if it could
};

// Runs `paths` and hands each row to `deliver` on the calling thread: first every row found in
// the store, then the computed ones in the order of `paths`. The calling thread's own
// calculation state is not touched when `workers` is more than 1.
ArchiveRunReport RunArchiveFiles(const std::vector<std::string>& paths,
                                 const ArchiveRunSettings& settings,
                                 const std::function<void(ArchiveRow&&)>& deliver);

// The date of a row: the data date when the file was read, else the file's modification time
// (days since 1899-12-30, local time as the data dates are).
void DateRow(ArchiveRow& row);

}  // namespace cz
