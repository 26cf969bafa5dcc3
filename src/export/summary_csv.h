#pragma once
// The summary table of a batch: one CSV row per file, in the order the files were given.

#include <string>
#include <string_view>

#include "platform/number_format.h"
#include "run/file_run.h"

namespace cz {

// How the table is written.
struct SummaryDialect {
  // Plain: UTF-8, LF, ",", numbers with the point and every digit that tells the stored value
  // apart. Spreadsheet: UTF-8 with a byte-order mark, CR LF, numbers with the decimal separator
  // of `number_format` rounded as the results text rounds them, and ";" between the fields
  // where that separator is a comma.
  bool spreadsheet = false;
  NumberFormat number_format;
  // Whether a text cell that a spreadsheet would take for a formula (one beginning with "=",
  // "@", a tab, a carriage return, or "+" or "-" where no plain number follows) is written
  // with a leading apostrophe, so that a crafted file name cannot run a formula. Set for the
  // spreadsheet's table and the window's table export; the figures are never changed.
  bool guard_formulas = false;

  char Separator() const;
  const char* LineEnd() const { return spreadsheet ? "\r\n" : "\n"; }
  // What the file starts with, before the header: the byte-order mark of a spreadsheet table.
  const char* Start() const { return spreadsheet ? "\xEF\xBB\xBF" : ""; }
};

// The header row, with its line end.
std::string SummaryHeader(const SummaryDialect& dialect = {});

// The row of one file, with its line end. A file that did not complete its run has its data
// date (when it was read) but no results; a flat zone (no coke window) has an empty window
// count.
std::string SummaryRow(const FileRun& run, const SummaryDialect& dialect = {});

// The text with a leading apostrophe where a spreadsheet would read it as a formula; any
// other text as it is.
std::string WithoutFormula(std::string_view text);

// A CSV field: quoted when it holds the separator, a quote, a line end or blanks at its ends,
// with quotes doubled.
std::string CsvField(std::string_view text, char separator = ',');

}  // namespace cz
