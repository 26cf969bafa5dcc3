#pragma once
// Why the zone lies where it does: the run's figures behind the picture as titled tables, one
// column per probe point, ring or coke window, each row one field of the calculation state
// with its unit and meaning. The desktop program shows them in its details window and its
// report; the command line prints them as text. No user-interface library is needed.

#include <cstddef>
#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz {

struct DetailsRow {
  std::string label;               // what the engineer reads, e.g. "Softening level"
  std::string field;               // the state field shown, e.g. "softening_level"
  std::string unit;                // as the values hold it in this run, e.g. "m", "mm"
  std::string meaning;             // the field's meaning from the schema (the tooltip)
  int decimals = 2;                // of the texts
  std::vector<double> values;      // one per column, as the state holds them
  std::vector<std::string> texts;  // the values written with `decimals` decimals; "-" for none
  // The values are markers of "no result", not numbers: a flat zone's window count (-1 or 0)
  // and the layer thicknesses derived from it. Their texts are "-".
  bool no_result = false;
};

struct DetailsTable {
  std::string title;                 // e.g. "Lower zone"
  std::vector<std::string> columns;  // e.g. "Ring 1" .. "Ring 8"
  std::vector<DetailsRow> rows;
};

struct RingDetails {
  std::vector<DetailsTable> tables;  // probe data, point balances, rings, upper zone, lower
                                     // zone, coke layers, zone and windows, coke windows
  std::string caps_line;             // which levels sit at their caps
};

// The tables of a finished run (`s` after the results text).
RingDetails RingDetailsOf(const CalcState& s);

// The tables as plain text lines: per table its title, a header line and one line per row
// ("label [unit]" then the values in columns), a blank line between tables, the caps line last.
// With `max_width` (characters, 0: none) a table wider than that is set in blocks of as many of
// its columns as fit, one after the other, each with its header line, so that a page of fixed
// width keeps every column under its header.
std::vector<std::string> RingDetailsText(const RingDetails& details, std::size_t max_width = 0);

// `value` with `decimals` decimals and a point, whatever the locale; "nan", "inf", "-inf" for
// values that are no number.
std::string FixedText(double value, int decimals);

// The caps line alone: e.g. "Capped: softening level at 24.6 m in rings 7, 8; melting level at
// 25.6 m in no ring; reserve zone at 21.6 m in ring 8."
std::string CapsLine(const CalcState& s);

}  // namespace cz
