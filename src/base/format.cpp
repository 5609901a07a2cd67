// SPDX-License-Identifier: GPL-3.0-or-later
// Number conversions. Every conversion starts from the value's correctly rounded 18-digit
// decimal expansion and rounds that digit string half away from zero, so that the texts do not
// depend on the C library's printf rounding or on the process locale.
#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace valdix {
namespace {

constexpr int kExpansionDigits = 18;

// value = 0.d1 d2 d3 ... * 10^exponent, so `exponent` is the number of digits before the
// decimal point in positional notation (2 for 25.5, 0 for 0.5, -2 for 0.0012).
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits without trailing zeros; empty for zero
  int exponent = 0;
};

void StripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.negative = false;  // a value that is zero after rounding carries no sign
    d.exponent = 0;
  }
}

// Only for finite values.
Decimal Expand(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) {
    d.negative = false;
    return d;
  }
  // Scientific form with 17 decimals: "[-]d.ddddddddddddddddde[+-]xx", 18 significant digits.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, kExpansionDigits - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  int exp10 = 0;
  const char* first = text.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), exp10);
  d.exponent = exp10 + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps `count` leading significant digits (count may be zero or negative), rounding half away
// from zero on the first dropped digit. A carry out of the first digit raises the exponent.
void RoundDigits(Decimal& d, int count) {
  if (d.digits.empty() || count >= static_cast<int>(d.digits.size())) return;
  if (count < 0) {
    d.digits.clear();
    StripTrailingZeros(d);
    return;
  }
  const auto keep = static_cast<std::size_t>(count);
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    std::size_t i = keep;
    while (i > 0 && d.digits[i - 1] == '9') {
      d.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
  }
  StripTrailingZeros(d);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// The digit at position `index` of the digit string, "0" outside it.
char DigitAt(const Decimal& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

std::string UnsignedText(unsigned long long value, int minDigits) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, res.ptr);
  if (static_cast<int>(text.size()) < minDigits) {
    text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
  }
  return text;
}

}  // namespace

std::string FormatGeneralDigits(double value, int digits, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  digits = std::clamp(digits, 1, kExpansionDigits);
  Decimal d = Expand(value);
  RoundDigits(d, digits);
  if (d.digits.empty()) return "0";

  std::string out;
  if (d.negative) out.push_back('-');
  const int e = d.exponent;
  const int count = static_cast<int>(d.digits.size());
  if (e >= -3 && e <= digits) {
    if (e <= 0) {
      out.push_back('0');
      out.push_back(separator);
      out.append(static_cast<std::size_t>(-e), '0');
      out += d.digits;
    } else {
      for (int i = 0; i < e; ++i) out.push_back(DigitAt(d, i));
      if (count > e) {
        out.push_back(separator);
        out.append(d.digits, static_cast<std::size_t>(e));
      }
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (count > 1) {
    out.push_back(separator);
    out.append(d.digits, 1);
  }
  out.push_back('E');
  const int exp10 = e - 1;
  if (exp10 < 0) out.push_back('-');
  out += UnsignedText(static_cast<unsigned long long>(std::abs(exp10)), 1);
  return out;
}

std::string FormatGeneral(double value, char separator) {
  return FormatGeneralDigits(value, 15, separator);
}

std::string FormatFixed(double value, int precision, int decimals, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  precision = std::clamp(precision, 1, kExpansionDigits);
  decimals = std::clamp(decimals, 0, kExpansionDigits);
  Decimal d = Expand(value);
  RoundDigits(d, std::min(precision, d.exponent + decimals));
  if (d.exponent > precision) return FormatGeneralDigits(value, precision, separator);

  std::string out;
  if (d.negative) out.push_back('-');
  if (d.exponent <= 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < d.exponent; ++i) out.push_back(DigitAt(d, i));
  }
  if (decimals > 0) {
    out.push_back(separator);
    for (int j = 0; j < decimals; ++j) out.push_back(DigitAt(d, d.exponent + j));
  }
  return out;
}

std::string FormatSignificant(double value, int precision, int decimals, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  precision = std::clamp(precision, 1, kExpansionDigits);
  decimals = std::clamp(decimals, 0, kExpansionDigits);
  Decimal d = Expand(value);
  RoundDigits(d, std::min(precision, d.exponent + decimals));
  if (d.exponent > precision) return FormatGeneralDigits(value, precision, separator);
  // A value that rounds to zero keeps every decimal: each of them is a known zero.
  const int shown = d.digits.empty() ? decimals : std::clamp(precision - d.exponent, 0, decimals);
  return FormatFixed(value, precision, shown, separator);
}

std::string FormatExponent(double value, int precision, int exponentDigits, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  precision = std::clamp(precision, 2, kExpansionDigits);
  // Four digits hold every double exponent; more would only add leading zeros.
  exponentDigits = std::clamp(exponentDigits, 1, 4);
  Decimal d = Expand(value);
  RoundDigits(d, precision);

  std::string out;
  if (d.negative) out.push_back('-');
  out.push_back(DigitAt(d, 0));
  out.push_back(separator);
  for (int i = 1; i < precision; ++i) out.push_back(DigitAt(d, i));
  out.push_back('E');
  const int exp10 = d.digits.empty() ? 0 : d.exponent - 1;
  out.push_back(exp10 < 0 ? '-' : '+');
  out += UnsignedText(static_cast<unsigned long long>(std::abs(exp10)), exponentDigits);
  return out;
}

namespace {
std::string ExponentMarkup(std::string_view text, std::string_view open, std::string_view close) {
  const std::size_t e = text.find('E');
  if (e == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, e));
  out += open;
  out += text.substr(e + 1, 5);
  out += close;
  return out;
}
}  // namespace

std::string ExponentToHtml(std::string_view text) {
  return ExponentMarkup(text, "*10<sup>", "</sup>");
}

std::string ExponentToRtf(std::string_view text) {
  return ExponentMarkup(text, "*10\\super ", "\\nosupersub ");
}

namespace {
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Accepted: [+|-] mantissa [(E|e) [+|-] digits], the mantissa being digits with at most one
// `separator`, at least one digit in all (so "5", "5,25", ",5" and "5," with a decimal comma).
// Nothing else: no thousands separators, no other separator, no "INF"/"NAN", no hexadecimal.
std::optional<double> ParseFloat(std::string_view text, char separator) {
  text = TrimBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Rebuilt in the form std::from_chars reads, which never looks at the locale.
  std::string intDigits, fracDigits;
  while (i < text.size() && IsDigit(text[i])) intDigits.push_back(text[i++]);
  if (i < text.size() && text[i] == separator) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) fracDigits.push_back(text[i++]);
  }
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
  std::string expText;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      if (text[i] == '-') expText.push_back('-');
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) expText.push_back(text[i++]);
    if (i == start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  std::string normal = intDigits.empty() ? "0" : intDigits;
  if (!fracDigits.empty()) normal += "." + fracDigits;
  if (!expText.empty()) normal += "e" + expText;

  double value = 0;
  const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                   std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large to hold is not a number we can store.
    const std::size_t firstNonZero = intDigits.find_first_not_of('0');
    long long order = 0;
    if (firstNonZero != std::string::npos) {
      order = static_cast<long long>(intDigits.size() - firstNonZero);
    } else {
      const std::size_t fracNonZero = fracDigits.find_first_not_of('0');
      if (fracNonZero == std::string::npos) return negative ? -0.0 : 0.0;
      order = -static_cast<long long>(fracNonZero);
    }
    // The exponent's own size decides when it is very long.
    const bool expNegative = !expText.empty() && expText[0] == '-';
    const std::string_view expDigits = std::string_view(expText).substr(expNegative ? 1 : 0);
    const std::size_t expNonZero = expDigits.find_first_not_of('0');
    if (expNonZero != std::string_view::npos && expDigits.size() - expNonZero > 6) {
      if (expNegative) return negative ? -0.0 : 0.0;
      return std::nullopt;
    }
    long long exp10 = 0;
    if (expNonZero != std::string_view::npos) {
      std::from_chars(expDigits.data() + expNonZero, expDigits.data() + expDigits.size(), exp10);
    }
    if (expNegative) exp10 = -exp10;
    if (order + exp10 <= 0) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  long long magnitude = 0;
  for (char c : text) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::string FormatInteger(long long value) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace valdix
