/*
 * Keeps archive rows sorted by date, then path, while they arrive in any order. Add appends a row
 * that is already in order and parks others in a waiting list; Settle merges that list in one go
 * when a lookup needs the rows. A side table from path to date lets IndexOfPath search by halves
 * although the rows are not sorted by path. Both must therefore change together.
 */
#include "archive/archive.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

namespace cz {
namespace {

namespace fs = std::filesystem;

// Only the ASCII letters A to Z are folded, so ".PZD" matches whatever the locale.
bool EndsWithPzd(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".pzd";
}

}  // namespace

bool RowBefore(const ArchiveRow& a, const ArchiveRow& b) {
  if (a.date != b.date) return a.date < b.date;
  return a.run.path < b.run.path;
}

std::string FileNameOfRow(const ArchiveRow& row) {
  return fs::path(row.run.path).filename().string();
}

std::vector<std::string> ProbeFilesInFolder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // A folder that cannot be opened gives an empty list, and a failing step ends the walk with the
  // files found so far. An entry whose type cannot be read is merely skipped, since the next
  // successful increment clears the error.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error) && EndsWithPzd(entry->path().filename().string())) {
      files.push_back(entry->path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// `rows` must already be in RowBefore order; only `added` is sorted here.
void MergeRows(std::vector<ArchiveRow>& rows, std::vector<ArchiveRow> added) {
  std::stable_sort(added.begin(), added.end(), RowBefore);
  std::vector<ArchiveRow> merged;
  merged.reserve(rows.size() + added.size());
  std::merge(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
             std::back_inserter(merged), RowBefore);
  rows = std::move(merged);
}

std::vector<std::string> Archive::NewOrChanged(const std::vector<std::string>& paths) const {
  std::vector<std::string> fresh;
  for (const std::string& path : paths) {
    const std::size_t index = IndexOfPath(path);
    if (index == rows_.size()) {
      fresh.push_back(path);
      continue;
    }
    // A known path is reported again when its key differs from the stored one or no key can be
    // made.
    const std::optional<RunKey> key = RunKeyOfFile(path);
    if (!key || *key != rows_[index].key) fresh.push_back(path);
  }
  return fresh;
}

void Archive::Add(ArchiveRow row) {
  if (Holds(row.run.path)) {
    // A changed file: rare, its old row taken out where it stands.
    const std::size_t old = IndexOfPath(row.run.path);
    if (old != rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(old));
  }
  // Overwritten only after the old row is gone, because finding that row needs its old date.
  dates_[row.run.path] = row.date;
  // Once a date that is not a number has come in, the flag stays set and later rows are inserted
  // singly, as a merge needs a true order.
  unordered_ = unordered_ || std::isnan(row.date);
  if (unordered_) {
    Settle();
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), row, RowBefore);
    rows_.insert(place, std::move(row));
  } else if (waiting_.empty() && (rows_.empty() || !RowBefore(row, rows_.back()))) {
    rows_.push_back(std::move(row));
  } else {
    // With dates 1 and 3 held, 2 waits, and so does a following 4; Settle then gives 1, 2, 3, 4.
    waiting_.push_back(std::move(row));
  }
}

// Though const, this moves rows, so an index holds only until the next Add and lookup.
void Archive::Settle() const {
  if (waiting_.empty()) return;
  // Distinct paths in a strict order: the merge places each row where its own insertion would.
  MergeRows(rows_, std::move(waiting_));
  waiting_.clear();
}

std::size_t Archive::IndexOfPath(const std::string& path) const {
  Settle();
  const auto found = dates_.find(path);
  if (found == dates_.end()) return rows_.size();
  // The comparison must mirror RowBefore, or the search would miss rows.
  const auto place = std::lower_bound(
      rows_.begin(), rows_.end(), std::pair<double, const std::string&>(found->second, path),
      [](const ArchiveRow& row, const std::pair<double, const std::string&>& key) {
        if (row.date != key.first) return row.date < key.first;
        return row.run.path < key.second;
      });
  if (place != rows_.end() && place->run.path == path) {
    return static_cast<std::size_t>(place - rows_.begin());
  }
  // Dates that do not order (not a number) leave the rows out of order: looked for one by one.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].run.path == path) return i;
  }
  return rows_.size();
}

}  // namespace cz
