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

// The order of an archive's rows: by date, files of the same date by path.
bool RowBefore(const ArchiveRow& a, const ArchiveRow& b);

// Merges rows of paths not among `rows` (in any order) into `rows` (in date order, files of the
// same date by path).
void MergeRows(std::vector<ArchiveRow>& rows, std::vector<ArchiveRow> added);

// Rows are added one by one as the files' runs end, mostly in date order. A row that comes
// after the last row goes straight to the end; the others wait and are merged in at once when
// the rows are next looked at, so that adding n rows in any order costs O(n log n), not O(n^2).
class Archive {
 public:
  // Rows by date, files of the same date by path.
  const std::vector<ArchiveRow>& rows() const {
    Settle();
    return rows_;
  }

  // The paths that are not in the archive yet, or whose bytes changed since their run; in the
  // order given. Unreadable paths count as new, so that their failure shows.
  std::vector<std::string> NewOrChanged(const std::vector<std::string>& paths) const;

  // Adds the row, in date order; a row of the same path is replaced.
  void Add(ArchiveRow row);

  // The index of the row of `path`, or rows().size().
  std::size_t IndexOfPath(const std::string& path) const;
  bool Holds(const std::string& path) const { return dates_.count(path) != 0; }

 private:
  // Merges the waiting rows into the rows.
  void Settle() const;

  // Settled rows, in order; `waiting_` holds rows added out of order since, in the order added.
  // Both change only by Add and by Settle, which leaves the same rows as adding each in turn.
  mutable std::vector<ArchiveRow> rows_;
  mutable std::vector<ArchiveRow> waiting_;
  // Whether any row's date is no number: such dates do not order, and every row is then
  // inserted one by one as it comes.
  bool unordered_ = false;
  // The date of each path's row: with it a path's row is found by bisection.
  std::unordered_map<std::string, double> dates_;
};

}  // namespace cz
