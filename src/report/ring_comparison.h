#pragma once
// Two runs side by side: every figure of the ring details (per probe point, per ring and of the
// zone as a whole) of a base run A and a run B compared with it, the signed change B - A and the
// signed relative change (B - A) / |A|, the largest relative changes first, so the engineer sees
// at the top what moved the zone.

#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz {

struct ComparisonRow {
  std::string table;    // the details table, e.g. "Lower zone"
  std::string label;    // e.g. "Softening level"
  std::string field;    // e.g. "softening_level"
  std::string column;   // e.g. "Ring 3", "Value"
  std::string unit;     // of both values and the change, the same for the figure in any pair
  std::string meaning;  // from the schema
  int decimals = 2;
  double first = 0;            // the base A
  double second = 0;           // the run B compared with it
  double difference = 0;       // B - A
  double relative_change = 0;  // (B - A) / |A|; 0 when equal; inf or nan when A is 0 or no number
  // A value that is a marker of "no result" (a flat zone's window count and the layer
  // thicknesses derived from it): written "-", with its change, and never ranked.
  bool first_no_result = false;
  bool second_no_result = false;

  bool no_result() const { return first_no_result || second_no_result; }
};

// The rows of B against the base A: the largest relative changes (by magnitude) first, a change
// that is no number before them, the rows without a result last; equal changes keep the order
// of the details tables. Coke-layer thicknesses, held in millimetres once a run has drawn its
// windows, are always compared in metres. The per-window figures are left out: the windows of
// two runs are not the same windows.
std::vector<ComparisonRow> CompareRuns(const CalcState& base, const CalcState& other);

// How the change is taken, as the comparison's texts say it.
inline constexpr const char* kChangeRule =
    "Change: B - A; relative change: (B - A) / |A|, A the base.";

// The value, change and relative change as written: "-" without a result, "n/a" for a relative
// change that is no number.
std::string FirstText(const ComparisonRow& row);
std::string SecondText(const ComparisonRow& row);
std::string DifferenceText(const ComparisonRow& row);
std::string RelativeChangeText(const ComparisonRow& row);

// The table as text lines: both runs named (A the base), the rule of the change, a header, then
// one line per row.
std::vector<std::string> ComparisonText(const std::vector<ComparisonRow>& rows,
                                        const std::string& base_name,
                                        const std::string& other_name);

}  // namespace cz
