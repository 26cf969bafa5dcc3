#include "data/decimal_number.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace cz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the grammar found the parts of a number.
struct NumberShape {
  std::size_t integer_begin = 0, integer_end = 0;    // digits before the point
  std::size_t fraction_begin = 0, fraction_end = 0;  // digits after the point
  std::size_t exponent_begin = 0, exponent_end = 0;  // sign and digits after E, if any
};

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Checks the whole token against the grammar; nullopt when it does not match.
std::optional<NumberShape> MatchNumber(std::string_view text) {
  NumberShape shape;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  shape.integer_begin = i;
  i = shape.integer_end = SkipDigits(text, i);
  shape.fraction_begin = shape.fraction_end = i;
  if (i < text.size() && text[i] == '.') {
    shape.fraction_begin = i + 1;
    i = shape.fraction_end = SkipDigits(text, i + 1);
  }
  const bool has_mantissa_digit =
      shape.integer_end > shape.integer_begin || shape.fraction_end > shape.fraction_begin;
  if (!has_mantissa_digit) return std::nullopt;
  shape.exponent_begin = shape.exponent_end = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    shape.exponent_begin = ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits_begin = i;
    i = shape.exponent_end = SkipDigits(text, i);
    if (i == digits_begin) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return shape;
}

// The decimal exponent of the first significant digit (the number lies in [10^m, 10^(m+1))),
// for a number that the conversion found out of range; the exponent saturates far beyond
// the double range so that no count overflows.
long long MagnitudeOf(std::string_view text, const NumberShape& shape) {
  long long lead = 0;  // exponent of the first non-zero mantissa digit, without the E part
  bool found = false;
  for (std::size_t i = shape.integer_begin; i < shape.integer_end && !found; ++i) {
    if (text[i] != '0') {
      lead = static_cast<long long>(shape.integer_end - i) - 1;
      found = true;
    }
  }
  for (std::size_t i = shape.fraction_begin; i < shape.fraction_end && !found; ++i) {
    if (text[i] != '0') {
      lead = -static_cast<long long>(i - shape.fraction_begin) - 1;
      found = true;
    }
  }
  long long exponent = 0;
  bool negative = false;
  std::size_t i = shape.exponent_begin;
  if (i < shape.exponent_end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr long long kSaturation = 1'000'000;  // far beyond 10^+-400, the double range
  for (; i < shape.exponent_end; ++i) {
    if (exponent < kSaturation) exponent = exponent * 10 + (text[i] - '0');
  }
  return lead + (negative ? -exponent : exponent);
}

}  // namespace

std::optional<double> ParseDecimalNumber(std::string_view token) {
  const std::optional<NumberShape> shape = MatchNumber(token);
  if (!shape) return std::nullopt;
  // from_chars reads no leading '+' and no locale: the grammar above has judged the token.
  const bool negative = !token.empty() && token.front() == '-';
  const char* first = token.data() + ((!token.empty() && token.front() == '+') ? 1 : 0);
  const char* last = token.data() + token.size();
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc() && end == last) return value;
  if (error == std::errc::result_out_of_range && end == last) {
    if (MagnitudeOf(token, *shape) >= 0) return std::nullopt;  // beyond the largest double
    return negative ? -0.0 : 0.0;                              // below the smallest one
  }
  return std::nullopt;
}

}  // namespace cz
