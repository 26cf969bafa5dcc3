#pragma once
// Rows of an archive for the tests of the trend and of the archive, without running anything.

#include <string>

#include "archive/archive_row.h"

namespace cz::testing {

// A row read at `date` with the outcome given: a completed run with `headline` unless it
// failed, and then with a bad number as its error.
inline ArchiveRow MadeRow(const std::string& path, double date, const HeadlineResults& headline,
                          Outcome outcome = Outcome::kOk) {
  ArchiveRow row;
  row.run.path = path;
  row.run.outcome = outcome;
  row.run.loaded = true;
  row.run.data_date = date;
  row.run.completed = outcome == Outcome::kOk || outcome == Outcome::kWarning;
  row.run.headline = headline;
  if (outcome == Outcome::kError) row.run.error = "Invalid numeric input (value 181 of 302)";
  row.date = date;
  return row;
}

}  // namespace cz::testing
