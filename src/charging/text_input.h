#pragma once
// What the programme file and the profile file share: the whole file read within a limit, a line
// trimmed, and a number written with a decimal point only.

#include <optional>
#include <string>

namespace cz::charging {

inline constexpr std::size_t kMaxInputBytes = 1 << 20;  // 1 MiB

// The file's bytes; nothing, and `why` ("cannot be opened for reading", "is larger than 1 MiB",
// "could not be read"), when it cannot be had.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& why);

// The text without blanks, tabs and carriage returns at either end.
std::string Trim(const std::string& text);

// An optional minus, digits, optionally a point and digits; finite. False for anything else
// (a decimal comma, an exponent, a blank).
bool ParseDecimal(const std::string& text, double& value);

}  // namespace cz::charging
