#pragma once
// The regional settings as the calculation core asks for them: the full month names of the
// start-up title and the separators of the results text.

#include <QLocale>

#include "data/data_file.h"
#include "platform/number_format.h"

namespace cz {

// Full month names (the form used inside a date), January first, UTF-8.
MonthNames MonthNamesOf(const QLocale& locale);

// Decimal and thousands separators. The results text holds one byte per separator: a
// separator outside ASCII becomes a blank when it is a kind of space (the non-breaking
// blanks of many regions) and the ASCII default otherwise.
NumberFormat NumberFormatOf(const QLocale& locale);

}  // namespace cz
