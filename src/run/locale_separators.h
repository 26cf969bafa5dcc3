#pragma once
// The decimal and thousands separators of the results text from the regional settings, for
// both programs: the window takes them from the system's settings, the command line's --locale
// from a locale name. Qt's locale data supplies the separators; the numbers themselves are
// written by platform/number_format.h.

#include <QLocale>
#include <optional>
#include <string_view>

#include "platform/number_format.h"

namespace cz {

// Decimal and thousands separators. The results text holds one byte per separator: a
// separator outside ASCII becomes a blank when it is a kind of space (the non-breaking blanks
// of many regions), an apostrophe when it is a typographic one (Switzerland), and the ASCII
// default otherwise.
NumberFormat NumberFormatOf(const QLocale& locale);

// The separators of a locale name such as "de_DE" or "pl_PL.UTF-8" (a codeset after "." and a
// modifier after "@" do not change them), "C" or "POSIX": every language and country Qt's
// locale data knows. Nothing for a name that is not a known language_COUNTRY.
std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name);

}  // namespace cz
