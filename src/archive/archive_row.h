#pragma once
// One probe data file of an archive: its run (computed now or found in the results store) and
// where it stands on the time axis.

#include <string>

#include "run/file_run.h"
#include "store/run_key.h"

namespace cz {

struct ArchiveRow {
  FileRun run;                      // path as found now; no results text, picture or document
  RunKey key;                       // empty digest when the file could not be read
  double date = 0;                  // days since 1899-12-30: the data date, or the file's time
  bool dated_by_file_time = false;  // the file was not read, so the date is its modification
  bool from_store = false;          // the run came from the results store
};

// A file that was read but gave no data date (cut short before its date line): an empty date
// in the table, and no place on the time axis.
inline bool IsUndated(const ArchiveRow& row) { return row.run.loaded && !row.run.dated(); }

// The file name of the row's path.
std::string FileNameOfRow(const ArchiveRow& row);

}  // namespace cz
