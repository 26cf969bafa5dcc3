#pragma once
// The summary table of a batch: one CSV row per file, in the order the files were given.

#include <string>
#include <string_view>

#include "run/file_run.h"

namespace cz {

// The header row, with its line end.
std::string SummaryHeader();

// The row of one file, with its line end. Numbers are written with the point and as many
// digits as tell the stored value apart; a file that did not complete its run has its data date
// (when it was read) but no results.
std::string SummaryRow(const FileRun& run);

// A CSV field: quoted when it holds a comma, a quote, a line end or blanks at its ends, with
// quotes doubled.
std::string CsvField(std::string_view text);

}  // namespace cz
