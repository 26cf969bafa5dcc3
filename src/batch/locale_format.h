#pragma once
// The decimal and thousands separators of the results text by regional-settings name, for the
// command line's --locale.

#include <optional>
#include <string>
#include <string_view>

#include "platform/number_format.h"

namespace cz {

// The separators of a locale name such as "de_DE" or "pl_PL.UTF-8" (a codeset after "." and a
// modifier after "@" do not change them); nothing for a name outside the table.
std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name);

// The names the table knows, for messages and the help text: "C, POSIX, en_US, ...".
std::string KnownLocaleNames();

}  // namespace cz
