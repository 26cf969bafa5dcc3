#pragma once
// An archive: the runs of a set of probe data files, in the order of their data dates, as the
// archive window and the command line's trend show them.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/archive_row.h"

namespace cz {

// The probe data files of a folder (not its subfolders): names ending in .pzd in any case,
// in name order.
std::vector<std::string> ProbeFilesInFolder(const std::string& folder);

// Merges rows of paths not among `rows` (in any order) into `rows` (in date order, files of the
// same date by path).
void MergeRows(std::vector<ArchiveRow>& rows, std::vector<ArchiveRow> added);

class Archive {
 public:
  // Rows by date, files of the same date by path.
  const std::vector<ArchiveRow>& rows() const { return rows_; }

  // The paths that are not in the archive yet, or whose bytes changed since their run; in the
  // order given. Unreadable paths count as new, so that their failure shows.
  std::vector<std::string> NewOrChanged(const std::vector<std::string>& paths) const;

  // Adds the row, in date order; a row of the same path is replaced.
  void Add(ArchiveRow row);

  // The index of the row of `path`, or rows().size().
  std::size_t IndexOfPath(const std::string& path) const;
  bool Holds(const std::string& path) const { return dates_.count(path) != 0; }

 private:
  std::vector<ArchiveRow> rows_;
  // The date of each path's row: with it a path's row is found by bisection.
  std::unordered_map<std::string, double> dates_;
};

}  // namespace cz
