// SPDX-License-Identifier: GPL-3.0-or-later
// Number-to-text conversions used by every text the program shows, reports or stores.
// Locale-free: the decimal separator is a parameter, never taken from the C locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace valdix {

// Rounded to at most `precision` significant digits and `decimals` decimals, exactly
// `decimals` digits after the separator; falls back to the general form when the integer
// part needs more than `precision` digits.
std::string FormatFixed(double value, int precision, int decimals, char separator = '.');
// Rounded as FormatFixed rounds, but written with only the digits that rounding kept: the
// decimals stop where the precision ends ("103.57" where FormatFixed pads "103.570"), so no
// zero stands for a digit the value does not have. A zero the precision covers is shown.
std::string FormatSignificant(double value, int precision, int decimals, char separator = '.');
// d.ddd E+x form. Every form writes "INF", "-INF", "NAN" for non-finite values.
std::string FormatExponent(double value, int precision, int exponentDigits, char separator = '.');
// Up to 15 significant digits, positional for -3 <= e <= 15, otherwise 1.2E-5 form.
std::string FormatGeneral(double value, char separator = '.');
// The general form with another number of significant digits (FormatFixed's fallback).
std::string FormatGeneralDigits(double value, int digits, char separator = '.');

std::string ExponentToHtml(std::string_view text);
std::string ExponentToRtf(std::string_view text);

// Inverse of FormatGeneral: optional sign, digits with `separator`, optional exponent (E/e,
// optional sign); blanks around are ignored. Digits may be missing on one side of the
// separator (".5", "5."). A value too small for a double gives 0, one too large is no number.
// Empty result for anything else (also "INF"/"NAN", thousands separators, tabs).
std::optional<double> ParseFloat(std::string_view text, char separator = '.');
// Optional sign and decimal digits, blanks around ignored, must fit in 32 bits.
std::optional<int> ParseInteger(std::string_view text);
// Plain decimal form of an integer.
std::string FormatInteger(long long value);

}  // namespace valdix
