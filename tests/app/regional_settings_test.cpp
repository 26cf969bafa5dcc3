// The regional settings handed to the calculation core.

#include <QLocale>

#include <gtest/gtest.h>

#include "app/regional_settings.h"

namespace cz {
namespace {

struct SeparatorCase {
  QLocale::Language language;
  QLocale::Territory territory;
  char decimal_separator;
  char thousands_separator;
};

TEST(RegionalSettingsTest, SeparatorsAreSingleBytesOfTheRegion) {
  const SeparatorCase cases[] = {
      {QLocale::English, QLocale::UnitedStates, '.', ','},
      {QLocale::German, QLocale::Germany, ',', '.'},
      {QLocale::Polish, QLocale::Poland, ',', ' '},        // a non-breaking blank in the region
      {QLocale::French, QLocale::France, ',', ' '},        // a narrow non-breaking blank
      {QLocale::German, QLocale::Switzerland, '.', '\''},  // a typographic apostrophe
      {QLocale::Arabic, QLocale::Egypt, '.', ','},         // Arabic-Indic separators: the defaults
  };
  for (const SeparatorCase& c : cases) {
    const QLocale locale(c.language, c.territory);
    SCOPED_TRACE(locale.name().toStdString());
    const NumberFormat format = NumberFormatOf(locale);
    EXPECT_EQ(format.decimal_separator, c.decimal_separator);
    EXPECT_EQ(format.thousands_separator, c.thousands_separator);
  }
}

TEST(RegionalSettingsTest, MonthNamesAreTheFullNamesUsedInADate) {
  const MonthNames english = MonthNamesOf(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(english[0], "January");
  EXPECT_EQ(english[10], "November");
  const MonthNames polish = MonthNamesOf(QLocale(QLocale::Polish, QLocale::Poland));
  EXPECT_EQ(polish[10], "listopada");  // "05 listopada 2023"
}

}  // namespace
}  // namespace cz
