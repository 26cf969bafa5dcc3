#pragma once
// The regional settings as the calculation core asks for them: the full month names of the
// start-up title and the separators of the results text (run/locale_separators.h, shared with
// the command line's --locale).

#include <QLocale>

#include "data/data_file.h"
#include "run/locale_separators.h"

namespace cz {

// Full month names (the form used inside a date), January first, UTF-8.
MonthNames MonthNamesOf(const QLocale& locale);

}  // namespace cz
