#pragma once
// The batch's two streams: results on standard output, messages on standard error. Standard
// output is flushed before every message, so that where both go to one terminal or one log the
// message stands after the results it concerns.

#include <string_view>

namespace cz {

// Text on standard output (buffered).
void PrintResults(std::string_view text);

// A message on standard error, after all that standard output holds so far.
void PrintMessage(std::string_view text);

}  // namespace cz
