#include "app/regional_settings.h"

#include <QString>

namespace cz {
namespace {

char AsciiSeparator(const QString& separator, char fallback) {
  if (separator.size() != 1) return fallback;
  const QChar c = separator.front();
  if (c.unicode() > 0x20 && c.unicode() < 0x7f) return static_cast<char>(c.unicode());
  if (c.isSpace()) return ' ';
  return fallback;
}

}  // namespace

MonthNames MonthNamesOf(const QLocale& locale) {
  MonthNames months;
  for (int month = 1; month <= 12; ++month) {
    months[month - 1] = locale.monthName(month, QLocale::LongFormat).toStdString();
  }
  return months;
}

NumberFormat NumberFormatOf(const QLocale& locale) {
  const NumberFormat defaults;
  NumberFormat format;
  format.decimal_separator = AsciiSeparator(locale.decimalPoint(), defaults.decimal_separator);
  format.thousands_separator =
      AsciiSeparator(locale.groupSeparator(), defaults.thousands_separator);
  if (format.thousands_separator == format.decimal_separator) {  // after a fallback
    format.thousands_separator = format.decimal_separator == ',' ? '.' : ',';
  }
  return format;
}

}  // namespace cz
