#pragma once
// Which form of the three long searches of stages 2 and 3 runs: the fast one (default) or the
// literal one, kept as the reference the fast one is checked against.
//
// The literal searches try every candidate in order: alfa lowered by 0.00001 per pass in the two
// upper-zone searches, K2 raised by 1 per march in the calibration of the lower zone. The fast
// searches probe a few of the same candidates, spaced ever wider until one ends the search and
// then narrowing the bracket (by bisection for alfa, by interpolating the end gas temperature
// for K2), and hand the search back to the literal loop whenever a probe does not behave as the
// bracket assumes; their results are the literal ones, bit for bit.
//
// The literal form is chosen by SetLiteralSearches(true) (the command line's
// --literal-searches) or, for tests and the desktop program, by the environment variable
// CZ_LITERAL_SEARCHES set to anything but "" or "0" when the program starts.

namespace cz {

void SetLiteralSearches(bool on);
bool LiteralSearches();

}  // namespace cz
