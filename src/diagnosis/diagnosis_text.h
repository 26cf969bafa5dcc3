#pragma once
// The diagnosis as plain text lines: the shape, the verdicts (Polish, English, the direction,
// the history) and the table of indices with their thresholds, bases and the furnace's median
// and spread. For the command line's --diagnosis and the printed report.

#include <string>
#include <vector>

#include "diagnosis/diagnosis.h"

namespace cz {

// The baseline in one line: "Furnace history: 24 runs in the 30 days before the data date" or
// "Furnace history: too little history (12 runs in the 30 days before the data date, 20
// needed)".
std::string BaselineLine(const Baseline& baseline);

// The threshold cells of an index: its conditions joined by "; ", each marked with the kind of
// its basis ("below 0.90 [judgement]"), and their bases ("design: ...", "judgement: ..."); empty
// where no threshold applies.
std::string ThresholdCell(const std::string& index);
std::string BasisCell(const std::string& index);

// Whether a threshold of the index is a judgement: its figure is this system's choice, and the
// verdicts that use it hold the index against the furnace's history.
bool RestsOnJudgement(const std::string& index);

// What the marks of the threshold column mean.
inline constexpr const char* kJudgementNote =
    "[design]: a figure of the furnace model; [published]: a published source; [judgement]: "
    "this system's choice, with its reason given, the index also held against the furnace's "
    "own history.";

// A value with `decimals` after the point; "-" when it is no number.
std::string DiagnosisNumber(double value, int decimals);

// The lines of the whole diagnosis.
std::vector<std::string> DiagnosisText(const Diagnosis& diagnosis);

}  // namespace cz
