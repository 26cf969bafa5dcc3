// Numbers as the results text writes them: rounded on the exact binary value of the double,
// halves away from zero, with the separators of the regional settings.
//
// A double is M × 2^E exactly (M an integer of at most 53 bits), so its decimal expansion is
// finite: M × 2^E for E >= 0, and M × 5^-E / 10^-E for E < 0. The expansion is carried out in
// integer arithmetic, which keeps the digits exact and independent of the C library's locale
// and rounding mode. Rounding then works on the digit string: the magnitude goes up exactly
// when the first dropped digit is 5 or more.
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace cz {
namespace {

// A non-negative integer in base 10^9, least significant limb first.
class DecimalInteger {
 public:
  explicit DecimalInteger(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // Multiplies by `factor`, which must not exceed 2^32 - 1 (limb × factor stays in 64 bits).
  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Multiplies by base^exponent in chunks of base^chunk_exponent.
  void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t chunk, int chunk_exponent) {
    for (; exponent >= chunk_exponent; exponent -= chunk_exponent) MultiplyBy(chunk);
    for (; exponent > 0; --exponent) MultiplyBy(base);
  }

  std::string Digits() const {
    std::string digits = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      digits.append(9 - part.size(), '0');
      digits += part;
    }
    return digits;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// |value| = 0.d1 d2 d3 ... × 10^point, with d1 != 0; no digits for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;  // digits before the decimal point; 0 or less below 1
};

DecimalDigits ExactDigits(double value) {
  DecimalDigits result;
  result.negative = std::signbit(value);
  if (value == 0.0) return result;
  int exponent = 0;
  // |value| = fraction × 2^exponent with fraction in [0.5, 1): 53 bits make the mantissa whole.
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  DecimalInteger whole(mantissa);
  int fraction_digits = 0;
  if (exponent >= 0) {
    whole.MultiplyByPower(2, exponent, 1u << 30, 30);
  } else {
    whole.MultiplyByPower(5, -exponent, 1220703125u, 13);  // 5^13
    fraction_digits = -exponent;
  }
  std::string digits = whole.Digits();
  result.point = static_cast<int>(digits.size()) - fraction_digits;
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last + 1);
  result.digits = std::move(digits);
  return result;
}

// Keeps the first `keep` digits (keep may be 0 or negative: nothing kept), rounding the
// magnitude half away from zero. A carry out of the first digit moves the point.
void RoundToDigits(DecimalDigits& number, int keep) {
  std::string& digits = number.digits;
  if (keep >= static_cast<int>(digits.size())) return;
  if (keep < 0) {  // below a tenth of the last kept unit: rounds to zero
    digits.clear();
    return;
  }
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.erase(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      ++number.point;
    }
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 0 : last + 1);
  if (digits.empty()) number.point = 0;
}

// The digit at decimal position `index` counted from the first digit of the number, 0 beyond.
char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Inserts the thousands separator between groups of three integer digits.
std::string Grouped(const std::string& integer_digits, char separator) {
  std::string grouped;
  const std::size_t n = integer_digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += separator;
    grouped += integer_digits[i];
  }
  return grouped;
}

// d.ddddE+xx: `precision` significant digits, a signed exponent of at least two digits.
std::string Scientific(const DecimalDigits& number, int precision, const NumberFormat& format) {
  std::string text = number.negative ? "-" : "";
  text += DigitAt(number, 0);
  if (precision > 1) {
    text += format.decimal_separator;
    for (int i = 1; i < precision; ++i) text += DigitAt(number, i);
  }
  const int exponent = number.point - 1;
  const std::string exponent_digits = std::to_string(std::abs(exponent));
  text += exponent < 0 ? "E-" : "E+";
  if (exponent_digits.size() < 2) text += '0';
  text += exponent_digits;
  return text;
}

std::string Format(double value, int precision, int decimals, const NumberFormat& format,
                   bool grouped) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  precision = std::max(precision, 1);
  decimals = std::max(decimals, 0);
  DecimalDigits number = ExactDigits(value);
  // At most `precision` significant digits and at most `decimals` decimals.
  const int kept_decimals = std::min(decimals, precision - number.point);
  RoundToDigits(number, number.point + kept_decimals);
  // A value that rounded to zero is written without its minus sign.
  if (number.digits.empty()) number.negative = false;
  if (number.point > precision) return Scientific(number, precision, format);

  // "0" below 1.
  std::string integer_digits(static_cast<std::size_t>(std::max(number.point, 1)), '0');
  for (int i = 0; i < number.point; ++i) {
    integer_digits[static_cast<std::size_t>(i)] = DigitAt(number, i);
  }
  std::string text = number.negative ? "-" : "";
  text += grouped ? Grouped(integer_digits, format.thousands_separator) : integer_digits;
  if (decimals > 0) {
    text += format.decimal_separator;
    for (int i = 0; i < decimals; ++i) text += DigitAt(number, number.point + i);
  }
  return text;
}

}  // namespace

std::string FormatFixed(double value, int precision, int decimals, const NumberFormat& format) {
  return Format(value, precision, decimals, format, /*grouped=*/false);
}

std::string FormatGrouped(double value, int precision, int decimals, const NumberFormat& format) {
  return Format(value, precision, decimals, format, /*grouped=*/true);
}

}  // namespace cz
