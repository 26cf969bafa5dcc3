#include "batch/locale_format.h"

#include <array>

namespace cz {
namespace {

struct LocaleSeparators {
  std::string_view name;
  NumberFormat format;
};

// Separators as the regional settings of these countries write numbers. Where a country groups
// thousands with a (no-break) space, the results text uses a plain blank.
constexpr std::array<LocaleSeparators, 16> kLocales{{
    {"C", {'.', ','}},
    {"POSIX", {'.', ','}},
    {"en_US", {'.', ','}},
    {"en_GB", {'.', ','}},
    {"pl_PL", {',', ' '}},
    {"de_DE", {',', '.'}},
    {"de_AT", {',', '.'}},
    {"de_CH", {'.', '\''}},
    {"fr_FR", {',', ' '}},
    {"it_IT", {',', '.'}},
    {"es_ES", {',', '.'}},
    {"nl_NL", {',', '.'}},
    {"cs_CZ", {',', ' '}},
    {"sk_SK", {',', ' '}},
    {"ru_RU", {',', ' '}},
    {"uk_UA", {',', ' '}},
}};

// "pl_PL.UTF-8@euro" -> "pl_PL".
std::string_view WithoutCodesetAndModifier(std::string_view name) {
  const std::size_t end = name.find_first_of(".@");
  return end == std::string_view::npos ? name : name.substr(0, end);
}

}  // namespace

std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name) {
  const std::string_view language_and_country = WithoutCodesetAndModifier(name);
  for (const LocaleSeparators& locale : kLocales) {
    if (locale.name == language_and_country) return locale.format;
  }
  return std::nullopt;
}

std::string KnownLocaleNames() {
  std::string names;
  for (const LocaleSeparators& locale : kLocales) {
    if (!names.empty()) names += ", ";
    names += locale.name;
  }
  return names;
}

}  // namespace cz
