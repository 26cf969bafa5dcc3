#pragma once
// Two runs side by side: every figure of the ring details (per probe point, per ring and of the
// zone as a whole) of both runs with their difference, the largest relative changes first, so
// the engineer sees at the top what moved the zone.

#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz {

struct ComparisonRow {
  std::string table;    // the details table, e.g. "Lower zone"
  std::string label;    // e.g. "Softening level"
  std::string field;    // e.g. "softening_level"
  std::string column;   // e.g. "Ring 3", "Value"
  std::string unit;     // of both values and the difference
  std::string meaning;  // from the schema
  int decimals = 2;
  double first = 0;            // run A
  double second = 0;           // run B
  double difference = 0;       // B - A
  double relative_change = 0;  // |B - A| / max(|A|, |B|); 0 when equal, inf when not a number
};

// The rows of A against B, largest relative change first; equal changes keep the order of the
// details tables. Coke-layer thicknesses held in millimetres by one run and in metres by the
// other are compared in metres. The per-window figures are left out: the windows of two runs
// are not the same windows.
std::vector<ComparisonRow> CompareRuns(const CalcState& first, const CalcState& second);

// The table as text lines: a header naming both runs, then one line per row.
std::vector<std::string> ComparisonText(const std::vector<ComparisonRow>& rows,
                                        const std::string& first_name,
                                        const std::string& second_name);

}  // namespace cz
