#include "platform/iso_date_time.h"

#include "platform/date_time.h"

namespace cz {

std::string FormatIsoDateTime(double date_time) {
  // The title's "hh:mm dd mmmm yyyy" with the months written as numbers: "08:15 05 11 2023".
  static const std::array<std::string, 12> kMonthNumbers = {"01", "02", "03", "04", "05", "06",
                                                            "07", "08", "09", "10", "11", "12"};
  const std::string text = FormatDateTime(date_time, kMonthNumbers);
  if (text == kDateOutOfRangeText || text.size() != 16) return "";
  const std::string clock = text.substr(0, 5);
  const std::string day = text.substr(6, 2);
  const std::string month = text.substr(9, 2);
  const std::string year = text.substr(12, 4);
  return year + "-" + month + "-" + day + " " + clock;
}

std::string FormatIso8601DateTime(double date_time) {
  std::string text = FormatIsoDateTime(date_time);
  if (!text.empty()) text[10] = 'T';
  return text;
}

}  // namespace cz
