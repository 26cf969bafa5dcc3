#include "run/locale_separators.h"

#include <QString>

namespace cz {
namespace {

char AsciiSeparator(const QString& separator, char fallback) {
  if (separator.size() != 1) return fallback;
  const QChar c = separator.front();
  if (c.unicode() > 0x20 && c.unicode() < 0x7f) return static_cast<char>(c.unicode());
  if (c.isSpace()) return ' ';
  if (c.unicode() == 0x2019 || c.unicode() == 0x02bc) return '\'';  // 1’234.5
  return fallback;
}

// "pl_PL.UTF-8@euro" -> "pl_PL".
std::string_view WithoutCodesetAndModifier(std::string_view name) {
  const std::size_t end = name.find_first_of(".@");
  return end == std::string_view::npos ? name : name.substr(0, end);
}

bool IsCLocale(std::string_view name) { return name == "C" || name == "POSIX"; }

// Whether `name` ("ll_CC", as the system's locale names are written) names a language and a
// country that Qt's data knows. A name Qt cannot place becomes its C locale, which must not
// pass for the one asked for.
bool IsKnownLocale(std::string_view name, const QLocale& locale) {
  if (IsCLocale(name)) return true;
  const std::size_t underscore = name.find('_');
  const QString language = QString::fromUtf8(name.substr(0, underscore));
  if (language.isEmpty() || language != language.toLower()) return false;
  if (QLocale::codeToLanguage(language) == QLocale::AnyLanguage) return false;
  if (locale.language() == QLocale::C) return false;
  if (underscore == std::string_view::npos) return false;
  const QString territory = QString::fromUtf8(name.substr(underscore + 1));
  return territory == territory.toUpper() &&
         QLocale::codeToTerritory(territory) != QLocale::AnyTerritory;
}

}  // namespace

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

std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name) {
  const std::string_view language_and_country = WithoutCodesetAndModifier(name);
  const QLocale locale(IsCLocale(language_and_country) ? QStringLiteral("C")
                                                       : QString::fromUtf8(language_and_country));
  if (!IsKnownLocale(language_and_country, locale)) return std::nullopt;
  return NumberFormatOf(locale);
}

}  // namespace cz
