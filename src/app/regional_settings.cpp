#include "app/regional_settings.h"

namespace cz {

MonthNames MonthNamesOf(const QLocale& locale) {
  MonthNames months;
  for (int month = 1; month <= 12; ++month) {
    months[month - 1] = locale.monthName(month, QLocale::LongFormat).toStdString();
  }
  return months;
}

}  // namespace cz
