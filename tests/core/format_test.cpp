// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace valdix {
namespace {

// Both rounding tables below use this row: precision limits the significant digits, decimals the
// places after the point, and the coarser of the two decides where the value is rounded.
struct FixedCase {
  double value;
  int precision;
  int decimals;
  const char* expected;
};

TEST(FormatFixed, RoundsToPrecisionAndDecimals) {
  // 12.3456 with precision 3 rounds to 12.3 and is then padded to "12.300", so the number of
  // decimals stays constant. The width of the integer part is judged after rounding: 99.96 becomes
  // 100, which fits three digits, while 999.96 becomes 1000, which does not and turns into "1E3".
  const FixedCase cases[] = {
      {2.29561, 5, 3, "2.296"},
      {2.29612, 5, 3, "2.296"},
      {46.97, 5, 3, "46.970"},
      {47.1, 5, 3, "47.100"},
      {12.003, 5, 3, "12.003"},
      {46.97 + 47.1 + 12.003, 6, 3, "106.073"},
      {46.97 + 50 + 12.5, 6, 3, "109.470"},
      {123.4567, 5, 3, "123.460"},  // the sixth position is past the precision
      {0.40534, 3, 3, "0.405"},
      {12.3456, 3, 3, "12.300"},
      {0.0004, 5, 3, "0.000"},
      {-0.0001, 5, 3, "0.000"},   // zero after rounding has no sign
      {-0.0005, 5, 3, "-0.001"},  // half away from zero
      {0.0005, 5, 3, "0.001"},
      {2.76, 2, 2, "2.80"},
      {0.28, 2, 2, "0.28"},
      {0.03, 2, 2, "0.03"},
      {2.675, 5, 2, "2.67"},  // the double lies just below 2.675
      {2.665, 5, 2, "2.67"},  // ... and this one just above
      {9.9996, 5, 3, "10.000"},
      {99.96, 3, 1, "100.0"},
      {-1.5, 5, 0, "-2"},
      {0, 5, 3, "0.000"},
      {-0.0, 5, 3, "0.000"},
      {1e-300, 5, 3, "0.000"},
      {1200, 2, 2, "1.2E3"},  // four integer digits do not fit precision 2
      {999.96, 3, 1, "1E3"},
      {1e20, 5, 3, "1E20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.expected)
        << c.value << " (" << c.precision << ", " << c.decimals << ")";
  }
  // The separator is an optional last argument, a point by default, and it also applies to the
  // mantissa when the value falls back to scientific form.
  EXPECT_EQ(FormatFixed(2.76, 2, 2, ','), "2,80");
  EXPECT_EQ(FormatFixed(1200, 2, 2, ','), "1,2E3");
}

// The same rounding as FormatFixed, written without the zeros FormatFixed pads past the
// precision: the text is always FormatFixed's with those zeros dropped.
TEST(FormatSignificant, ShowsOnlyTheDigitsTheRoundingKept) {
  // For 103.5748 precision 5 leaves room for two decimals after three integer digits, so the third
  // decimal is omitted rather than padded. Where decimals is the tighter limit, as for 46.97 with
  // precision 5, both functions write the same text.
  const FixedCase cases[] = {
      {13.1547, 3, 2, "13.2"},  // FormatFixed: "13.20"
      {13.1547, 4, 2, "13.15"},
      {12.0107, 3, 2, "12.0"},     // the zero the precision covers is shown
      {103.5748, 5, 3, "103.57"},  // the system page's "103.570" without its false zero
      {46.97, 5, 3, "46.970"},     // a known zero: five significant digits
      {1.23456, 4, 4, "1.235"},
      {0.052345, 4, 4, "0.0523"},
      {12345.678, 7, 0, "12346"},
      {99.9996, 5, 3, "100.00"},  // the carry makes an integer digit of a decimal
      {99.96, 3, 1, "100"},
      {999.96, 3, 1, "1E3"},
      {0.0004, 5, 3, "0.000"},  // zero after rounding: every decimal is a known zero
      {-0.0005, 5, 3, "-0.001"},
      {2.5, 1, 3, "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSignificant(c.value, c.precision, c.decimals), c.expected)
        << c.value << " (" << c.precision << ", " << c.decimals << ")";
    const std::string fixed = FormatFixed(c.value, c.precision, c.decimals);
    // With a start position of 0, rfind can only match at the very beginning, so this is a prefix
    // test: "13.20" must begin with "13.2". A different rounding in either function would break
    // it.
    EXPECT_EQ(fixed.rfind(c.expected, 0), 0u) << fixed;
  }
  EXPECT_EQ(FormatSignificant(103.5748, 5, 3, ','), "103,57");
  EXPECT_EQ(FormatSignificant(std::nan(""), 5, 3), "NAN");
}

// Precision counts all mantissa digits, so 3 gives two decimals. The third argument is a minimum
// for the exponent digits: 3 pads -5 to "E-005", but 1 does not shorten "E+300".
TEST(FormatExponent, MantissaAndSignedExponent) {
  struct Case {
    double value;
    int precision;
    int digits;
    const char* expected;
  };
  // The products are binary results that need not equal their decimal literals, yet must still
  // round to the expected three digits. 5e-324 is the smallest positive double and prints as 4.94,
  // the nearest three digits of its actual value.
  const Case cases[] = {
      {0.000123456, 3, 1, "1.23E-4"},
      {1.5e-5, 3, 1, "1.50E-5"},
      {12.3, 3, 1, "1.23E+1"},
      {0, 3, 1, "0.00E+0"},
      {-0.0, 3, 1, "0.00E+0"},
      {0, 3, 2, "0.00E+00"},
      {0.001 * 0.153, 3, 1, "1.53E-4"},
      {2 * 0.0002 * 0.153, 3, 1, "6.12E-5"},
      {4 * 0.00005 * 0.153, 3, 1, "3.06E-5"},
      {-1.53e-4, 3, 1, "-1.53E-4"},
      {9.996, 3, 1, "1.00E+1"},  // the carry moves the exponent
      {1.5e-5, 3, 3, "1.50E-005"},
      {123456, 3, 1, "1.23E+5"},
      {1.5, 1, 1, "1.5E+0"},  // precision below 2 is taken as 2
      {1e300, 3, 1, "1.00E+300"},
      {5e-324, 3, 1, "4.94E-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatExponent(c.value, c.precision, c.digits), c.expected) << c.value;
  }
  EXPECT_EQ(FormatExponent(0.000123456, 3, 1, ','), "1,23E-4");
  // One third has no exact double, so digits beyond about the sixteenth show the stored binary
  // value instead of more threes.
  EXPECT_EQ(FormatExponent(1.0 / 3, 30, 1), "3.33333333333333315E-1");  // capped at 18
}

TEST(FormatGeneral, PositionalOrScientific) {
  struct Case {
    double value;
    const char* expected;
  };
  // Trailing zeros are dropped and the exponent has neither plus sign nor padding. Small values
  // change to scientific form between 0.0001 and 0.00005, large ones once the integer part needs
  // more than 15 digits, hence 999999999999999 against 1E15.
  const Case cases[] = {
      {40, "40"},
      {25.5, "25.5"},
      {0.00012, "0.00012"},
      {0.0001, "0.0001"},
      {0.000012, "1.2E-5"},
      {0.00005, "5E-5"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {0, "0"},
      {-0.0, "0"},
      {0.9, "0.9"},
      {1.1, "1.1"},
      {250, "250"},
      {-12.5, "-12.5"},
      {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary noise
      {1.0 / 3, "0.333333333333333"},
      {1.23456789012345678e17, "1.23456789012346E17"},
      {-2.5e-20, "-2.5E-20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.value;
  EXPECT_EQ(FormatGeneral(0.9, ','), "0,9");
  EXPECT_EQ(FormatGeneral(1.2e-5, ','), "1,2E-5");
  // The digit count also sets the limit for the integer part: 1200 needs four digits and becomes
  // scientific at 2, whereas 12 fits. Leading zeros of a fraction do not count, so 0.0012345 keeps
  // 123.
  EXPECT_EQ(FormatGeneralDigits(1200, 2), "1.2E3");
  EXPECT_EQ(FormatGeneralDigits(12, 2), "12");
  EXPECT_EQ(FormatGeneralDigits(0.0012345, 3), "0.00123");
}

TEST(FormatNonFinite, SameTextsInEveryForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {inf, -inf, nan}) {
    // NaN has to be tested first, because every ordered comparison with it is false and it would
    // otherwise be expected as "-INF".
    const char* expected = std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    EXPECT_EQ(FormatExponent(v, 3, 1), expected);
    EXPECT_EQ(FormatFixed(v, 5, 3), expected);
    EXPECT_EQ(FormatGeneral(v), expected);
    // None of the three texts contains a capital E, so the markup step has nothing to split and
    // passes them through.
    EXPECT_EQ(ExponentToHtml(FormatExponent(v, 3, 1)), expected);
  }
}

// The text is split at the E; what precedes it is kept as it is, even when empty, and at most five
// characters after it become the superscript.
TEST(ExponentMarkup, SuperscriptExponent) {
  EXPECT_EQ(ExponentToHtml("1.23E-4"), "1.23*10<sup>-4</sup>");
  EXPECT_EQ(ExponentToHtml("2.50E+0"), "2.50*10<sup>+0</sup>");
  EXPECT_EQ(ExponentToHtml("1,23E-4"), "1,23*10<sup>-4</sup>");
  EXPECT_EQ(ExponentToHtml("1.5E"), "1.5*10<sup></sup>");
  EXPECT_EQ(ExponentToHtml("E-4"), "*10<sup>-4</sup>");
  EXPECT_EQ(ExponentToHtml("1.2E+12345678"), "1.2*10<sup>+1234</sup>");  // five characters
  EXPECT_EQ(ExponentToHtml("1.2e-4"), "1.2e-4");  // only the capital E counts
  // In RTF a space ends a control word and is not printed, so the trailing one keeps following
  // text from running into the markup.
  EXPECT_EQ(ExponentToRtf("1.23E-4"), "1.23*10\\super -4\\nosupersub ");
  EXPECT_EQ(ExponentToRtf("0.00"), "0.00");
}

TEST(ParseFloat, AcceptsTheGeneralFormWithTheGivenSeparator) {
  struct Case {
    const char* text;
    char separator;
    double expected;
  };
  // Blanks around the number are ignored, and a digit is needed on only one side of the separator.
  // A value too small for a double gives 0, while one too large is refused in the next table.
  const Case good[] = {
      {"0.9", '.', 0.9},   {"0,9", ',', 0.9}, {"  1.50 ", '.', 1.5},   {"1e-4", '.', 1e-4},
      {"5E-5", ',', 5e-5}, {"+20", '.', 20},  {"-2.5E+3", '.', -2500}, {".5", '.', 0.5},
      {"5.", '.', 5},      {"0", ',', 0},     {"1E-400", '.', 0},      {"250", ',', 250},
  };
  for (const auto& c : good) {
    const auto v = ParseFloat(c.text, c.separator);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.expected) << c.text;
  }
  // The expected column is unused here. Only the given separator is accepted, without digit
  // grouping; a tab is not skipped like a blank, and texts for infinity, NaN or hexadecimal
  // numbers are refused.
  const Case bad[] = {
      {"", '.', 0},      {"   ", '.', 0},     {"0.9", ',', 0}, {"0,9", '.', 0},  {"abc", '.', 0},
      {"1.2.3", '.', 0}, {"1 000", '.', 0},   {"1E", '.', 0},  {"1E+", '.', 0},  {".", '.', 0},
      {"-", '.', 0},     {"INF", '.', 0},     {"NAN", '.', 0}, {"0x10", '.', 0}, {"1E400", '.', 0},
      {"1\t", '.', 0},   {"1,000.5", '.', 0}, {"--1", '.', 0}, {"1e5x", '.', 0},
  };
  for (const auto& c : bad) EXPECT_FALSE(ParseFloat(c.text, c.separator).has_value()) << c.text;
}

TEST(ParseFloat, GeneralFormRoundTrips) {
  for (double v : {0.9, 1.1, 0.0001, 5e-5, 20.0, 1.0 / 3, 123456.789, -7.25e-9, 1e15}) {
    for (char sep : {'.', ','}) {
      const auto back = ParseFloat(FormatGeneral(v, sep), sep);
      ASSERT_TRUE(back.has_value()) << v;
      // The texts are compared, not the doubles: one third written with 15 digits reads back as a
      // slightly different double, but that one must print the same 15 digits.
      EXPECT_EQ(FormatGeneral(*back, sep), FormatGeneral(v, sep));
    }
  }
}

TEST(ParseInteger, DecimalInThirtyTwoBits) {
  EXPECT_EQ(ParseInteger("250"), 250);
  EXPECT_EQ(ParseInteger(" -3 "), -3);
  EXPECT_EQ(ParseInteger("+7"), 7);
  EXPECT_EQ(ParseInteger("2147483647"), 2147483647);
  // The smallest value is written as a subtraction because 2147483648 alone does not fit a 32-bit
  // int; the 64-bit limit below is built the same way.
  EXPECT_EQ(ParseInteger("-2147483648"), -2147483647 - 1);
  // Values one past either limit are refused rather than wrapped or clamped, and a blank may
  // surround the number but not separate the sign from its digits.
  for (const char* bad : {"", "abc", "2147483648", "-2147483649", "1.5", "3x", "0x10", "- 3",
                          "99999999999999999999"}) {
    EXPECT_FALSE(ParseInteger(bad).has_value()) << bad;
  }
  EXPECT_EQ(FormatInteger(-1), "-1");
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-9223372036854775807LL - 1), "-9223372036854775808");
}

}  // namespace
}  // namespace valdix
